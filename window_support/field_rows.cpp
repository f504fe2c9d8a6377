#include "window_support/field_rows.hpp"

#include "window_support/field_tooltip.hpp"
#include "window_support/setting_fields.hpp"

#include <QLineEdit>
#include <QObject>

namespace kestrel {

FieldRows::FieldRows(std::vector<Row> rows, HeldValues& held_values, QObject& context,
                     std::function<void(std::size_t)> edited)
    : rows_(std::move(rows)), marks_(rows_.size()), doubts_(rows_.size()),
      held_values_(held_values), edited_(std::move(edited)) {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        drop_typed_line_feeds(*rows_[at].value);
        QObject::connect(rows_[at].value, &QLineEdit::textChanged, &context, [this, at] {
            draw(at);
            if (!showing_)
                edited_(at);
        });
    }
}

std::vector<std::string> FieldRows::shown() const {
    std::vector<std::string> values;
    for (const Row& row : rows_)
        values.push_back(held_values_.value_of(*row.value));
    return values;
}

void FieldRows::show(const std::vector<std::string>& values) {
    showing_ = true;
    for (std::size_t at = 0; at < rows_.size() && at < values.size(); ++at) {
        held_values_.show(*rows_[at].value, values[at]);
        draw(at);
    }
    showing_ = false;
}

QStringList FieldRows::problems(const std::vector<std::string>& filled) const {
    QStringList found;
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const std::string value = held_values_.value_of(*rows_[at].value);
        if (at < filled.size() && value == filled[at])
            continue;
        const QString text = rows_[at].value->text();
        const ValueProblem problem = value_problem_of(text, value, rows_[at].holds);
        if (game_would_misread(problem))
            found << QString::fromLatin1(rows_[at].name) + QStringLiteral(": ") +
                         problem_sentence(problem, text);
    }
    return found;
}

void FieldRows::explain(const std::vector<std::optional<std::string>>& keys,
                        const std::vector<bool>& not_a_setting) {
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        marks_[at].help = field_tooltip(rows_[at].help, at < keys.size() ? keys[at] : std::nullopt);
        marks_[at].not_a_setting = at < not_a_setting.size() && not_a_setting[at];
        draw(at);
    }
}

void FieldRows::doubt_with(std::size_t at, Doubt doubt) {
    doubts_.at(at) = std::move(doubt);
    draw(at);
}

void FieldRows::draw(std::size_t at) {
    const Row& row = rows_[at];
    FieldMarks& marks = marks_[at];
    const QString text = row.value->text();
    marks.held_length = held_values_.held_length(*row.value);
    const std::string value = held_values_.value_of(*row.value);
    marks.problem = problem_sentence(value_problem_of(text, value, row.holds), text);
    if (marks.problem.isEmpty() && doubts_[at])
        marks.problem = doubts_[at](value);
    draw_marks(*row.value, marks);
    if (row.setter)
        draw_marks(*row.setter, {.help = marks.help, .not_a_setting = marks.not_a_setting});
}

} // namespace kestrel
