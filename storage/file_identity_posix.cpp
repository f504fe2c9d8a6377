#include "storage/file_identity.hpp"

#include <system_error>

#include <sys/stat.h>

namespace kestrel {
namespace fs = std::filesystem;

FileIdentity identity_of(const std::filesystem::path& file) {
    std::error_code error;
    fs::path link = fs::is_symlink(fs::symlink_status(file, error)) ? fs::read_symlink(file, error)
                                                                    : fs::path();
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return {.link = std::move(link)};
    return {.exists = true,
            .size = static_cast<std::uintmax_t>(status.st_size),
            .modified_nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                                    status.st_mtim.tv_nsec,
            .device = static_cast<std::uint64_t>(status.st_dev),
            .inode = static_cast<std::uint64_t>(status.st_ino),
            .link = std::move(link)};
}

} // namespace kestrel
