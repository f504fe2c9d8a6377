#pragma once

#include "document/mission_document.hpp"
#include "document/status.hpp"
#include "storage/file_identity.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// A mission read from its file: the table in memory, and the file it came from as the disk held
// it when it was read or last written here.
class MissionFile {
  public:
    // Reads the mission at the game path into the table. The game path is looked up on this
    // machine once, here: every later save writes the file that was read. On failure
    // (unreadable, or more than max_mission_lines lines) the table, mission path and file stay
    // as they were.
    Status load(std::string_view game_path);

    // The same for a mission file anywhere on this machine; its path is then the mission path.
    Status load_file(const std::filesystem::path& file);

    // Writes lines 1 to the line count to the file that was read, each followed by CR LF, and
    // remembers what it wrote. On failure the file on disk keeps its old bytes. It does not look
    // at the file first: change_on_disk does, before the windows call this.
    Status save();

    // Writes the table to the file that the game path names.
    Status write(std::string_view game_path);

    [[nodiscard]] MissionDocument& document() { return document_; }
    [[nodiscard]] const MissionDocument& document() const { return document_; }

    // The game path, or the path of a file read from any folder, as UTF-8 text to show.
    [[nodiscard]] const std::string& mission_path() const { return mission_path_; }
    // The file on this machine that was read; empty until a load.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // What the file held when it was last read or written here, and its identity then.
    [[nodiscard]] const std::string& disk_bytes() const {
        return written_bytes_ ? *written_bytes_ : document_.source_bytes();
    }
    [[nodiscard]] const FileIdentity& disk_identity() const { return disk_identity_; }

  private:
    void remember_written(std::string bytes);

    MissionDocument document_;
    std::string mission_path_;
    std::filesystem::path file_;
    // Set once the table has been written: then the file holds these bytes, not those the table
    // was made from.
    std::optional<std::string> written_bytes_;
    FileIdentity disk_identity_;
};

} // namespace kestrel
