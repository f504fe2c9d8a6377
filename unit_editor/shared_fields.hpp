#pragma once

#include "unit_editor/unit_field_controls.hpp"
#include "window_logic/selection_fields.hpp"
#include "window_support/pending_edits.hpp"

#include <vector>

namespace kestrel {

// The unit editor's fields while they stand for several selected units at once: each shows the
// value the units share, or stays empty with "(differ)" as its placeholder and a description
// that says so. What is typed there is saved into every one of them as one change; a field left
// alone leaves every unit's line as it was.
class SharedFields {
  public:
    explicit SharedFields(const UnitFieldControls::Rows& rows) : rows_(rows) {}

    // Whether the fields stand for several units.
    [[nodiscard]] bool several() const { return units_.size() > 1; }
    // The header lines of the units, in file order; empty while the fields stand for one unit.
    [[nodiscard]] const std::vector<int>& units() const { return units_; }

    // The fields stand for several units from now on: the values they share, read from the
    // document, to be shown in the fields.
    [[nodiscard]] UnitFields stand_for(const MissionDocument& document, std::vector<int> units);
    // The fields are one unit's own again; the marks go.
    void stand_for_one();
    // The values the units share as the document holds them now.
    [[nodiscard]] UnitFields read_again(const MissionDocument& document);
    // Draws the signs that values differ on the fields, after anything that set their tooltips.
    void mark();

    // Whether the fields hold edits to save into the units: shown differs from filled.
    [[nodiscard]] bool has_edits(const MissionDocument& document, const UnitFields& shown,
                                 const UnitFields& filled) const;
    // What a save puts into a table: each field changed, into every unit. typed's place is the
    // unit shown, its units those the fields stand for.
    [[nodiscard]] PendingEdits pending_edits(const EditorPlace& shown_place,
                                             const UnitFields& shown, const UnitFields& filled,
                                             const QString& difficulty_name) const;

  private:
    UnitFieldControls::Rows rows_;
    std::vector<int> units_;
    SelectionFields read_;
};

} // namespace kestrel
