/*
 * Reads a file's size and modification time, and off Windows its device and inode, so that a later
 * reading can tell whether the file was changed or replaced. A file that cannot be examined gives
 * a value-initialized identity.
 */
#include "document/file_identity.hpp"

#include <chrono>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kestrel {

#ifndef _WIN32

FileIdentity identity_of(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return {};
    return {.exists = true,
            .size = static_cast<std::uintmax_t>(status.st_size),
            .modified_nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                                    status.st_mtim.tv_nsec,
            .device = static_cast<std::uint64_t>(status.st_dev),
            .inode = static_cast<std::uint64_t>(status.st_ino)};
}

#else

// Windows gives neither device nor inode here, so they keep their defaults, and the time counts
// from the file clock's epoch.
FileIdentity identity_of(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return {};
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    return {.exists = true,
            .size = size,
            .modified_nanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch())
                    .count()};
}

#endif

} // namespace kestrel
