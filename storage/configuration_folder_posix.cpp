#include "storage/configuration_folder.hpp"

#include <cstdlib>

namespace kestrel {
namespace fs = std::filesystem;

Status configuration_folder(fs::path& folder) {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config && *config && fs::path(config).is_absolute()) {
        folder = fs::path(config) / "kestrel";
        return Status::success();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return Status::failure("Could not find the configuration folder: neither "
                               "XDG_CONFIG_HOME nor HOME is set.");
    folder = fs::path(home) / ".config" / "kestrel";
    return Status::success();
}

} // namespace kestrel
