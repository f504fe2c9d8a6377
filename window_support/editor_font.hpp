#pragma once

#include <QFont>

namespace kestrel {

// The layouts leave about 17 pixels of height for a caption and were made for a narrow font; a
// semi-condensed face at this size keeps every caption inside its given rectangle.
[[nodiscard]] inline QFont editor_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace kestrel
