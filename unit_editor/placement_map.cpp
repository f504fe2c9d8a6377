#include "unit_editor/placement_map.hpp"

#include "window_support/twips.hpp"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr double farthest_twips = 1'000'000;

} // namespace

int area_pixels_from_twips(double twips) {
    if (std::isnan(twips))
        return 0;
    const double held = std::clamp(twips, -farthest_twips, farthest_twips);
    return static_cast<int>(std::lround(held / twips_per_pixel));
}

PlacementMap::PlacementMap(QWidget* parent) : QFrame(parent), area_(new QWidget(this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    // The map takes mouse events itself, wherever they fall inside it.
    area_->setAttribute(Qt::WA_TransparentForMouseEvents);
    area_->setGeometry(contentsRect());
}

void PlacementMap::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void PlacementMap::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void PlacementMap::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit pointerMoved(twips_at(event->position().toPoint()));
}

void PlacementMap::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    area_->setGeometry(contentsRect());
}

QPoint PlacementMap::twips_at(QPoint widget_pixels) const {
    const QPoint inside = widget_pixels - contentsRect().topLeft();
    return {twips_from_pixels(inside.x()), twips_from_pixels(inside.y())};
}

} // namespace kestrel
