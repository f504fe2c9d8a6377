#pragma once

#include "storage/mission_file.hpp"

class QWidget;

namespace kestrel {

// Call when a mission has been read and before it is edited. When a save of its file that rewrote
// it in place did not finish, names the copy that save left and how the file stands against it,
// and asks over parent whether to take the copy as the mission (the save is finished: the file
// gets the copy's bytes, the mission is read again and the copy removed), to delete the copy, or
// to decide later (the default, also Escape: the mission stays as it is on disk, and the copy
// stays to be offered at the next opening). A failure is shown, and leaves the copy.
void offer_unfinished_save(QWidget* parent, MissionFile& mission);

} // namespace kestrel
