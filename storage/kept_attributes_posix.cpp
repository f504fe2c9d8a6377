/*
 * Carries over to a new POSIX file what the old file it replaces should keep: its owner or group,
 * as far as this user may give them, and on Linux its extended attributes, ACLs among them. It
 * also works out the mode a brand-new file gets from the umask. keep_owner_or_group reports what
 * stuck so the caller can choose how to save, and keep_extended_attributes answers with an empty
 * string on success or else the reason it failed.
 */
#include "storage/kept_attributes_posix.hpp"

#include "storage/file_io_parts.hpp"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace kestrel {
namespace fs = std::filesystem;

// Only a privileged process may give the file another owner, so a refused full change falls back
// to the group alone; what stuck is then read back with fstat rather than judged from the calls'
// results.
KeptOwnership keep_owner_or_group(int new_file, const struct stat& existing) {
    if (::fchown(new_file, existing.st_uid, existing.st_gid) == 0)
        return {.owner = true, .group = true};
    [[maybe_unused]] const int ignored =
        ::fchown(new_file, static_cast<uid_t>(-1), existing.st_gid);
    struct stat now {};
    if (::fstat(new_file, &now) != 0)
        return {};
    return {.owner = now.st_uid == existing.st_uid, .group = now.st_gid == existing.st_gid};
}

// The mode open with 0666 would give: a umask of 022 yields 0644. /proc is read first because
// umask is process-wide, and asking it means setting it.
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

#ifdef __linux__
namespace {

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
    // The list can grow between the size query and the read; ERANGE then sends the loop round
    // again with the new size. A file system without extended attributes counts as having none.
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
        // On failure errno is left holding the reason, which the caller reads.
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

} // namespace

std::string keep_extended_attributes(const fs::path& old_file, int new_file) {
    std::string names;
    if (!attribute_names(old_file, names))
        return "cannot read its extended attributes: " + system_reason(errno);
    bool has_access_acl = false;
    // A last name without its NUL makes find give npos, and the rest of the list is taken as that
    // name.
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        const std::string name = names.substr(start, end - start);
        start = end == std::string::npos ? names.size() : end + 1;
        if (name.empty())
            continue;
        has_access_acl = has_access_acl || name == access_acl;
        const std::optional<std::string> value = attribute_value(old_file, name.c_str());
        if (!value) {
            // ENODATA means the attribute went away after it was listed, so there is nothing left
            // to keep.
            if (must_be_kept(name) && errno != ENODATA)
                return "cannot read its extended attribute " + name + ": " + system_reason(errno);
            continue;
        }
        // Flags of 0 create or replace; an attribute of another name space that the system refuses
        // is let go.
        if (::fsetxattr(new_file, name.c_str(), value->data(), value->size(), 0) != 0 &&
            must_be_kept(name))
            return "cannot keep its extended attribute " + name + ": " + system_reason(errno);
    }
    // The new file may have an access ACL from its folder's default ACL; when the old file had
    // none, it is removed so that the permission bits alone decide. ENODATA or ENOTSUP mean there
    // is none to remove.
    if (!has_access_acl && ::fremovexattr(new_file, access_acl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        return "cannot keep it without an ACL: " + system_reason(errno);
    return {};
}
#else
std::string keep_extended_attributes(const fs::path&, int) {
    return {};
}
#endif

} // namespace kestrel
