#pragma once

// What a new file takes over from the file it replaces, on systems with owners, permission bits
// and extended attributes.

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace kestrel {

struct KeptOwnership {
    bool owner = false;
    bool group = false;
};

// Gives the new file the old one's owner and group, or where only the owner can give a file away
// (as an ordinary user cannot), its group at least: one the user belongs to can be kept. Says
// which of them the new file has now.
KeptOwnership keep_owner_or_group(int new_file, const struct stat& existing);

// What a new file gets from open(..., 0666): the process's umask taken away.
[[nodiscard]] mode_t new_file_mode();

// Gives the new file the old one's extended attributes, ACLs among them. A new file may have
// taken an ACL of its own from the folder's default; the old file's access ACL, or none, wins.
// Empty on success, otherwise what could not be kept and why.
[[nodiscard]] std::string keep_extended_attributes(const std::filesystem::path& old_file,
                                                   int new_file);

} // namespace kestrel
