#include "unit_editor/unit_field_controls.hpp"

#include "document/number_text.hpp"
#include "unit_editor/slider_clicks.hpp"
#include "window_logic/field_tooltips.hpp"
#include "window_support/field_tooltip.hpp"

#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <vector>

namespace kestrel {
namespace {

std::string slider_text(int value) {
    return decimal_text(value, Precision::double_precision);
}

} // namespace

UnitFieldControls::UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context)
    : rows_(rows), held_values_(held_values) {
    for (const Row& row : rows_) {
        if (!row.slider) {
            if (row.value_editing == Editing::by_user)
                drop_typed_line_feeds(*row.value);
            continue;
        }
        QObject::connect(row.slider, &QSlider::valueChanged, &context, [this, row](int value) {
            held_values_.show(*row.value, slider_text(value));
        });
        // Once the user moves or clicks a slider, its value is the one to save, even where it did
        // not move.
        QObject::connect(row.slider, &QSlider::actionTriggered, &context,
                         [this, row] { slider_set_by_user(row); });
        on_slider_click(*row.slider, [this, row] { slider_set_by_user(row); });
    }
}

UnitFields UnitFieldControls::shown() const {
    UnitFields fields;
    for (const Row& row : rows_)
        fields[row.field] = held_values_.value_of(*row.value);
    return fields;
}

void UnitFieldControls::show(const UnitFields& fields) {
    for (const Row& row : rows_) {
        if (row.slider)
            row.slider->setValue(
                slider_position_for(fields[row.field], *info_of(row.field).slider));
        held_values_.show(*row.value, fields[row.field]);
    }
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
        mark_not_a_setting(*row.value, row.value_editing, marked);
        if (row.slider)
            mark_not_a_setting(*row.slider, Editing::by_user, marked);
    }
}

void UnitFieldControls::slider_set_by_user(const Row& row) {
    // After an action the value follows only later; the position is already where the user put
    // it.
    held_values_.show(*row.value, slider_text(row.slider->sliderPosition()));
}

} // namespace kestrel
