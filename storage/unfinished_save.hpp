#pragma once

#include "document/status.hpp"
#include "storage/mission_file.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kestrel {

// A save that rewrote its mission file in place (a file with several names, or one whose group a
// new file could not have) and did not finish: the editor was ended, or the disk failed, part way
// through. Before it touched the file it left beside it a whole copy of what it was writing; the
// file itself may now hold part of the new mission and part of the old one.
struct UnfinishedSave {
    std::filesystem::path copy;     // the whole mission that the save was writing
    std::int64_t written_at = 0;    // when: seconds since 1970, UTC
    std::uint64_t copy_size = 0;    // in bytes
    bool mission_exists = false;    // whether the mission file is there now
    std::uint64_t mission_size = 0; // and its size, in bytes
    // Where the mission file stops holding the copy's lines, counted in the copy; 0 when unknown
    // (no mission file, or one too large to read).
    std::uint64_t first_different_line = 0;
    // The mission file holds every byte of the copy, and more after them: the tail of the mission
    // as it was, when the save was cut short before it shrank the file.
    bool mission_holds_all_of_it = false;
};

// The unfinished saves of the mission file (links resolved), newest first: copies of this user's
// own that no running process is writing. A copy that the mission file now holds byte for byte
// is no longer the only whole copy of what was saved, and is removed; none other is. A copy that
// cannot be read, or is larger than any mission, is not listed and stays.
[[nodiscard]] std::vector<UnfinishedSave>
unfinished_saves_of(const std::filesystem::path& mission_file);

// Finishes the save: the mission file gets the copy's bytes as a save writes them, the mission
// is read again from it, and the copy is removed. When the mission file changed since the
// mission was read, nothing is written and the failure is_changed_on_disk(); on any failure the
// mission file and the copy stay as they were, as does the mission read.
Status finish_unfinished_save(MissionFile& mission, const UnfinishedSave& save);

// Removes the copy: the user let that save go.
Status discard_unfinished_save(const UnfinishedSave& save);

} // namespace kestrel
