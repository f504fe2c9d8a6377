#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/held_values.hpp"
#include "window_support/setting_fields.hpp"

#include <array>

class QLineEdit;
class QObject;
class QSlider;

namespace kestrel {

// The unit's fields in the unit editor, one row each: the box that shows its value and, for health
// and angle, the slider that sets it. Fills them, reads them back, and explains them in tooltips
// and marks.
class UnitFieldControls {
  public:
    struct Row {
        UnitField field;
        QLineEdit* value;
        QSlider* slider; // none for a field without one
        Editing value_editing;
    };
    using Rows = std::array<Row, unit_field_table.size()>;

    // The rows in the order of the unit's fields. A slider's box follows the slider.
    UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context);

    [[nodiscard]] const Rows& rows() const { return rows_; }
    [[nodiscard]] UnitFields shown() const;
    void show(const UnitFields& fields);

    // The keys of the lines the fields were filled from, a value too long to edit, and a line that
    // is not a setting, for the unit whose header is at base_line.
    void explain(const MissionDocument& document, int base_line);

  private:
    void slider_set_by_user(const Row& row);

    Rows rows_;
    HeldValues& held_values_;
};

} // namespace kestrel
