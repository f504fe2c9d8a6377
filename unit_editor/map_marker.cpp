/*
 * Paints the shown unit's round marker and repaints only when its fill colour actually changes.
 */
#include "unit_editor/map_marker.hpp"

#include "unit_editor/placement_map.hpp"

#include <QPainter>

namespace kestrel {

MapMarker::MapMarker(QWidget* parent) : QWidget(parent) {
    // Clicks and moves go to the map below the marker, and the map handles carrying.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapMarker::set_fill_colour(const QColor& colour) {
    if (colour == fill_colour_)
        return;
    fill_colour_ = colour;
    update();
}

void MapMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(map_ink(palette()), 1));
    painter.setBrush(fill_colour_);
    // The half-pixel inset keeps the one-pixel ring on pixel centres and wholly inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace kestrel
