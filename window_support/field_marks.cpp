#include "window_support/field_marks.hpp"

#include "window_support/tints.hpp"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace kestrel {

void draw_marks(QWidget& control, const FieldMarks& marks, Editing editing) {
    QStringList lines;
    if (!marks.help.isEmpty())
        lines << marks.help;
    if (marks.held_length > 0)
        lines << QObject::tr("This value is %1 characters long, too long to edit here: the field "
                             "shows its start, and Save Changes keeps it as it stands.")
                     .arg(marks.held_length);
    if (marks.not_a_setting)
        lines << QObject::tr("This line of the mission holds no \"=\": it is not a setting, and "
                             "Save Changes leaves it as it is.");
    if (!marks.problem.isEmpty())
        lines << marks.problem;
    control.setToolTip(lines.join(QLatin1Char('\n')));

    QFont struck_through;
    struck_through.setStrikeOut(true);
    // An empty font inherits everything from the window again.
    control.setFont(marks.not_a_setting ? struck_through : QFont());
    if (editing == Editing::by_user)
        control.setEnabled(!marks.not_a_setting);

    const QPalette unmarked = unmarked_palette(control);
    const QColor tint =
        !marks.problem.isEmpty()
            ? (marks.problem_kind == FieldMarks::Problem::not_found ? not_found_tint(unmarked)
                                                                    : value_problem_tint(unmarked))
        : marks.held_length > 0 ? held_value_tint(unmarked)
                                : QColor();
    if (!tint.isValid()) {
        // An empty palette inherits the window's again.
        control.setPalette(QPalette());
        return;
    }
    QPalette tinted = control.palette();
    tinted.setColor(QPalette::Base, tint);
    control.setPalette(tinted);
}

} // namespace kestrel
