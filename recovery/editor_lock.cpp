/*
 * Names each lock file after its owner and lists, from a folder's entries, the owners whose lock
 * files lie there.
 */
#include "recovery/editor_lock.hpp"

#include "recovery/recovery_store.hpp"
#include "storage/path_text.hpp"

#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view lock_suffix = ".lock";

} // namespace

fs::path lock_file(const fs::path& folder, std::string_view owner) {
    return folder / (std::string(owner) + std::string(lock_suffix));
}

std::vector<std::string> owners_with_locks(const fs::path& folder) {
    std::vector<std::string> owners;
    std::error_code error;
    // A folder that cannot be read, or an entry that fails to advance, ends the listing with the
    // owners found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = path_text(it->path().filename());
        // A bare .lock name, or one whose part before the suffix is_owner_text rejects, is
        // skipped.
        if (name.size() > lock_suffix.size() && name.ends_with(lock_suffix) &&
            is_owner_text(std::string_view(name).substr(0, name.size() - lock_suffix.size())))
            owners.push_back(name.substr(0, name.size() - lock_suffix.size()));
    }
    return owners;
}

} // namespace kestrel
