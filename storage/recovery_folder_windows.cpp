#include "storage/recovery_store.hpp"

#include <cstdlib>

namespace kestrel {
namespace fs = std::filesystem;

Status recovery_folder(fs::path& folder) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return Status::failure(
            "Could not find the folder for recovery files: LOCALAPPDATA is not set.");
    folder = fs::path(local) / "kestrel";
    return Status::success();
}

} // namespace kestrel
