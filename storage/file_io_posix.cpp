#include "storage/file_io.hpp"

#include "storage/file_io_parts.hpp"
#include "storage/kept_attributes_posix.hpp"
#include "storage/new_file_posix.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/random.h>
#endif

namespace kestrel {
namespace fs = std::filesystem;

namespace {

fs::file_type kind_of(mode_t mode) {
    if (S_ISREG(mode))
        return fs::file_type::regular;
    if (S_ISDIR(mode))
        return fs::file_type::directory;
    if (S_ISFIFO(mode))
        return fs::file_type::fifo;
    if (S_ISSOCK(mode))
        return fs::file_type::socket;
    if (S_ISCHR(mode))
        return fs::file_type::character;
    if (S_ISBLK(mode))
        return fs::file_type::block;
    return fs::file_type::unknown;
}

} // namespace

// One opening and one look at what was opened: a load is little more than its read.
FileForReading open_for_reading(const fs::path& file) {
    FileForReading opened;
    // Not blocking: a pipe without a writer would hold the opening.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        opened.error = errno;
        return opened;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        opened.error = errno;
        ::close(descriptor);
        return opened;
    }
    opened.kind = kind_of(status.st_mode);
    if (opened.kind != fs::file_type::regular) {
        ::close(descriptor);
        return opened;
    }
    opened.size = static_cast<std::uintmax_t>(status.st_size);
    std::FILE* stream = ::fdopen(descriptor, "rb");
    if (!stream) {
        opened.error = errno;
        ::close(descriptor);
        return opened;
    }
    // The reads go straight into the caller's buffer.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    opened.stream.reset(stream);
    return opened;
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

std::uint64_t random_bits() {
    std::uint64_t bits = 0;
#ifdef __linux__
    // Straight from the kernel: no file is opened, and it never blocks once the system runs.
    if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits))
        return bits;
#endif
    std::random_device source;
    return static_cast<std::uint64_t>(source()) << 32 | source();
}

bool process_has_ended(std::uint64_t id) {
    if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

bool belongs_to_this_user(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && status.st_uid == ::geteuid();
}

bool starts_with_file_name(NameView name, NameView prefix) {
    return name.starts_with(prefix);
}

namespace {

// Makes the names in the target's folder last through a power cut: what was named before is on
// the disk before anything after it.
Status flush_folder_of(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return save_failure(target, "cannot flush its folder: " + system_reason(errno));
    // Some file systems cannot flush a folder, and keep its names in order anyway.
    const bool flushed = ::fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(descriptor);
    return flushed ? Status::success()
                   : save_failure(target, "cannot flush its folder: " + system_reason(error));
}

// Writes bytes over the file itself, which keeps every name it has, its owner and group, once
// copy holds them all. No order of writing in place leaves the old bytes or the new ones whole
// whenever the process dies, so copy, flushed and named as a whole copy on the disk before the
// file is touched, is kept until the file holds every byte: a save that does not finish leaves
// it to be found at the next opening.
Status rewrite_in_place(const fs::path& target, std::string_view bytes,
                        const StillExpected& still_expected, NewFile& copy) {
    if (::fchmod(copy.descriptor(), 0600) != 0 || ::fsync(copy.descriptor()) != 0)
        return save_failure(target, system_reason(errno));
    if (!copy.name_as_whole_copy())
        return copy.failure(true);
    if (Status flushed = flush_folder_of(target); !flushed.ok())
        return flushed;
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
    // Shrinking comes last: a file cut short first would hold neither mission at any moment.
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
                    const StillExpected& still_expected, const std::optional<fs::path>& link_read) {
    fs::path target = file;
    bool replaces_a_link = false;
    std::error_code link_error;
    if (fs::is_symlink(fs::symlink_status(target, link_error))) {
        const fs::path link = fs::read_symlink(target, link_error);
        // A link put there since the file was read is replaced, never written through: it may
        // point at any file of the user's.
        replaces_a_link = link_read && (link_error || link != *link_read);
        fs::path resolved = replaces_a_link ? fs::path() : fs::canonical(target, link_error);
        if (!replaces_a_link && !link_error)
            target = std::move(resolved);
    }

    struct stat existing {};
    const bool exists = !replaces_a_link && ::stat(target.c_str(), &existing) == 0;
    if (!replaces_a_link && !exists && errno != ENOENT)
        return save_failure(target, system_reason(errno));
    if (exists && S_ISDIR(existing.st_mode))
        return save_failure(target, "it is a folder, not a file");
    if (exists && !S_ISREG(existing.st_mode))
        return save_failure(target, "it is not a regular file");
    if (exists && ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return save_failure(target, "the file is read-only");

    NewFile new_file(target);
    if (new_file.descriptor() < 0)
        return new_file.failure(exists);
    if (!new_file.write(bytes))
        return save_failure(target, system_reason(errno));
    // A file with several names keeps them only when it is rewritten in place.
    bool in_place = exists && existing.st_nlink > 1;
    if (exists && !in_place) {
        // In this order: a change of owner drops set-user-ID bits, and setting an ACL sets the
        // group bits, so the permissions come last.
        const KeptOwnership kept = keep_owner_or_group(new_file.descriptor(), existing);
        // Another group, such as a set-group-ID folder's, would let others read the mission: the
        // file is then rewritten in place, which keeps owner and group as a write by this user
        // would.
        in_place = !kept.group;
        if (!in_place) {
#ifdef __linux__
            if (const std::string failure = keep_extended_attributes(target, new_file.descriptor());
                !failure.empty())
                return save_failure(target, failure);
#endif
            // Another user's save must not hand out the owner's rights, as a write by them
            // would not.
            const mode_t dropped = kept.owner ? 0 : S_ISUID | S_ISGID;
            if (::fchmod(new_file.descriptor(), existing.st_mode & 07777 & ~dropped) != 0)
                return save_failure(target, "cannot keep its permissions: " + system_reason(errno));
        }
    } else if (!exists && new_file.is_named() &&
               ::fchmod(new_file.descriptor(), new_file_mode()) != 0) {
        return save_failure(target, "cannot give it its permissions: " + system_reason(errno));
    }
    if (in_place) {
        Status rewritten = rewrite_in_place(target, bytes, still_expected, new_file);
        if (rewritten.ok())
            remove_files_of_killed_saves(target);
        return rewritten;
    }
    // The bytes reach the disk before the name does, so that after a power cut the mission is the
    // old one or the new one, never a mix or an empty file. The folder is not flushed as well:
    // that only makes the new name itself survive a power cut, and would double the save's time.
    if (::fsync(new_file.descriptor()) != 0)
        return save_failure(target, system_reason(errno));
    if (!new_file.name())
        return new_file.failure(exists);
    if (!new_file.close())
        return save_failure(target, system_reason(errno));
    if (still_expected && !still_expected())
        return changed_meanwhile(target);
    // A link in the file's place is itself replaced: rename never follows one.
    if (!new_file.put_in_place())
        return save_failure(target, system_reason(errno));
    remove_files_of_killed_saves(target);
    return Status::success();
}

} // namespace kestrel
