#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/held_values.hpp"
#include "window_support/setting_fields.hpp"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QLineEdit;
class QObject;
class QSlider;

namespace kestrel {

// The unit's fields in the unit editor, one row each: the box that shows its value and, for health
// and angle, the slider that sets it. Every box takes typing; a number typed into a slider's box
// moves the slider, and a moved slider writes its number into the box. Fills them, reads them
// back, and explains them in tooltips and marks.
class UnitFieldControls {
  public:
    struct Row {
        UnitField field;
        QLineEdit* value;
        QSlider* slider; // none for a field without one
    };
    using Rows = std::array<Row, unit_field_table.size()>;

    // The rows in the order of the unit's fields. edited is called after each change of what a
    // field holds that the program did not make itself.
    UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context,
                      std::function<void(UnitField)> edited);

    [[nodiscard]] const Rows& rows() const { return rows_; }
    [[nodiscard]] UnitFields shown() const;
    // Shows the fields' values without calling edited.
    void show(const UnitFields& fields);

    // What the game would misread in the fields changed since filled, each with the field's name;
    // a number that is not one is written as typed without a question.
    [[nodiscard]] QStringList problems(const UnitFields& filled) const;

    // The keys of the lines the fields were filled from, a value too long to edit, a line that is
    // not a setting, and a value the game would not read as meant, for the unit whose header is
    // at base_line.
    void explain(const MissionDocument& document, int base_line);

  private:
    void box_changed(const Row& row);
    void mark_problem(const Row& row);

    Rows rows_;
    HeldValues& held_values_;
    std::function<void(UnitField)> edited_;
    bool showing_ = false;
};

} // namespace kestrel
