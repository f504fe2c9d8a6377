#include "recovery/editor_lock.hpp"

#include "storage/path_text.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// Whether the open file still is the one under its name: another editor may have removed it as
// an ended editor's between the open and the lock.
bool still_named(int descriptor, const fs::path& file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(file.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Opens a lock file without ever waiting: a pipe or a device put under its name would hold an
// open for reading until a writer came. Anything but a regular file is refused (-1).
int open_lock_file(const fs::path& file, int flags) {
    const int descriptor = ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0)
        return -1;
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

} // namespace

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
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

void EditorLock::release() {
    if (descriptor_ < 0)
        return;
    // Removed while still held, so that nobody takes an ended editor's lock for a running one's.
    ::unlink(file_.c_str());
    ::close(descriptor_);
    descriptor_ = -1;
}

Status EditorLock::take(const fs::path& folder, std::string_view owner) {
    release();
    const fs::path file = lock_file(folder, owner);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int descriptor = open_lock_file(file, O_RDWR | O_CREAT);
        if (descriptor < 0)
            break;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && still_named(descriptor, file)) {
            file_ = file;
            descriptor_ = descriptor;
            return Status::success();
        }
        ::close(descriptor);
    }
    return Status::failure("Could not lock \"" + path_text(file) +
                           "\", which tells other editors that this one runs: " +
                           std::generic_category().message(errno) + ".");
}

bool editor_runs(const fs::path& folder, std::string_view owner) {
    const int descriptor = open_lock_file(lock_file(folder, owner), O_RDONLY);
    if (descriptor < 0)
        return false;
    const bool runs = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // Closing lets go of the lock, where this took it.
    ::close(descriptor);
    return runs;
}

void remove_lock_of_ended_editor(const fs::path& folder, std::string_view owner) {
    const fs::path file = lock_file(folder, owner);
    const int descriptor = open_lock_file(file, O_RDONLY);
    if (descriptor < 0)
        return;
    // Held while the file goes, so that no editor takes it in between; the name is checked to be
    // this file still, as another editor may have removed it and taken a new one.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && still_named(descriptor, file))
        ::unlink(file.c_str());
    ::close(descriptor);
}

} // namespace kestrel
