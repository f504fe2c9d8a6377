/*
 * Tells whether a document's file on disk differs from the bytes it was read from, comparing
 * contents where the file can be read and its identity otherwise.
 */
#include "document/disk_change.hpp"

#include "document/file_io.hpp"

#include <new>

namespace kestrel {

DiskChange change_on_disk(const MissionDocument& document) {
    // A document without a file has nothing on disk to change.
    if (document.file().empty())
        return DiskChange::none;
    try {
        std::string bytes;
        if (read_file(document.file(), bytes).ok())
            return bytes == document.disk_bytes() ? DiskChange::none : DiskChange::changed;
    } catch (const std::bad_alloc&) {
        // Too large to hold now: certainly not the mission this document holds.
        return DiskChange::changed;
    }
    // Unreadable now: missing if it is gone, otherwise unchanged only while its identity matches
    // the one recorded.
    const FileIdentity now = identity_of(document.file());
    if (!now.exists)
        return DiskChange::missing;
    return now == document.disk_identity() ? DiskChange::none : DiskChange::changed;
}

} // namespace kestrel
