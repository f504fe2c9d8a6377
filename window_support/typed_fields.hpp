#pragma once

#include "document/mission_document.hpp"

namespace kestrel {

// An editor's fields as the editing session sees them: edits typed there that are not yet in the
// mission in memory. They count as unsaved changes, go into the recovery file, and are saved by
// the close question's Save.
class TypedFields {
  public:
    virtual ~TypedFields() = default;

    // Whether the fields hold edits that the editor's Save Changes would put into the table.
    [[nodiscard]] virtual bool has_typed_edits() const = 0;
    // Puts those edits into table, as Save Changes would, and nothing else.
    virtual void put_typed_edits(MissionDocument& table) const = 0;
    // The editor's Save Changes, without writing the file: the edits go into the mission in
    // memory as a change of their own. False when the user chose not to (a value the game would
    // not read as meant).
    virtual bool save_typed_edits() = 0;
};

} // namespace kestrel
