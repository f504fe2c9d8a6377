#include "document/mission_path.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view mission_folder = "c:\\cavedog\\totala\\maps\\";

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::vector<std::string_view> path_parts(std::string_view game_path) {
    std::vector<std::string_view> parts;
    while (!game_path.empty()) {
        const std::size_t separator = game_path.find('\\');
        const std::string_view part = game_path.substr(0, separator);
        if (!part.empty())
            parts.push_back(part);
        if (separator == std::string_view::npos)
            break;
        game_path.remove_prefix(separator + 1);
    }
    return parts;
}

bool leads_elsewhere(std::string_view part) {
    return part == "." || part == ".." || part.find('/') != std::string_view::npos ||
           part.find('\0') != std::string_view::npos;
}

Status refused(std::string_view game_path, std::string_view why) {
    return Status::failure("Cannot open \"" + std::string(game_path) + "\": " + std::string(why) +
                           ".");
}

#ifndef _WIN32

std::optional<fs::path> wine_drive_c() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return fs::path(prefix) / "drive_c";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".wine" / "drive_c";
    return std::nullopt;
}

// The entry of folder spelled like name: the exact spelling when it exists, otherwise the first
// in name order that differs only in case, otherwise name as it stands.
fs::path entry_like(const fs::path& folder, std::string_view name) {
    fs::path exact = folder / std::string(name);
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

#endif

} // namespace

std::string mission_path_for(Side side, std::string_view number_text) {
    std::string path(mission_folder);
    path += side == Side::Core ? "Cc" : "Ac";
    path += number_text;
    path += ".ota";
    return path;
}

Status local_file_for(std::string_view game_path, fs::path& local_file) {
    const std::vector<std::string_view> parts = path_parts(game_path);
    if (parts.size() < 2 || !same_ignoring_case(parts.front(), "c:"))
        return refused(game_path, "only files on drive C: can be opened");
    if (std::any_of(parts.begin() + 1, parts.end(), leads_elsewhere))
        return refused(game_path, "the name would lead out of its folder");
#ifdef _WIN32
    local_file = fs::path(std::string(game_path));
#else
    const std::optional<fs::path> drive_c = wine_drive_c();
    if (!drive_c)
        return refused(game_path, "neither WINEPREFIX nor HOME is set, so drive C: is unknown");
    fs::path resolved = *drive_c;
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        resolved = entry_like(resolved, *part);
    local_file = std::move(resolved);
#endif
    return Status::success();
}

} // namespace kestrel
