#include "storage/file_io.hpp"

#include "storage/file_io_parts.hpp"
#include "storage/path_text.hpp"

#include <algorithm>
#include <random>

#include <process.h>
#include <windows.h>

#include <bcrypt.h>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// What Windows says about an error, in the user's language, without its full stop and line end.
std::string windows_reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view reason(text, text ? length : 0);
    while (!reason.empty() && std::wstring_view(L" .\r\n").find(reason.back()) != reason.npos)
        reason.remove_suffix(1);
    std::string utf8 = reason.empty() ? "error " + std::to_string(error) : utf8_from_wide(reason);
    LocalFree(text);
    return utf8;
}

// What the new file keeps of the old one's attributes; read-only has been refused by then.
constexpr DWORD attributes_kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes all of bytes at the file's position, in chunks WriteFile takes; the error, or 0.
DWORD write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return GetLastError();
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

bool is_a_refusal(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// The new file, written beside the target under a name of its own and removed again unless it
// took the target's place. Each step gives the error of Windows, 0 when it worked, taken at once
// so that no later call, the removal included, can put its own in its place.
class NewFile {
  public:
    NewFile(const fs::path& target, DWORD attributes) : target_(target) {
        for (int attempt = 0; attempt < attempts_at_a_name; ++attempt) {
            name_ = temporary_name_for(target);
            handle_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE)
                return;
            creation_error_ = GetLastError();
            if (!is_taken(creation_error_))
                break;
            taken_ = name_;
        }
        name_.clear();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        if (!name_.empty())
            DeleteFileW(name_.c_str());
    }

    [[nodiscard]] DWORD creation_error() const {
        return handle_ == INVALID_HANDLE_VALUE ? creation_error_ : 0;
    }
    // The last name tried that another file had taken.
    [[nodiscard]] const fs::path& taken() const { return taken_; }

    DWORD write(std::string_view bytes) { return write_all(handle_, bytes); }

    // Explorer shows when a mission was made; the date is worth keeping, not worth a failed save.
    void keep_creation_time(const FILETIME& created) {
        SetFileTime(handle_, &created, nullptr, nullptr);
    }

    DWORD flush() { return FlushFileBuffers(handle_) ? 0 : GetLastError(); }

    DWORD close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? 0 : GetLastError();
    }

    // The file stays where it is: it holds what the target could not be given.
    void keep() { name_.clear(); }
    [[nodiscard]] const fs::path& name_in_folder() const { return name_; }

    // Renames the closed file as a whole copy of the new bytes, which a save that does not finish
    // leaves to be found again; a file already there under that name is never replaced.
    DWORD name_as_whole_copy() {
        for (int attempt = 0; attempt < attempts_at_a_name; ++attempt) {
            fs::path candidate = whole_copy_name_for(target_);
            if (MoveFileExW(name_.c_str(), candidate.c_str(), MOVEFILE_WRITE_THROUGH)) {
                name_ = std::move(candidate);
                return 0;
            }
            const DWORD error = GetLastError();
            if (!is_taken(error))
                return error;
            taken_ = std::move(candidate);
        }
        return ERROR_FILE_EXISTS;
    }

    // One move of a whole file, on the disk when it returns: where it fails the target keeps its
    // old bytes. ReplaceFileW would carry over more of the old file, but when it fails part way it
    // can leave no file under the target's name.
    DWORD put_in_place() {
        if (!MoveFileExW(name_.c_str(), target_.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return GetLastError();
        name_.clear();
        return 0;
    }

  private:
    static bool is_taken(DWORD error) {
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    }

    fs::path target_;
    fs::path name_;
    fs::path taken_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD creation_error_ = 0;
};

// Why the new file could not be made or named.
Status new_file_failure(const fs::path& target, bool exists, const NewFile& file, DWORD error) {
    if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && !file.taken().empty())
        return blocked_by(target, file.taken());
    return folder_failure(target, exists, is_a_refusal(error), windows_reason(error));
}

// Whether another program holds the file open without letting it be replaced.
bool held_open_elsewhere(const fs::path& file) {
    const HANDLE handle =
        CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(handle);
    return false;
}

// How many names the file has; 1 where that cannot be told.
DWORD link_count(const fs::path& file) {
    const HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    return known ? information.nNumberOfLinks : 1;
}

