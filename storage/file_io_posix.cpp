#include "storage/file_io.hpp"

#include "storage/file_io_parts.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// An open descriptor of the new file, unlinked or named, removed again unless kept.
class NewFile {
  public:
    // A named file is made for its owner alone until it gets its final permissions: others
    // could read it while it is written, and an unnamed one nobody else can open.
    explicit NewFile(const fs::path& target) : target_(target) {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        // An unnamed file vanishes by itself if the process dies before the save completes.
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return;
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            name_ = temporary_name_for(target);
            descriptor_ = ::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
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
    [[nodiscard]] bool is_named() const { return !name_.empty(); }
    [[nodiscard]] const fs::path& name_in_folder() const { return name_; }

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

    // The file stays where it is: it holds what the target could not be given.
    void keep() { name_.clear(); }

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
// ordinary user cannot), its group at least: one the user belongs to can be kept. True when the
// owner is kept.
bool keep_owner_or_group(int new_file, const struct stat& existing) {
    if (::fchown(new_file, existing.st_uid, existing.st_gid) == 0)
        return true;
    [[maybe_unused]] const int ignored =
        ::fchown(new_file, static_cast<uid_t>(-1), existing.st_gid);
    struct stat now {};
    return ::fstat(new_file, &now) == 0 && now.st_uid == existing.st_uid;
}

// What a new file gets from open(..., 0666): the process's umask taken away.
mode_t new_file_mode() {
    mode_t mask = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return 0666 & ~mask;
    }
    // Only reading the mask changes it, for a moment.
    mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

bool is_a_refusal(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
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
        return "cannot read its extended attributes: " + system_reason(errno);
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
                return "cannot read its extended attribute " + name + ": " + system_reason(errno);
            continue;
        }
        if (::fsetxattr(new_file, name.c_str(), value->data(), value->size(), 0) != 0 &&
            must_be_kept(name))
            return "cannot keep its extended attribute " + name + ": " + system_reason(errno);
    }
    if (!has_access_acl && ::fremovexattr(new_file, access_acl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        return "cannot keep it without an ACL: " + system_reason(errno);
    return {};
}

#endif

} // namespace

OpenFile open_for_reading(const fs::path& file) {
    return OpenFile(std::fopen(file.c_str(), "rb"));
}

OpenFile open_private_for_writing(const fs::path& file) {
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return nullptr;
    // One left by an earlier write may have other permissions.
    if (::fchmod(descriptor, 0600) != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return nullptr;
    }
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (!stream)
        ::close(descriptor);
    return OpenFile(stream);
}

long current_process_id() {
    return static_cast<long>(::getpid());
}

bool process_has_ended(std::uint64_t id) {
    if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

bool starts_with_file_name(NameView name, NameView prefix) {
    return name.starts_with(prefix);
}

namespace {

// Writes bytes over the file itself, which keeps every name it has, once a flushed copy of them
// lies beside it under a name of its own.
Status rewrite_in_place(const fs::path& target, std::string_view bytes,
                        const StillExpected& still_expected) {
    NewFile copy(target);
    if (copy.descriptor() < 0)
        return folder_failure(target, true, is_a_refusal(errno), system_reason(errno));
    if (!write_all(copy.descriptor(), bytes) || ::fchmod(copy.descriptor(), 0600) != 0 ||
        ::fsync(copy.descriptor()) != 0)
        return save_failure(target, system_reason(errno));
    if (!copy.name())
        return folder_failure(target, true, is_a_refusal(errno), system_reason(errno));
    if (!copy.close())
        return save_failure(target, system_reason(errno));
    if (still_expected && !still_expected())
        return changed_meanwhile(target);
    const int file = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return save_failure(target, system_reason(errno));
#ifdef __linux__
    // Room taken first, so that a full disk stops the save before the file is touched.
    if (::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno == ENOSPC) {
        ::close(file);
        return save_failure(target, system_reason(errno));
    }
#endif
    const bool written = write_all(file, bytes) &&
                         ::ftruncate(file, static_cast<off_t>(bytes.size())) == 0 &&
                         ::fsync(file) == 0;
    const int error = errno;
    if (::close(file) != 0 || !written) {
        const fs::path whole = copy.name_in_folder();
        copy.keep();
        return save_failure(target, system_reason(written ? errno : error) +
                                        "; it may be partly written, and the whole new mission "
                                        "is in " +
                                        quoted_path(whole));
    }
    return Status::success();
}

} // namespace

Status replace_file(const fs::path& file, std::string_view bytes,
                    const StillExpected& still_expected) {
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
        return save_failure(target, system_reason(errno));
    if (exists && S_ISDIR(existing.st_mode))
        return save_failure(target, "it is a folder, not a file");
    if (exists && !S_ISREG(existing.st_mode))
        return save_failure(target, "it is not a regular file");
    if (exists && ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return save_failure(target, "the file is read-only");

    if (exists && existing.st_nlink > 1) {
        Status rewritten = rewrite_in_place(target, bytes, still_expected);
        if (rewritten.ok())
            remove_files_of_killed_saves(target);
        return rewritten;
    }

    NewFile new_file(target);
    if (new_file.descriptor() < 0)
        return folder_failure(target, exists, is_a_refusal(errno), system_reason(errno));
    if (!write_all(new_file.descriptor(), bytes))
        return save_failure(target, system_reason(errno));
    if (exists) {
        // In this order: a change of owner drops set-user-ID bits, and setting an ACL sets the
        // group bits, so the permissions come last.
        const bool owner_kept = keep_owner_or_group(new_file.descriptor(), existing);
#ifdef __linux__
        if (const std::string failure = keep_extended_attributes(target, new_file.descriptor());
            !failure.empty())
            return save_failure(target, failure);
#endif
        // Another user's save must not hand out the owner's rights, as a write by them would not.
        const mode_t dropped = owner_kept ? 0 : S_ISUID | S_ISGID;
        if (::fchmod(new_file.descriptor(), existing.st_mode & 07777 & ~dropped) != 0)
            return save_failure(target, "cannot keep its permissions: " + system_reason(errno));
    } else if (new_file.is_named() && ::fchmod(new_file.descriptor(), new_file_mode()) != 0) {
        return save_failure(target, "cannot give it its permissions: " + system_reason(errno));
    }
    // The bytes reach the disk before the name does, so that after a power cut the mission is the
    // old one or the new one, never a mix or an empty file. The folder is not flushed as well:
    // that only makes the new name itself survive a power cut, and would double the save's time.
    if (::fsync(new_file.descriptor()) != 0)
        return save_failure(target, system_reason(errno));
    if (!new_file.name())
        return folder_failure(target, exists, is_a_refusal(errno), system_reason(errno));
    if (!new_file.close())
        return save_failure(target, system_reason(errno));
    if (still_expected && !still_expected())
        return changed_meanwhile(target);
    if (!new_file.put_in_place())
        return save_failure(target, system_reason(errno));
    remove_files_of_killed_saves(target);
    return Status::success();
}

} // namespace kestrel
