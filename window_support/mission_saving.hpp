#pragma once

#include "document/mission_document.hpp"

#include <functional>

class QWidget;

namespace kestrel {

// Writes the table to the mission's file. First looks at the file: when another program changed
// or removed it since it was read or last written here, asks whether to overwrite it, Cancel
// being the default; Cancel writes nothing and keeps the table. A failure is shown in a message
// box over parent that names the file and the reason; the table keeps its values so that the
// user can try again. True when the file was written.
bool save_mission(QWidget* parent, MissionDocument& document);

// Asks, when the table holds changes not yet written or the window's fields hold edits not yet
// put into the table, whether to save them: Save (which runs save, the window's own way of
// putting its fields into the table and writing the file), Discard or Cancel. True when the
// window may close (saved, discarded, or nothing to save).
bool may_close(QWidget* parent, MissionDocument& document, bool fields_edited,
               const std::function<bool()>& save);

} // namespace kestrel
