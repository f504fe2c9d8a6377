#pragma once

#include "document/status.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// Held by a running editor for as long as it runs, so that another can tell the recovery files
// of a running editor from those an ended one left: the system lets go of it when the editor
// ends, however it ends. Moved from, it holds nothing.
class EditorLock {
  public:
    EditorLock() = default;
    EditorLock(EditorLock&& other) noexcept;
    EditorLock& operator=(EditorLock&& other) noexcept;
    EditorLock(const EditorLock&) = delete;
    EditorLock& operator=(const EditorLock&) = delete;
    ~EditorLock();

    // Takes the lock of the editor named owner in folder, which must exist.
    Status take(const std::filesystem::path& folder, std::string_view owner);

  private:
    void release();

    std::filesystem::path file_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int descriptor_ = -1;
#endif
};

// Whether the editor named owner holds its lock in folder. Only asks: a lock file that an ended
// editor left stays where it is.
[[nodiscard]] bool editor_runs(const std::filesystem::path& folder, std::string_view owner);

// Removes the lock file of the editor named owner in folder once that editor has ended; a running
// editor's lock stays, and so does a file that cannot be removed.
void remove_lock_of_ended_editor(const std::filesystem::path& folder, std::string_view owner);

// The file that holds the lock of the editor named owner in folder.
[[nodiscard]] std::filesystem::path lock_file(const std::filesystem::path& folder,
                                              std::string_view owner);

// The owners whose lock files lie in folder.
[[nodiscard]] std::vector<std::string> owners_with_locks(const std::filesystem::path& folder);

} // namespace kestrel
