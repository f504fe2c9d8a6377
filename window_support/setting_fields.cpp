#include "window_support/setting_fields.hpp"

#include "window_logic/typed_text.hpp"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <algorithm>
#include <memory>

namespace kestrel {

ValueProblem value_problem_of(const QString& text, std::string_view value, FieldHolds holds) {
    return value_problem(text.toStdU16String(), value, holds);
}

QString problem_sentence(ValueProblem problem, const QString& text) {
    return QString::fromStdString(value_problem_sentence(problem, text.toStdU16String()));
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
