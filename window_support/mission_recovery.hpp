#pragma once

#include "document/mission_document.hpp"

class QWidget;

namespace kestrel {

// Opens a loaded mission for editing; call it after the load, before the editor shows. When an
// earlier run left changes to the mission that were never saved, asks whether to restore them
// (the table takes them and counts as changed; the mission file is not touched until a save)
// or to discard them (their recovery file is removed).
void open_for_editing(QWidget* parent, MissionDocument& document);

// The one place that hears of every change of the table and every write of it: the windows call
// it after each action that changes the table, and saving calls it after each write. Keeps the
// recovery file in step with the table. A recovery file that cannot be written is said once;
// editing and saving go on.
void table_changed(QWidget* parent, const MissionDocument& document);

// The user discarded the table's changes: their recovery file goes.
void changes_discarded(QWidget* parent, const MissionDocument& document);

} // namespace kestrel
