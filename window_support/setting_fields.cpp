#include "window_support/setting_fields.hpp"

#include "window_logic/typed_text.hpp"
#include "window_support/tints.hpp"

#include <QFont>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace kestrel {

void mark_not_a_setting(QWidget& control, Editing editing, bool marked) {
    QFont struck_through;
    struck_through.setStrikeOut(true);
    // An empty font inherits everything from the window again.
    control.setFont(marked ? struck_through : QFont());
    const QString note = QObject::tr("This line of the mission holds no \"=\": it is not a "
                                     "setting, and Save Changes leaves it as it is.");
    // The note follows whatever else the tooltip says about the field.
    QString tooltip = control.toolTip();
    tooltip.remove(QLatin1Char('\n') + note);
    tooltip.remove(note);
    if (marked)
        tooltip += tooltip.isEmpty() ? note : QLatin1Char('\n') + note;
    control.setToolTip(tooltip);
    if (editing == Editing::by_user)
        control.setEnabled(!marked);
}

ValueProblem value_problem_of(const QString& text, std::string_view value, FieldHolds holds) {
    return value_problem(text.toStdU16String(), value, holds);
}

QString problem_sentence(ValueProblem problem, const QString& text) {
    return QString::fromStdString(value_problem_sentence(problem, text.toStdU16String()));
}

void mark_value_problem(QLineEdit& field, const QString& problem) {
    static const char* const shown_problem = "kestrel_value_problem";
    const QString previous = field.property(shown_problem).toString();
    QString tooltip = field.toolTip();
    if (!previous.isEmpty()) {
        tooltip.remove(QLatin1Char('\n') + previous);
        tooltip.remove(previous);
    }
    if (!problem.isEmpty())
        tooltip += tooltip.isEmpty() ? problem : QLatin1Char('\n') + problem;
    field.setToolTip(tooltip);
    field.setProperty(shown_problem, problem);
    if (!problem.isEmpty()) {
        QPalette tinted = field.palette();
        tinted.setColor(QPalette::Base, value_problem_tint(unmarked_palette(field)));
        field.setPalette(tinted);
    } else if (!previous.isEmpty()) {
        // An empty palette inherits the window's again.
        field.setPalette(QPalette());
    }
}

void drop_typed_line_feeds(QLineEdit& field) {
    // textEdited comes before textChanged, so this still holds the text before the edit.
    auto before = std::make_shared<QString>(field.text());
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, before] { *before = field.text(); });
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field, before](const QString& text) {
        const QString kept = QString::fromStdU16String(
            without_typed_line_feeds(before->toStdU16String(), text.toStdU16String()));
        if (kept.size() == text.size())
            return;
        const auto dropped = static_cast<int>(text.size() - kept.size());
        const int cursor = field.cursorPosition();
        field.setText(kept);
        field.setCursorPosition(std::max(0, cursor - dropped));
    });
}

} // namespace kestrel
