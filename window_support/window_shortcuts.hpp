#pragma once

class QWidget;

namespace kestrel {

// Ctrl+W closes the window and Ctrl+Q ends the run, both through the window's close prompt.
void add_close_shortcuts(QWidget& window);

} // namespace kestrel
