#pragma once

#include "document/mission_document.hpp"
#include "document/status.hpp"
#include "storage/file_identity.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// What a mission file held: its size and the digest of its bytes (digest_of).
struct DiskBase {
    std::uint64_t size = 0;
    std::uint64_t digest = 0;

    bool operator==(const DiskBase&) const = default;
};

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

    // Reads the file that was read once more, as it is now, keeping the mission path. On failure
    // everything stays as it was.
    Status reload();

    // Writes lines 1 to the line count to the file that was read, each with its line end, and
    // remembers what it wrote. On failure the file on disk keeps its old bytes. The windows look
    // at the file first (look_at_disk); the save looks again once the new bytes are written,
    // right before they take the file's place, and writes nothing when the file no longer is
    // what disk_base says or another file stands at its path: the failure is then
    // is_changed_on_disk(). A symbolic link at the path is written through only when it is the
    // one that stood there when the file was read; another is replaced by the mission.
    Status save();

    // The user chose to overwrite what another program put there, as a look at the disk found
    // it: found is what stands at the path (nothing, when it is missing), holds its size and
    // digest where they are known. The file is expected to be as found, so that only a later
    // change is one.
    void expect_disk_as(const FileIdentity& found, const std::optional<DiskBase>& holds);

    // The table takes the recovered lines (as MissionDocument::restore_lines), and the file is
    // expected to hold what base says rather than what was read: a file that changed since the
    // recovered changes were made is then a change on disk before a save. False, and nothing
    // changed, when the lines do not fit the table.
    bool restore(std::string_view table_bytes, const DiskBase& base);

    // The file's bytes as read again now, disk_bytes at identity, become what the table was read
    // from, and the table takes table_bytes (as restore_lines; a reload takes disk_bytes again,
    // a merge its result). Both must fit the table (MissionDocument::from_bytes gives one).
    void take_disk_version(std::string disk_bytes, const FileIdentity& identity,
                           std::string_view table_bytes);

    // Writes the table to the file that the game path names.
    Status write(std::string_view game_path);

    [[nodiscard]] MissionDocument& document() { return document_; }
    [[nodiscard]] const MissionDocument& document() const { return document_; }

    // The game path, or the path of a file read from any folder, as UTF-8 text to show.
    [[nodiscard]] const std::string& mission_path() const { return mission_path_; }
    // The file on this machine that was read; empty until a load.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // What the file held when it was last read or written here, and its identity then.
    [[nodiscard]] const std::string& disk_bytes() const { return document_.source_bytes(); }
    [[nodiscard]] const FileIdentity& disk_identity() const { return disk_identity_; }
    // The symbolic link that stood at the file's path when it was read; empty when there was none.
    [[nodiscard]] const std::filesystem::path& read_link() const { return read_link_; }

    // What the file is expected to hold before the next save.
    [[nodiscard]] DiskBase disk_base() const;
    // Those very bytes, where they are at hand; null after a restore on another base.
    [[nodiscard]] const std::string* disk_base_bytes() const;
    // True after the user chose to overwrite a file that was no longer there.
    [[nodiscard]] bool expects_no_file() const { return expects_no_file_; }

  private:
    void remember_written(std::string bytes);
    void forget_expectations();

    MissionDocument document_;
    std::string mission_path_;
    std::filesystem::path file_;
    FileIdentity disk_identity_;
    std::filesystem::path read_link_;
    // Where the file is expected to hold other bytes than the document's source bytes.
    std::optional<DiskBase> other_base_;
    bool expects_no_file_ = false;
    // The digest of the source bytes, taken once: a mission may hold many megabytes.
    mutable std::optional<DiskBase> source_base_;
};

} // namespace kestrel
