#include "storage/recovery_store.hpp"

#include <cstdlib>

namespace kestrel {
namespace fs = std::filesystem;

Status recovery_folder(fs::path& folder) {
    if (const char* state = std::getenv("XDG_STATE_HOME");
        state && *state && fs::path(state).is_absolute()) {
        folder = fs::path(state) / "kestrel";
        return Status::success();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return Status::failure("Could not find the folder for recovery files: neither "
                               "XDG_STATE_HOME nor HOME is set.");
    folder = fs::path(home) / ".local" / "state" / "kestrel";
    return Status::success();
}

} // namespace kestrel
