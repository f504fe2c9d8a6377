#include "storage/mission_path.hpp"
#include "storage/mission_path_parts.hpp"

#include "storage/path_text.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> wine_drive_c() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return fs::path(prefix) / "drive_c";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".wine" / "drive_c";
    return std::nullopt;
}

// The entry of folder spelled like name: the exact spelling when it exists, otherwise the first
// in name order that differs only in case, otherwise name as it stands.
fs::path entry_like(const fs::path& folder, const std::string& name) {
    fs::path exact = folder / name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    std::optional<std::string> match;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (same_ignoring_case(candidate, name) && (!match || candidate < *match))
            match = std::move(candidate);
    }
    return match ? folder / *match : exact;
}

} // namespace

std::string missing_mission_folder_text(const fs::path& folder) {
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string chosen = prefix && *prefix ? "WINEPREFIX is \"" + std::string(prefix) + "\""
                                                 : "WINEPREFIX is not set, so ~/.wine is used";
    return "The editor looked for the game's missions in \"" + path_text(folder) +
           "\", which does not exist. They lie on drive C: of the Wine prefix that WINEPREFIX "
           "names (" +
           chosen +
           "): start the editor with WINEPREFIX set to the game's prefix, or open a mission file "
           "from any folder.";
}

Status resolve_on_drive_c(const std::vector<std::string_view>& parts, std::string_view game_path,
                          fs::path& local_file) {
    const std::optional<fs::path> drive_c = wine_drive_c();
    if (!drive_c)
        return refused(game_path, "neither WINEPREFIX nor HOME is set, so drive C: is unknown");
    fs::path resolved = *drive_c;
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        resolved = entry_like(resolved, utf8_from_latin1(*part));
    local_file = std::move(resolved);
    return Status::success();
}

} // namespace kestrel
