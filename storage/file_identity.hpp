#pragma once

#include <cstdint>
#include <filesystem>

namespace kestrel {

// What tells one state of a file on disk from another without reading it: which file it is, its
// size and when it was last written. A file written again in place within one tick of the
// clock keeps its identity, so only its bytes can tell for sure whether it changed.
struct FileIdentity {
    bool exists = false;
    std::uintmax_t size = 0;
    std::int64_t modified_nanoseconds = 0;
    std::uint64_t device = 0; // 0 where the system does not tell
    std::uint64_t inode = 0;
    // Where the path itself is a symbolic link, what it holds; empty otherwise.
    std::filesystem::path link;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path, following links; exists is false when there is none.
[[nodiscard]] FileIdentity identity_of(const std::filesystem::path& file);

// Whether both name the same file the same way: the same link, or none, to the same file. Its
// size and time may differ.
[[nodiscard]] inline bool same_file(const FileIdentity& a, const FileIdentity& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.link == b.link;
}

} // namespace kestrel
