#pragma once

class QWidget;

namespace kestrel {

// Lists the keys of every window in a message over parent.
void show_key_list(QWidget* parent);

} // namespace kestrel
