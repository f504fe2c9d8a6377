/*
 * Finds and makes the recovery folder on Windows, "%LOCALAPPDATA%\kestrel". It only makes the
 * folder when missing, with no ownership or permission checks.
 */
#include "recovery/recovery_store.hpp"

#include "storage/path_text.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;

Status recovery_folder(fs::path& folder, std::string_view kept_there) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return Status::failure("Could not find the folder for " + std::string(kept_there) +
                               ": LOCALAPPDATA is not set.");
    folder = fs::path(local) / "kestrel";
    return Status::success();
}

// The local application data folder is the user's own already.
Status prepare_private_folder(const fs::path& folder, std::string_view kept_there) {
    std::error_code error;
    // An existing directory succeeds at once; any other outcome goes to create_directories, whose
    // error is reported.
    if (fs::is_directory(folder, error))
        return Status::success();
    fs::create_directories(folder, error);
    if (error)
        return Status::failure("Could not use the folder \"" + path_text(folder) + "\" for " +
                               std::string(kept_there) + ": cannot make it: " + error.message() +
                               ".");
    return Status::success();
}

} // namespace kestrel
