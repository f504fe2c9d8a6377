#include "document/file_io.hpp"

#include "document/path_text.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#endif

namespace kestrel {
namespace fs = std::filesystem;
namespace {

std::string reason(int error_number) {
    return std::generic_category().message(error_number);
}

std::string quoted(const fs::path& file) {
    return "\"" + path_text(file) + "\"";
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser> open_for_reading(const fs::path& file) {
#ifdef _WIN32
    return std::unique_ptr<std::FILE, FileCloser>(_wfopen(file.c_str(), L"rb"));
#else
    return std::unique_ptr<std::FILE, FileCloser>(std::fopen(file.c_str(), "rb"));
#endif
}

// ASCII text in the spelling of paths on this system, wide on Windows.
fs::path::string_type native(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

fs::path::string_type temporary_prefix_for(const fs::path& target) {
    return native(".") + target.filename().native() + native(".kestrel-");
}

// A name in the target's folder for the new file while it is written; unique within this run and
// unlikely to meet another program's.
fs::path temporary_name_for(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto serial = std::to_string(counter++);
#ifdef _WIN32
    const auto process = std::to_string(_getpid());
#else
    const auto process = std::to_string(static_cast<long>(getpid()));
#endif
    return target.parent_path() / (temporary_prefix_for(target) + native(process + "-" + serial));
}

Status save_failure(const fs::path& target, const std::string& why) {
    return Status::failure("Could not save " + quoted(target) + ": " + why + ".");
}

#ifndef _WIN32

// An open descriptor of the new file, unlinked or named, removed again unless kept.
class NewFile {
  public:
    explicit NewFile(const fs::path& target) : target_(target) {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        // An unnamed file vanishes by itself if the process dies before the save completes.
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return;
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            name_ = temporary_name_for(target);
            descriptor_ = ::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST)
                break;
        }
        if (descriptor_ < 0)
            name_.clear();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    [[nodiscard]] int descriptor() const { return descriptor_; }

    // Gives an unnamed file a name in the target's folder so that it can be renamed.
    bool name() {
        if (!name_.empty())
            return true;
        const std::string handle = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = temporary_name_for(target_);
            if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, candidate.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                name_ = std::move(candidate);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

    bool put_in_place() {
        if (::rename(name_.c_str(), target_.c_str()) != 0)
            return false;
        name_.clear();
        return true;
    }

  private:
    fs::path target_;
    fs::path name_;
    int descriptor_ = -1;
};

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The owner and group of the old file, or where only the owner can give a file away (as an
// ordinary user cannot), its group at least: one the user belongs to can be kept.
void keep_owner_or_group(int new_file, const struct stat& existing) {
    if (::fchown(new_file, existing.st_uid, existing.st_gid) == 0)
        return;
    [[maybe_unused]] const int ignored =
        ::fchown(new_file, static_cast<uid_t>(-1), existing.st_gid);
}

#ifdef __linux__

// ACLs are extended attributes too; they and the user's own attributes must be kept, or the save
// would change who may read the mission. Those of other name spaces (security labels, trusted
// attributes) are the system's business and kept where it allows.
bool must_be_kept(std::string_view name) {
    return name.starts_with("user.") || name.starts_with("system.posix_acl_");
}

constexpr std::string_view access_acl = "system.posix_acl_access";

// The names of the file's extended attributes, each ending with a NUL; empty where the file
// system has none.
bool attribute_names(const fs::path& file, std::string& names) {
    for (;;) {
        const ssize_t size = ::listxattr(file.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t listed = ::listxattr(file.c_str(), names.data(), names.size());
        if (listed >= 0) {
            names.resize(static_cast<std::size_t>(listed));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

std::optional<std::string> attribute_value(const fs::path& file, const char* name) {
    for (;;) {
        const ssize_t size = ::getxattr(file.c_str(), name, nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t read = ::getxattr(file.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// Gives the new file the old one's extended attributes, ACLs among them. A new file may have
// taken an ACL of its own from the folder's default; the old file's access ACL, or none, wins.
// Empty on success, otherwise what could not be kept and why.
std::string keep_extended_attributes(const fs::path& old_file, int new_file) {
    std::string names;
    if (!attribute_names(old_file, names))
        return "cannot read its extended attributes: " + reason(errno);
    bool has_access_acl = false;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        const std::string name = names.substr(start, end - start);
        start = end == std::string::npos ? names.size() : end + 1;
        if (name.empty())
            continue;
        has_access_acl = has_access_acl || name == access_acl;
        const std::optional<std::string> value = attribute_value(old_file, name.c_str());
        if (!value) {
            if (must_be_kept(name) && errno != ENODATA)
                return "cannot read its extended attribute " + name + ": " + reason(errno);
            continue;
        }
        if (::fsetxattr(new_file, name.c_str(), value->data(), value->size(), 0) != 0 &&
            must_be_kept(name))
            return "cannot keep its extended attribute " + name + ": " + reason(errno);
    }
    if (!has_access_acl && ::fremovexattr(new_file, access_acl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        return "cannot keep it without an ACL: " + reason(errno);
    return {};
}

#endif

// Whether the process with this id has ended, so that nothing is writing its files any more.
bool process_has_ended(std::uint64_t id) {
    if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

bool starts_with_name(std::string_view name, std::string_view prefix) {
    return name.starts_with(prefix);
}

#else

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

// The new file, written beside the target under a name of its own and removed again unless it
// took the target's place. Each step gives the error of Windows, 0 when it worked, taken at once
// so that no later call, the removal included, can put its own in its place.
class NewFile {
  public:
    NewFile(const fs::path& target, DWORD attributes) : target_(target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = temporary_name_for(target);
            handle_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE)
                return;
            creation_error_ = GetLastError();
            if (creation_error_ != ERROR_FILE_EXISTS && creation_error_ != ERROR_ALREADY_EXISTS)
                break;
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

    DWORD write(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr))
                return GetLastError();
            if (written == 0)
                return ERROR_WRITE_FAULT;
            bytes.remove_prefix(written);
        }
        return 0;
    }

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
    fs::path target_;
    fs::path name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD creation_error_ = 0;
};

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

// Names are compared as Windows compares them, without regard to case.
bool starts_with_name(std::wstring_view name, std::wstring_view prefix) {
    return name.size() >= prefix.size() &&
           CompareStringOrdinal(name.data(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

#endif

using NameView = std::basic_string_view<fs::path::value_type>;

// The process that wrote a temporary file of the target, from the file's name: the prefix, the
// process and a serial number; 0 when the name is not one.
std::uint64_t writer_of(NameView name, NameView prefix) {
    if (name.size() <= prefix.size() || !starts_with_name(name, prefix))
        return 0;
    const NameView rest = name.substr(prefix.size());
    const std::size_t dash = rest.find(fs::path::value_type('-'));
    const auto is_number = [](NameView text) {
        return !text.empty() && text.size() <= 10 &&
               std::all_of(text.begin(), text.end(), [](auto c) { return c >= '0' && c <= '9'; });
    };
    if (dash == NameView::npos || !is_number(rest.substr(0, dash)) ||
        !is_number(rest.substr(dash + 1)))
        return 0;
    std::uint64_t process = 0;
    for (const auto digit : rest.substr(0, dash))
        process = process * 10 + static_cast<std::uint64_t>(digit - '0');
    return process;
}

// A save killed after its new file got a name (always, where the file system has no unnamed
// files) leaves that file behind; a later save of the same file removes it once the process that
// wrote it has ended.
void remove_files_of_killed_saves(const fs::path& target) {
    const fs::path::string_type prefix = temporary_prefix_for(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!fs::is_directory(it->symlink_status(ignored)) &&
            process_has_ended(writer_of(it->path().filename().native(), prefix)))
            fs::remove(it->path(), ignored);
    }
}

} // namespace

Status read_file(const fs::path& file, std::string& bytes) {
    // A pipe or a device would block the editor or never end.
    std::error_code kind_error;
    const fs::file_type kind = fs::status(file, kind_error).type();
    if (kind == fs::file_type::fifo || kind == fs::file_type::socket ||
        kind == fs::file_type::character || kind == fs::file_type::block)
        return Status::failure("Could not open " + quoted(file) + ": it is not a regular file.");
    // Windows would only say that access is denied.
    if (kind == fs::file_type::directory)
        return Status::failure("Could not open " + quoted(file) + ": " + reason(EISDIR) + ".");
    errno = 0;
    const auto stream = open_for_reading(file);
    if (!stream)
        return Status::failure("Could not open " + quoted(file) + ": " + reason(errno) + ".");
    std::string contents;
    std::error_code size_error;
    const auto expected_size = fs::file_size(file, size_error);
    // Reads straight into the result; the size is only a first guess for files that grow.
    std::size_t chunk = size_error ? 65536 : static_cast<std::size_t>(expected_size) + 1;
    for (;;) {
        const std::size_t start = contents.size();
        contents.resize(start + chunk);
        const std::size_t count = std::fread(contents.data() + start, 1, chunk, stream.get());
        contents.resize(start + count);
        if (count < chunk)
            break;
        chunk = 65536;
    }
    if (std::ferror(stream.get()))
        return Status::failure("Could not read " + quoted(file) + ": " + reason(errno) + ".");
    bytes = std::move(contents);
    return Status::success();
}

#ifndef _WIN32

Status replace_file(const fs::path& file, std::string_view bytes) {
    fs::path target = file;
    std::error_code link_error;
    // Saving through a link replaces the file it points to, and keeps the link.
    if (fs::is_symlink(target, link_error)) {
        fs::path resolved = fs::canonical(target, link_error);
        if (!link_error)
            target = std::move(resolved);
    }

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return save_failure(target, reason(errno));
    if (exists && S_ISDIR(existing.st_mode))
        return save_failure(target, "it is a folder, not a file");
    if (exists && !S_ISREG(existing.st_mode))
        return save_failure(target, "it is not a regular file");
    if (exists && ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return save_failure(target, "the file is read-only");

    NewFile new_file(target);
    if (new_file.descriptor() < 0)
        return save_failure(target, "cannot create a file in its folder: " + reason(errno));
    if (!write_all(new_file.descriptor(), bytes))
        return save_failure(target, reason(errno));
    if (exists) {
        // In this order: a change of owner drops set-user-ID bits, and setting an ACL sets the
        // group bits, so the permissions come last.
        keep_owner_or_group(new_file.descriptor(), existing);
#ifdef __linux__
        if (const std::string failure = keep_extended_attributes(target, new_file.descriptor());
            !failure.empty())
            return save_failure(target, failure);
#endif
        if (::fchmod(new_file.descriptor(), existing.st_mode & 07777) != 0)
            return save_failure(target, "cannot keep its permissions: " + reason(errno));
    }
    // The bytes reach the disk before the name does, so that after a power cut the mission is the
    // old one or the new one, never a mix or an empty file. The folder is not flushed as well:
    // that only makes the new name itself survive a power cut, and would double the save's time.
    if (::fsync(new_file.descriptor()) != 0)
        return save_failure(target, reason(errno));
    if (!new_file.name())
        return save_failure(target, "cannot create a file in its folder: " + reason(errno));
    if (!new_file.close())
        return save_failure(target, reason(errno));
    if (!new_file.put_in_place())
        return save_failure(target, reason(errno));
    remove_files_of_killed_saves(target);
    return Status::success();
}

#else

Status replace_file(const fs::path& target, std::string_view bytes) {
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
        return save_failure(target, "cannot create a file in its folder: " + windows_reason(error));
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
    if (const DWORD error = new_file.put_in_place()) {
        const std::string why = windows_reason(error);
        if (held_open_elsewhere(target))
            return save_failure(target, "the file is open in another program: " + why);
        return save_failure(target, why);
    }
    remove_files_of_killed_saves(target);
    return Status::success();
}

#endif

} // namespace kestrel
