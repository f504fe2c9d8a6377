#include "window_support/tints.hpp"

namespace kestrel {

QColor tinted_base(const QPalette& palette, const QColor& hue) {
    // A seventh of the hue over the base keeps the field's text well apart from its background.
    constexpr double share = 1.0 / 7;
    const QColor base = palette.color(QPalette::Base);
    const auto mix = [](int from, int to) {
        return static_cast<int>(from + (to - from) * share + 0.5);
    };
    return {mix(base.red(), hue.red()), mix(base.green(), hue.green()),
            mix(base.blue(), hue.blue())};
}

} // namespace kestrel
