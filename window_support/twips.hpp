#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <initializer_list>

namespace kestrel {

// Window layouts are given in twips; fifteen of them make one logical pixel.
inline constexpr int twips_per_pixel = 15;

[[nodiscard]] constexpr int pixels_from_twips(int twips) {
    return (twips + (twips >= 0 ? twips_per_pixel / 2 : -twips_per_pixel / 2)) / twips_per_pixel;
}

[[nodiscard]] constexpr int twips_from_pixels(int pixels) {
    return pixels * twips_per_pixel;
}

// A rectangle of a layout: a control's left and top edges from its container's top-left corner,
// or a window's place on the screen and the size of its client area.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

[[nodiscard]] inline QRect rect_from_twips(const TwipsRect& twips) {
    return {pixels_from_twips(twips.left), pixels_from_twips(twips.top),
            pixels_from_twips(twips.width), pixels_from_twips(twips.height)};
}

// One row of a window's layout table.
struct ControlPlace {
    QWidget* control;
    TwipsRect twips;
};

// Puts each control of a layout table at its place.
inline void place_in_twips(std::initializer_list<ControlPlace> layout) {
    for (const ControlPlace& place : layout)
        place.control->setGeometry(rect_from_twips(place.twips));
}

// A top-level window: its client area's size and its place on the screen.
inline void place_window_in_twips(QWidget& window, const TwipsRect& twips) {
    const QRect place = rect_from_twips(twips);
    window.resize(place.size());
    window.move(place.topLeft());
}

} // namespace kestrel
