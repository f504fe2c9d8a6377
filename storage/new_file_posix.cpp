#include "storage/new_file_posix.hpp"

#include "storage/file_io_parts.hpp"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace kestrel {
namespace fs = std::filesystem;

NewFile::NewFile(const fs::path& target) : target_(target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // An unnamed file vanishes by itself if the process dies before the save completes.
    descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error_ = errno;
        return;
    }
    for (int attempt = 0; attempt < attempts_at_a_name && descriptor_ < 0; ++attempt) {
        name_ = temporary_name_for(target);
        descriptor_ = ::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        error_ = descriptor_ < 0 ? errno : 0;
        if (error_ == EEXIST)
            taken_ = name_;
        else if (descriptor_ < 0)
            break;
    }
    if (descriptor_ < 0)
        name_.clear();
}

NewFile::~NewFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!name_.empty())
        ::unlink(name_.c_str());
}

Status NewFile::failure(bool target_exists) const {
    if (error_ == EEXIST && !taken_.empty())
        return blocked_by(target_, taken_);
    const bool refused = error_ == EACCES || error_ == EPERM || error_ == EROFS;
    return folder_failure(target_, target_exists, refused, system_reason(error_));
}

bool NewFile::failed() {
    error_ = errno;
    return false;
}

bool NewFile::write(std::string_view bytes) const {
    return write_all(descriptor_, bytes);
}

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

bool NewFile::take_name(fs::path (*make_name)(const fs::path&)) {
    for (int attempt = 0; attempt < attempts_at_a_name; ++attempt) {
        fs::path candidate = make_name(target_);
        if (give_name(candidate) == 0) {
            name_ = std::move(candidate);
            return true;
        }
        if (errno != EEXIST)
            return failed();
        taken_ = std::move(candidate);
    }
    error_ = EEXIST;
    return false;
}

int NewFile::give_name(const fs::path& candidate) const {
    if (name_.empty()) {
        const std::string handle = "/proc/self/fd/" + std::to_string(descriptor_);
        return ::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
    }
    // A named file moves to the new name, never over a file already there.
    if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system that cannot be asked not to replace: a link fails where the name is taken.
    if (::link(name_.c_str(), candidate.c_str()) != 0)
        return -1;
    ::unlink(name_.c_str());
    return 0;
}

bool NewFile::name() {
    return !name_.empty() || take_name(temporary_name_for);
}

bool NewFile::name_as_whole_copy() {
    return take_name(whole_copy_name_for);
}

bool NewFile::close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0 || failed();
}

bool NewFile::put_in_place() {
    if (::rename(name_.c_str(), target_.c_str()) != 0)
        return failed();
    name_.clear();
    return true;
}

} // namespace kestrel
