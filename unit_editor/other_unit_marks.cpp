#include "unit_editor/other_unit_marks.hpp"

#include <QPainter>

namespace kestrel {
namespace {

// Half the size of the unit's own marker, and pale, so that the unit shown stands out.
constexpr double mark_radius = 2.5;
constexpr int fill_alpha = 90;
constexpr int outline_alpha = 160;

QColor faint(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

OtherUnitMarks::OtherUnitMarks(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OtherUnitMarks::set_marks(std::vector<OtherUnitMark> marks) {
    if (marks == marks_)
        return;
    marks_ = std::move(marks);
    update();
}

void OtherUnitMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const OtherUnitMark& mark : marks_) {
        const QColor colour = mark.owned_by_user ? QColor(0, 0, 255) : QColor(255, 0, 0);
        painter.setPen(QPen(faint(colour, outline_alpha), 1));
        painter.setBrush(faint(colour, fill_alpha));
        painter.drawEllipse(QPointF(mark.centre) + QPointF(0.5, 0.5), mark_radius, mark_radius);
    }
}

} // namespace kestrel
