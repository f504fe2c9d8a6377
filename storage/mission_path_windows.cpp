#include "storage/mission_path.hpp"
#include "storage/mission_path_parts.hpp"

#include "storage/path_text.hpp"

#include <windows.h>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// The entry of folder named name, spelled as on the disk: Windows itself matches names without
// regard to case. Name as it stands when there is none.
fs::path entry_like(const fs::path& folder, const fs::path& name) {
    fs::path exact = folder / name;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(exact.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return exact;
    FindClose(search);
    return folder / found.cFileName;
}

} // namespace

std::string missing_mission_folder_text(const fs::path& folder) {
    return "The editor looked for the game's missions in \"" + path_text(folder) +
           "\", which does not exist. Open a mission file from any folder instead.";
}

Status resolve_on_drive_c(const std::vector<std::string_view>& parts, std::string_view,
                          fs::path& local_file) {
    fs::path resolved = L"c:\\";
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        resolved = entry_like(resolved, path_from_latin1(*part));
    local_file = std::move(resolved);
    return Status::success();
}

} // namespace kestrel
