#include "disk_conditions.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kestrel::tests {
namespace fs = std::filesystem;
namespace {

std::string failed(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Sets or clears the immutable attribute; empty on success.
std::string change_immutable(const fs::path& path, bool immutable) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return failed("cannot open " + path.string());
    int flags = 0;
    std::string failure;
    if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0) {
        failure = failed("cannot read the attributes of " + path.string());
    } else {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        if (::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) != 0)
            failure = failed("cannot make " + path.string() + " immutable");
    }
    ::close(descriptor);
    return failure;
}

} // namespace

std::vector<std::string> entries_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Immutable::Immutable(fs::path path) : path_(std::move(path)) {
    failure_ = change_immutable(path_, true);
}

Immutable::~Immutable() {
    if (failure_.empty())
        change_immutable(path_, false);
}

std::string enter_private_mounts() {
    if (::unshare(CLONE_NEWNS) != 0)
        return failed("cannot have mounts of its own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed("cannot keep its mounts private");
    return {};
}

std::string mount_small_tmpfs(const fs::path& folder, int kibibytes) {
    const std::string options = "size=" + std::to_string(kibibytes) + "k";
    if (::mount("kestrel-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return failed("cannot mount a small tmpfs");
    return {};
}

std::string make_read_only(const fs::path& folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return failed("cannot mount the folder read-only");
    return {};
}

} // namespace kestrel::tests
