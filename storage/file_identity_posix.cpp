#include "storage/file_identity.hpp"

#include <sys/stat.h>

namespace kestrel {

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

} // namespace kestrel
