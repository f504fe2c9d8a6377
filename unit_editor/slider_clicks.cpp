/*
 * Lets a slider report its left clicks through an event filter parented to the slider, so the
 * filter lives and dies with it. The filter only watches events and never consumes one.
 */
#include "unit_editor/slider_clicks.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QSlider>

namespace kestrel {
namespace {

class SliderClickFilter : public QObject {
  public:
    SliderClickFilter(QSlider& slider, std::function<void()> clicked)
        : QObject(&slider), clicked_(std::move(clicked)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_ = true;
        // A release counts only after a left press seen by this filter.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            // A tracking slider has its value from the press and the drag before the release.
            clicked_();
        }
        // Returning false lets the slider handle every event as usual.
        return false;
    }

  private:
    std::function<void()> clicked_;
    bool pressed_ = false;
};

} // namespace

void on_slider_click(QSlider& slider, std::function<void()> clicked) {
    slider.installEventFilter(new SliderClickFilter(slider, std::move(clicked)));
}

} // namespace kestrel
