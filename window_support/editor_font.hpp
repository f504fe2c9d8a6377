#pragma once

#include <QFont>
#include <QList>

namespace kestrel {

// The layouts leave about 17 pixels of height for a caption and were made for a narrow font. At
// this size each face below keeps every caption inside its given rectangle.

// A semi-condensed DejaVu Sans, for the free desktops.
[[nodiscard]] inline QFont dejavu_editor_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// Tahoma, which every Windows has: the face of its own dialogs, and the nearest to the narrow sans
// serif that the layouts were made for. Not stretched, which Windows' font engines may not do.
[[nodiscard]] inline QFont windows_editor_font() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(10);
    return font;
}

[[nodiscard]] inline QFont editor_font() {
#ifdef Q_OS_WIN
    return windows_editor_font();
#else
    return dejavu_editor_font();
#endif
}

// Every font that editor_font gives on some system, for the tests of captions.
[[nodiscard]] inline QList<QFont> editor_fonts() {
    return {dejavu_editor_font(), windows_editor_font()};
}

} // namespace kestrel
