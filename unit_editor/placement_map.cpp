/*
 * Turns mouse and key input over the map into signals in twips, and keeps the ground area and
 * other-unit marks filling the inside of the border. A left press starts either a click or, with
 * Shift, a box. The release decides which signal is sent, and moves in between either stretch the
 * box or report the pointer. Every pointer position passes through twips_at, which clamps to the
 * inside before converting.
 */
#include "unit_editor/placement_map.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/readability.hpp"
#include "window_support/twips.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr double farthest_twips = 1'000'000;

} // namespace

QColor map_ink(const QPalette& palette) {
    constexpr double least_contrast = 3.0;
    const QColor text = palette.color(QPalette::WindowText);
    // A contrast of at least 3 with the ground keeps the palette's text colour; a dark palette's
    // near-white text fails the test, so black is used.
    return contrast_of(text, map_ground) >= least_contrast ? text : QColor(Qt::black);
}

int area_pixels_from_twips(double twips) {
    // NaN goes to 0, because clamp would pass it through and lround gives no defined value for it.
    if (std::isnan(twips))
        return 0;
    const double held = std::clamp(twips, -farthest_twips, farthest_twips);
    return static_cast<int>(std::lround(held / twips_per_pixel));
}

PlacementMap::PlacementMap(QWidget* parent)
    : QFrame(parent), area_(new QWidget(this)), other_units_(new OtherUnitMarks(area_)),
      box_(new QRubberBand(QRubberBand::Rectangle, this)) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The map is a picture of the ground: light under the markers in any palette.
    QPalette ground = area_->palette();
    ground.setColor(QPalette::Window, map_ground);
    area_->setPalette(ground);
    // Auto-fill paints the area with its Window colour, which is map_ground, under the marks.
    area_->setAutoFillBackground(true);
    // The map takes mouse events itself, wherever they fall inside it.
    area_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This sets the first placement; resizeEvent keeps the area and marks in step with the frame
    // after that.
    area_->setGeometry(contentsRect());
    other_units_->setGeometry(area_->rect());
}

void PlacementMap::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // Shift is read only at the press, so letting go of Shift during the drag still finishes a
        // box.
        drawing_box_ = event->modifiers() & Qt::ShiftModifier;
        box_start_ = event->position().toPoint();
    }
    event->accept();
}

void PlacementMap::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A release counts only for the left button and only after a left press on this widget; any
    // other release is accepted and ignored.
    const bool left = pressed_ && event->button() == Qt::LeftButton;
    event->accept();
    if (!left)
        return;
    pressed_ = false;
    if (drawing_box_) {
        drawing_box_ = false;
        box_->hide();
        // A box is reported even when let go outside the map, because twips_at clamps both corners
        // to the inside.
        emit boxDrawn(twips_at(box_start_), twips_at(at));
        return;
    }
    // A click let go outside the map, with or without Ctrl, is dropped, unlike a box.
    if (!rect().contains(at))
        return;
    if (event->modifiers() & Qt::ControlModifier)
        emit selectionClicked(twips_at(at));
    else
        emit clicked(twips_at(at));
}

// While a box is drawn the pointer draws it and carries nothing.
void PlacementMap::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    if (drawing_box_) {
        // Normalizing keeps the rectangle valid when dragging up or left, and the intersection
        // keeps it inside the border.
        box_->setGeometry(QRect(box_start_, at).normalized().intersected(contentsRect()));
        box_->show();
        return;
    }
    // This is sent on every move, pressed or not, because mouse tracking is on.
    emit pointerMoved(twips_at(at));
}

void PlacementMap::keyPressEvent(QKeyEvent* event) {
    // Example: Shift+Right emits nudged(10, 0).
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit nudged(-step, 0);
        break;
    case Qt::Key_Right:
        emit nudged(step, 0);
        break;
    case Qt::Key_Up:
        emit nudged(0, -step);
        break;
    case Qt::Key_Down:
        emit nudged(0, step);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clickKeyPressed();
        break;
    default:
        // Other keys go to QFrame and skip the accept below, so the parent may still receive them.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The single-line border, drawn here rather than by the frame so that it keeps to the map's ink;
// with the focus, in the colour of a selection. The inside is the map's own.
void PlacementMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : map_ink(palette()));
    // The rectangle is shrunk by one because drawRect with a one-pixel pen reaches one pixel past
    // the right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PlacementMap::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    area_->setGeometry(contentsRect());
    other_units_->setGeometry(area_->rect());
}

QPoint PlacementMap::twips_at(QPoint widget_pixels) const {
    const QRect inside = contentsRect();
    // std::max guards against an empty inside, where right() is left() - 1 and clamp would get a
    // low bound above its high bound.
    const int x =
        std::clamp(widget_pixels.x(), inside.left(), std::max(inside.left(), inside.right()));
    const int y =
        std::clamp(widget_pixels.y(), inside.top(), std::max(inside.top(), inside.bottom()));
    // Positions are relative to the inside's top-left, so a press on the left border gives 0
    // twips.
    return {twips_from_pixels(x - inside.left()), twips_from_pixels(y - inside.top())};
}

} // namespace kestrel
