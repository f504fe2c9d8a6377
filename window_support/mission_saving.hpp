#pragma once

#include "document/mission_document.hpp"

class QWidget;

namespace kestrel {

// Writes the table to the mission's file. A failure is shown in a message box over parent that
// names the file and the reason; the table keeps its values so that the user can try again.
bool save_mission(QWidget* parent, MissionDocument& document);

// Asks, when the table holds changes not yet written, whether to save them: Save, Discard or
// Cancel. True when the window may close (saved, discarded, or nothing to save).
bool may_close(QWidget* parent, MissionDocument& document);

} // namespace kestrel
