#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kestrel {

// The backgrounds that mark a field, made from the palette's own base so that its text stays
// readable in light and dark palettes alike.
[[nodiscard]] QColor tinted_base(const QPalette& palette, const QColor& hue);

// The palette a control has when nothing marks it: its parent's.
[[nodiscard]] inline QPalette unmarked_palette(const QWidget& control) {
    return control.parentWidget() ? control.parentWidget()->palette() : control.palette();
}

// A unit number that finds no unit: reddish.
[[nodiscard]] inline QColor not_found_tint(const QPalette& palette) {
    return tinted_base(palette, QColor(255, 0, 0));
}

// A value the game would not read as meant: yellowish.
[[nodiscard]] inline QColor value_problem_tint(const QPalette& palette) {
    return tinted_base(palette, QColor(255, 200, 0));
}

// A value held whole, too long to edit: greyish.
[[nodiscard]] inline QColor held_value_tint(const QPalette& palette) {
    return tinted_base(palette, palette.color(QPalette::Mid));
}

} // namespace kestrel
