#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/field_rows.hpp"
#include "window_support/held_values.hpp"

#include <QStringList>

#include <array>
#include <functional>

class QLineEdit;
class QObject;
class QSlider;

namespace kestrel {

// The unit's fields in the unit editor, one row each: the box that shows its value and, for health
// and angle, the slider that sets it. Every box takes typing; a number typed into a slider's box
// moves the slider, and a moved slider writes its number into the box. The boxes are field rows as
// every editor has them: filled, read back, explained and checked alike.
class UnitFieldControls {
  public:
    struct Row {
        UnitField field;
        QLineEdit* value;
        QSlider* slider; // none for a field without one
    };
    // In the order of the unit field table.
    using Rows = std::array<Row, unit_field_table.size()>;

    // edited is called after each change of what a field holds that the program did not make
    // itself.
    UnitFieldControls(const Rows& rows, HeldValues& held_values, QObject& context,
                      std::function<void(UnitField)> edited);

    [[nodiscard]] UnitFields shown() const;
    // Shows the fields' values without calling edited.
    void show(const UnitFields& fields);

    // What the game would misread in the fields changed since filled, each with the field's name;
    // a number that is not one is written as typed without a question.
    [[nodiscard]] QStringList problems(const UnitFields& filled) const;

    // The keys of the lines the fields were filled from, and the lines that are not settings, for
    // the unit whose header is at header_line.
    void explain(const MissionDocument& document, int header_line);

    // Marks the unit type field with what doubt says of its value; see FieldRows::doubt_with.
    void doubt_unit_type(FieldRows::Doubt doubt);

  private:
    Rows rows_;
    HeldValues& held_values_;
    FieldRows field_rows_;
};

} // namespace kestrel
