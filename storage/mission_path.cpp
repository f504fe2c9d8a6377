#include "storage/mission_path.hpp"

#include "storage/mission_path_parts.hpp"
#include "storage/path_text.hpp"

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

bool is_device_name(std::string_view part) {
    const std::string_view stem = part.substr(0, part.find('.'));
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (same_ignoring_case(stem, device))
            return true;
    // COM1 to COM9 and LPT1 to LPT9, and the superscript digits one to three in Latin-1.
    constexpr std::string_view port_digits = "123456789\xb9\xb2\xb3";
    return stem.size() == 4 &&
           (same_ignoring_case(stem.substr(0, 3), "COM") ||
            same_ignoring_case(stem.substr(0, 3), "LPT")) &&
           port_digits.find(stem[3]) != std::string_view::npos;
}

// Why Windows would not take part as the name of a file or folder; empty when it would. A colon
// would name a stream of another file, a final dot or space would be dropped, so that another
// file is written, and a device's name opens the device in any folder.
std::string_view not_a_windows_name(std::string_view part) {
    constexpr std::string_view forbidden = "<>:\"|?*";
    if (std::any_of(part.begin(), part.end(), [&](char c) {
            return static_cast<unsigned char>(c) < 0x20 || forbidden.find(c) != forbidden.npos;
        }))
        return "Windows does not allow < > : \" | ? * or control characters in a file name";
    if (part.back() == '.' || part.back() == ' ')
        return "Windows drops a dot or a space at the end of a file name";
    if (is_device_name(part))
        return "Windows takes the name for a device";
    return {};
}

} // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

Status refused(std::string_view game_path, std::string_view why) {
    return Status::failure("Cannot open \"" + utf8_from_latin1(game_path) +
                           "\": " + std::string(why) + ".");
}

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
    for (auto part = parts.begin() + 1; part != parts.end(); ++part)
        if (const std::string_view why = not_a_windows_name(*part); !why.empty())
            return refused(game_path, why);
    return resolve_on_drive_c(parts, game_path, local_file);
}

Status local_mission_folder(fs::path& folder) {
    return local_file_for(mission_folder, folder);
}

} // namespace kestrel
