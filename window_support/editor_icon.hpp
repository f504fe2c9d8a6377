#pragma once

#include <QIcon>

namespace kestrel {

// The editor's icon for its windows: the one installed with it, which the desktop's icon theme
// finds, or the same picture built into the program where it is not installed.
[[nodiscard]] inline QIcon editor_icon() {
    return QIcon::fromTheme(QStringLiteral("kestrel"),
                            QIcon(QStringLiteral(":/icons/kestrel.svg")));
}

} // namespace kestrel
