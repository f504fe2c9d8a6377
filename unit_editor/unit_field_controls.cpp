#include "unit_editor/unit_field_controls.hpp"

#include "checks/value_findings.hpp"
#include "document/number_text.hpp"
#include "unit_editor/slider_clicks.hpp"
#include "window_logic/field_tooltips.hpp"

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

std::vector<FieldRows::Row> field_rows_of(const UnitFieldControls::Rows& rows) {
    std::vector<FieldRows::Row> field_rows;
    for (const UnitFieldControls::Row& row : rows) {
        const UnitFieldInfo& info = info_of(row.field);
        field_rows.push_back(
            {row.value, name_of(row.field), holds_of(row.field), info.help, row.slider});
    }
    return field_rows;
}

} // namespace

UnitFieldControls::UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context,
                                     std::function<void(UnitField)> edited)
    : rows_(rows), held_values_(held_values),
      field_rows_(field_rows_of(rows), held_values, context,
                  [this, edited = std::move(edited)](std::size_t at) { edited(rows_[at].field); }) {
    for (const Row& row : rows_) {
        if (!row.slider)
            continue;
        // A number the box shows moves the slider; any other text stays as typed, the slider at
        // its nearest end.
        QObject::connect(row.value, &QLineEdit::textChanged, &context, [this, row] {
            const QSignalBlocker quiet(row.slider);
            row.slider->setValue(
                slider_position_for(held_values_.value_of(*row.value), *info_of(row.field).slider));
        });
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
    return UnitFields::from_texts(field_rows_.shown());
}

void UnitFieldControls::show(const UnitFields& fields) {
    field_rows_.show(fields.texts());
}

QStringList UnitFieldControls::problems(const UnitFields& filled) const {
    return field_rows_.problems(filled.texts());
}

void UnitFieldControls::explain(const MissionDocument& document, int header_line) {
    std::vector<std::optional<std::string>> keys;
    std::vector<bool> not_a_setting;
    const std::vector<UnitField> unsaved = fields_without_setting(document, header_line);
    for (const Row& row : rows_) {
        keys.push_back(unit_field_key(document, header_line, row.field));
        not_a_setting.push_back(std::find(unsaved.begin(), unsaved.end(), row.field) !=
                                unsaved.end());
    }
    field_rows_.explain(keys, not_a_setting);
}

void UnitFieldControls::doubt_unit_type(FieldRows::Doubt doubt) {
    for (std::size_t at = 0; at < rows_.size(); ++at)
        if (rows_[at].field == UnitField::unit_type)
            field_rows_.doubt_with(at, std::move(doubt));
}

} // namespace kestrel
