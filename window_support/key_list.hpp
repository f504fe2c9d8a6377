#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace kestrel {

// A key of the editor, where it works and what it does.
struct KeyUse {
    QString keys;  // as the key list and the README write them: "Ctrl+Shift+Z, Ctrl+Y"
    QString where; // "unit editor", "the unit editor's map", ...; empty for a window's command
    QString what;

    bool operator==(const KeyUse&) const = default;
};

// The keys that are no window's command: Return in a field, the map's keys, Escape, the Alt keys
// of captions, Tab and the Menu key, each with the object names of the windows it works in.
struct KeyWithoutCommand {
    KeyUse use;
    std::vector<QString> windows;
};
[[nodiscard]] const std::vector<KeyWithoutCommand>& keys_without_commands();

// The keys of a window: its commands with their keys and what each does, in the order of its
// context menu, then the keys without a command that work there.
[[nodiscard]] std::vector<KeyUse> keys_of(const QWidget& window);

// Lists the keys of the window in a message over it.
void show_key_list(QWidget& window);

} // namespace kestrel
