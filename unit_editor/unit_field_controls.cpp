#include "unit_editor/unit_field_controls.hpp"

#include "document/number_text.hpp"
#include "unit_editor/slider_clicks.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_support/field_tooltip.hpp"
#include "window_support/mission_text.hpp"

#include <QLineEdit>
#include <QObject>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <vector>

namespace kestrel {
namespace {

std::string slider_text(int value) {
    return decimal_text(value, Precision::double_precision);
}

} // namespace

UnitFieldControls::UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context,
                                     std::function<void(UnitField)> edited)
    : rows_(rows), held_values_(held_values), edited_(std::move(edited)) {
    for (const Row& row : rows_) {
        drop_typed_line_feeds(*row.value);
        QObject::connect(row.value, &QLineEdit::textChanged, &context,
                         [this, row] { box_changed(row); });
        if (!row.slider)
            continue;
        // Once the user moves or clicks a slider, its value is the one to save, even where it did
        // not move. After an action the value follows only later; the position is already where
        // the user put it.
        const auto moved = [this, row] {
            held_values_.show(*row.value, slider_text(row.slider->sliderPosition()));
        };
        QObject::connect(row.slider, &QSlider::actionTriggered, &context, moved);
        QObject::connect(row.slider, &QSlider::valueChanged, &context, moved);
        on_slider_click(*row.slider, moved);
    }
}

UnitFields UnitFieldControls::shown() const {
    UnitFields fields;
    for (const Row& row : rows_)
        fields[row.field] = held_values_.value_of(*row.value);
    return fields;
}

void UnitFieldControls::show(const UnitFields& fields) {
    showing_ = true;
    for (const Row& row : rows_)
        held_values_.show(*row.value, fields[row.field]);
    showing_ = false;
}

void UnitFieldControls::box_changed(const Row& row) {
    const std::string value = held_values_.value_of(*row.value);
    if (row.slider) {
        // A number the slider can show moves it; any other text stays as typed, the slider at its
        // nearest end.
        const QSignalBlocker quiet(row.slider);
        row.slider->setValue(slider_position_for(value, *info_of(row.field).slider));
    }
    mark_problem(row);
    if (!showing_)
        edited_(row.field);
}

void UnitFieldControls::mark_problem(const Row& row) {
    const QString text = row.value->text();
    mark_value_problem(*row.value,
                       problem_sentence(value_problem_of(text, held_values_.value_of(*row.value),
                                                         info_of(row.field).holds),
                                        text));
}

QStringList UnitFieldControls::problems(const UnitFields& filled) const {
    QStringList found;
    for (const Row& row : rows_) {
        const std::string value = held_values_.value_of(*row.value);
        if (value == filled[row.field])
            continue;
        const QString text = row.value->text();
        const ValueProblem problem = value_problem_of(text, value, info_of(row.field).holds);
        if (game_would_misread(problem))
            found << QString::fromLatin1(name_of(row.field)) + QStringLiteral(": ") +
                         problem_sentence(problem, text);
    }
    return found;
}

void UnitFieldControls::explain(const MissionDocument& document, int base_line) {
    for (const Row& row : rows_) {
        const QString tooltip =
            field_tooltip(info_of(row.field).help, unit_field_key(document, base_line, row.field));
        row.value->setToolTip(tooltip);
        if (row.slider)
            row.slider->setToolTip(tooltip);
    }
    held_values_.explain_in_tooltips();
    const std::vector<UnitField> unsaved = fields_without_setting(document, base_line);
    for (const Row& row : rows_) {
        const bool marked = std::find(unsaved.begin(), unsaved.end(), row.field) != unsaved.end();
        mark_not_a_setting(*row.value, Editing::by_user, marked);
        if (row.slider)
            mark_not_a_setting(*row.slider, Editing::by_user, marked);
        mark_problem(row);
    }
}

} // namespace kestrel
