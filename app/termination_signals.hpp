#pragma once

namespace kestrel {

// SIGTERM, SIGHUP and SIGINT end the editor at once, without a question, even where the program
// that started it had SIGTERM or SIGINT ignored: the recovery file already holds every change of
// the table that is not in the mission file, and nothing on the way out may remove it. An ignored
// SIGHUP stays ignored, as nohup asks.
void end_at_once_on_termination_signals();

} // namespace kestrel
