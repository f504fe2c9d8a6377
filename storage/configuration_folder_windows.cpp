#include "storage/configuration_folder.hpp"

#include <cstdlib>

namespace kestrel {
namespace fs = std::filesystem;

Status configuration_folder(fs::path& folder) {
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    if (!roaming || !*roaming)
        return Status::failure("Could not find the configuration folder: APPDATA is not set.");
    folder = fs::path(roaming) / "kestrel";
    return Status::success();
}

} // namespace kestrel
