#pragma once

#include <functional>

class QSlider;

namespace kestrel {

// Calls clicked after each press and release of the left mouse button on the slider, whether or
// not it moved the slider (a click on a slider already at its end, or on its thumb).
void on_slider_click(QSlider& slider, std::function<void()> clicked);

} // namespace kestrel
