#include "storage/file_identity.hpp"

#include <system_error>

#include <windows.h>

namespace kestrel {

// Windows numbers each file within its volume as POSIX numbers inodes; asking for attributes only
// works even while another program holds the file open to itself.
FileIdentity identity_of(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path link =
        std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))
            ? std::filesystem::read_symlink(file, error)
            : std::filesystem::path();
    const HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {.link = std::move(link)};
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return {.link = std::move(link)};
    const auto high_and_low = [](DWORD high, DWORD low) {
        return static_cast<std::uint64_t>(high) << 32 | low;
    };
    // In ticks of 100 nanoseconds.
    const std::uint64_t written = high_and_low(information.ftLastWriteTime.dwHighDateTime,
                                               information.ftLastWriteTime.dwLowDateTime);
    return {.exists = true,
            .size = high_and_low(information.nFileSizeHigh, information.nFileSizeLow),
            .modified_nanoseconds = static_cast<std::int64_t>(written) * 100,
            .device = information.dwVolumeSerialNumber,
            .inode = high_and_low(information.nFileIndexHigh, information.nFileIndexLow),
            .link = std::move(link)};
}

} // namespace kestrel
