#include "window_support/readability.hpp"

#include <cmath>

namespace kestrel {
namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

// The disabled text as the style made it, moved toward the enabled text just as far as it must
// go to be read against its background.
QColor readable_against(const QColor& disabled, const QColor& enabled, const QColor& background) {
    constexpr double least_contrast = 3.2;
    for (double share = 0; share <= 1.0; share += 0.05) {
        const QColor candidate = mixed(disabled, enabled, share);
        if (contrast_of(candidate, background) >= least_contrast)
            return candidate;
    }
    return enabled;
}

} // namespace

double contrast_of(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QPalette readable_palette(QPalette palette) {
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } pairs[] = {{QPalette::Text, QPalette::Base},
                 {QPalette::WindowText, QPalette::Window},
                 {QPalette::ButtonText, QPalette::Button}};
    for (const auto& pair : pairs)
        palette.setColor(QPalette::Disabled, pair.text,
                         readable_against(palette.color(QPalette::Disabled, pair.text),
                                          palette.color(QPalette::Active, pair.text),
                                          palette.color(QPalette::Disabled, pair.background)));
    return palette;
}

} // namespace kestrel
