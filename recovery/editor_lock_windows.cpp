#include "recovery/editor_lock.hpp"

#include "storage/path_text.hpp"

#include <system_error>
#include <utility>

#include <windows.h>

namespace kestrel {
namespace fs = std::filesystem;

EditorLock::EditorLock(EditorLock&& other) noexcept {
    *this = std::move(other);
}

EditorLock::~EditorLock() {
    release();
}

EditorLock& EditorLock::operator=(EditorLock&& other) noexcept {
    if (this != &other) {
        release();
        file_ = std::exchange(other.file_, {});
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void EditorLock::release() {
    if (!handle_)
        return;
    // Opened to be deleted on closing: the file goes with the handle.
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

// A file open without sharing: nobody else can open it while this editor runs, and Windows
// closes, and so deletes, it when the editor ends.
Status EditorLock::take(const fs::path& folder, std::string_view owner) {
    release();
    const fs::path file = lock_file(folder, owner);
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const auto error = static_cast<int>(GetLastError());
        return Status::failure("Could not lock \"" + path_text(file) +
                               "\", which tells other editors that this one runs: " +
                               std::system_category().message(error) + ".");
    }
    file_ = file;
    handle_ = handle;
    return Status::success();
}

// A running editor holds its lock file open without sharing: nobody else can open it.
bool editor_runs(const fs::path& folder, std::string_view owner) {
    const HANDLE handle = CreateFileW(lock_file(folder, owner).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
}

void remove_lock_of_ended_editor(const fs::path& folder, std::string_view owner) {
    const HANDLE handle = CreateFileW(lock_file(folder, owner).c_str(), GENERIC_READ | DELETE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    // Left by an editor that ended without Windows deleting it.
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
    CloseHandle(handle);
}

} // namespace kestrel
