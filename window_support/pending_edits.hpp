#pragma once

#include "document/mission_document.hpp"
#include "window_logic/editor_place.hpp"

#include <QString>
#include <QStringList>

#include <functional>

namespace kestrel {

// Edits typed into an editor's fields that are not yet in the mission in memory, handed to the
// editing session as a value.
struct PendingEdits {
    // What the fields hold and where: what Undo takes out of them and Redo brings back.
    TypedEdits typed;
    // What they are edits of, in the names of steps: "unit 4 (Medium)", "the map settings".
    QString subject;
    // The values the game would misread, each after its field's name: asked about before they
    // are written.
    QStringList problems;
    // Puts them into a table as the editor's Save Changes does, and nothing else.
    std::function<void(MissionDocument&)> put;
};

// An editor whose fields may hold pending edits: they count as unsaved changes, go into the
// recovery file, and are saved by Ctrl+S and by the close question's Save.
class PendingEditsSource {
  public:
    virtual ~PendingEditsSource() = default;

    // The editor whose fields these are.
    [[nodiscard]] virtual Editor editor() const = 0;

    // Whether the fields hold edits that the editor's Save Changes would put into the table.
    [[nodiscard]] virtual bool has_pending_edits() const = 0;
    // What they are, as a value.
    [[nodiscard]] virtual PendingEdits pending_edits() const = 0;
};

} // namespace kestrel
