#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

namespace kestrel {

// Window layouts are given in twips; fifteen of them make one logical pixel.
inline constexpr int twips_per_pixel = 15;

[[nodiscard]] constexpr int pixels_from_twips(int twips) {
    return (twips + (twips >= 0 ? twips_per_pixel / 2 : -twips_per_pixel / 2)) / twips_per_pixel;
}

[[nodiscard]] constexpr int twips_from_pixels(int pixels) {
    return pixels * twips_per_pixel;
}

[[nodiscard]] inline QRect rect_from_twips(int left, int top, int width, int height) {
    return {pixels_from_twips(left), pixels_from_twips(top), pixels_from_twips(width),
            pixels_from_twips(height)};
}

inline void place_in_twips(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(rect_from_twips(left, top, width, height));
}

// A top-level window: its client area's size and its place on the screen.
inline void place_window_in_twips(QWidget& window, int left, int top, int client_width,
                                  int client_height) {
    window.resize(pixels_from_twips(client_width), pixels_from_twips(client_height));
    window.move(pixels_from_twips(left), pixels_from_twips(top));
}

} // namespace kestrel
