#pragma once

#include <functional>

class QObject;

namespace kestrel {

// SIGTERM, SIGHUP and SIGINT end the editor at once, without a question, even where the program
// that started it had SIGTERM or SIGINT ignored: nothing on the way out may remove the recovery
// file. An ignored SIGHUP stays ignored, as nohup asks. For the start, before any window.
void end_at_once_on_termination_signals();

// From now on those signals first let keep put into the recovery file what is not yet in it (it
// follows typing a moment later), on the window's thread, and then end the editor as they would
// have. A second signal while keep runs ends it at once. Nothing on Windows, which has none.
void keep_recovery_on_termination_signals(QObject& owner, std::function<void()> keep);

} // namespace kestrel
