#pragma once

#include "document/status.hpp"

#include <filesystem>
#include <string_view>

namespace kestrel {

// The new file of a save, open for writing: unnamed where the file system allows, otherwise under
// a name of its own in the target's folder. Removed again unless it took the target's place or is
// kept.
class NewFile {
  public:
    // A named file is made for its owner alone until it gets its final permissions: others
    // could read it while it is written, and an unnamed one nobody else can open.
    explicit NewFile(const std::filesystem::path& target);
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    // -1 when it could not be made; failure() says why.
    [[nodiscard]] int descriptor() const { return descriptor_; }
    [[nodiscard]] bool is_named() const { return !name_.empty(); }
    [[nodiscard]] const std::filesystem::path& name_in_folder() const { return name_; }

    // Why the file could not be made or named, for a target that exists or not.
    [[nodiscard]] Status failure(bool target_exists) const;

    // Each step gives false with errno set when it fails.

    // Writes all of bytes.
    bool write(std::string_view bytes) const;

    // Gives an unnamed file a name in the target's folder so that it can be renamed.
    bool name();
    // Names the flushed file as a whole copy of the new bytes, which a save that does not finish
    // leaves to be found again; a file already there under that name is never replaced.
    bool name_as_whole_copy();

    bool close();
    bool put_in_place();

    // The file stays where it is: it holds what the target could not be given.
    void keep() { name_.clear(); }

  private:
    // Gives the file the first free name of those make_name makes; false with the error kept
    // when none could be had.
    bool take_name(std::filesystem::path (*make_name)(const std::filesystem::path&));
    // Links the file, or moves a named one, to the candidate; -1 with errno set on failure.
    int give_name(const std::filesystem::path& candidate) const;
    // Keeps errno as the failure; false.
    bool failed();

    std::filesystem::path target_;
    std::filesystem::path name_;
    // The last name tried that another file had taken.
    std::filesystem::path taken_;
    int descriptor_ = -1;
    int error_ = 0;
};

// Writes all of bytes at the descriptor's position; false with errno set when the disk refuses
// some.
bool write_all(int descriptor, std::string_view bytes);

} // namespace kestrel