// Writes bytes over the file itself, which keeps every name it has. No order of writing in place
// leaves the old bytes or the new ones whole whenever the process dies, so copy, flushed and named
// as a whole copy before the file is touched, is kept until the file holds every byte: a save
// that does not finish leaves it to be found at the next opening.
Status rewrite_in_place(const fs::path& target, std::string_view bytes,
                        const StillExpected& still_expected, NewFile& copy) {
    for (const DWORD error : {copy.write(bytes), copy.flush(), copy.close()})
        if (error)
            return save_failure(target, windows_reason(error));
    if (const DWORD error = copy.name_as_whole_copy())
        return new_file_failure(target, true, copy, error);
    if (still_expected && !still_expected())
        return changed_meanwhile(target);
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return save_failure(target, windows_reason(GetLastError()));
    DWORD error = write_all(file, bytes);
    if (!error && (!SetEndOfFile(file) || !FlushFileBuffers(file)))
        error = GetLastError();
    if (!CloseHandle(file) && !error)
        error = GetLastError();
    if (error) {
        const fs::path whole = copy.name_in_folder();
        copy.keep();
        return save_failure(target, windows_reason(error) +
                                        "; it may be partly written, and the whole new mission "
                                        "is in " +
                                        quoted_path(whole));
    }
    return Status::success();
}

} // namespace

FileForReading open_for_reading(const fs::path& file) {
    FileForReading opened;
    std::error_code error;
    opened.kind = fs::status(file, error).type();
    if (opened.kind == fs::file_type::directory || opened.kind == fs::file_type::fifo ||
        opened.kind == fs::file_type::socket || opened.kind == fs::file_type::character ||
        opened.kind == fs::file_type::block)
        return opened;
    errno = 0;
    opened.stream.reset(_wfopen(file.c_str(), L"rb"));
    if (!opened.stream) {
        opened.error = errno;
        return opened;
    }
    opened.kind = fs::file_type::regular;
    if (const std::uintmax_t size = fs::file_size(file, error); !error)
        opened.size = size;
    return opened;
}

// Files in the user's own application data are the user's alone by their inherited ACL.
OpenFile open_private_for_writing(const fs::path& file) {
    return OpenFile(_wfopen(file.c_str(), L"wb"));
}

long current_process_id() {
    return _getpid();
}

std::uint64_t random_bits() {
    std::uint64_t bits = 0;
    if (BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits,
                                       BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return bits;
    std::random_device source;
    return static_cast<std::uint64_t>(source()) << 32 | source();
}

// Files in the user's own application data and folders are the user's by their ACLs.
bool belongs_to_this_user(const fs::path&) {
    return true;
}

bool process_has_ended(std::uint64_t id) {
    if (id == 0 || id > MAXDWORD)
        return false;
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Windows compares names without regard to case.
bool starts_with_file_name(NameView name, NameView prefix) {
    return name.size() >= prefix.size() &&
           CompareStringOrdinal(name.data(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

// A link at the target's path is never written through here: the new file takes the link's place,
// as MoveFileExW moves names, not what they point to, and a link is never rewritten in place.
Status replace_file(const fs::path& target, std::string_view bytes,
                    const StillExpected& still_expected, const std::optional<fs::path>&) {
    WIN32_FILE_ATTRIBUTE_DATA existing{};
    const bool exists = GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &existing);
    if (!exists) {
        // A missing folder is found when the new file cannot be made in it.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return save_failure(target, windows_reason(error));
    }
    const DWORD attributes = exists ? existing.dwFileAttributes : 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return save_failure(target, "it is a folder, not a file");
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return save_failure(target, "the file is read-only");

    NewFile new_file(target, attributes & attributes_kept);
    if (const DWORD error = new_file.creation_error())
        return new_file_failure(target, exists, new_file, error);
    if (exists && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) && link_count(target) > 1) {
        Status rewritten = rewrite_in_place(target, bytes, still_expected, new_file);
        if (rewritten.ok())
            remove_files_of_killed_saves(target);
        return rewritten;
    }
    if (const DWORD error = new_file.write(bytes))
        return save_failure(target, windows_reason(error));
    if (exists)
        new_file.keep_creation_time(existing.ftCreationTime);
    // The bytes reach the disk before the name does, so that after a power cut the mission is the
    // old one or the new one, never a mix or an empty file.
    if (const DWORD error = new_file.flush())
        return save_failure(target, windows_reason(error));
    if (const DWORD error = new_file.close())
        return save_failure(target, windows_reason(error));
    if (still_expected && !still_expected())
        return changed_meanwhile(target);
    if (const DWORD error = new_file.put_in_place()) {
        const std::string why = windows_reason(error);
        if (held_open_elsewhere(target))
            return save_failure(target, "the file is open in another program: " + why);
        return save_failure(target, why);
    }
    remove_files_of_killed_saves(target);
    return Status::success();
}

} // namespace kestrel
