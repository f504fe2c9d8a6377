#pragma once

#include <QFont>

namespace kestrel {

// The layouts leave about 17 pixels of height for a caption; this font keeps every caption
// readable inside its given rectangle on any desktop.
[[nodiscard]] inline QFont editor_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

} // namespace kestrel
