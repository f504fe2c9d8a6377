#pragma once

#include <QColor>
#include <QLocale>
#include <QPalette>
#include <QString>

namespace kestrel {

// The contrast of two colours as WCAG reckons it, from 1 (the same) to 21 (black on white).
[[nodiscard]] double contrast_of(const QColor& a, const QColor& b);

// The palette with the text of disabled and read-only controls dark (or light) enough against
// their background to be read: a contrast of 3:1 at least, in light and dark palettes alike.
[[nodiscard]] QPalette readable_palette(QPalette palette);

// Dates and numbers in messages follow one locale, the interface's own: English.
[[nodiscard]] inline QLocale message_locale() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace kestrel
