/*
 * Gathers the unit types a mission may use into a UnitTypeCatalogue. The types come from the
 * ".ota" files of the installed missions folder and from a user's text list. scan_unit_types reads
 * the mission files in path order and, through the same outline the checks use, takes the type
 * value of every unit block. It then adds the list's lines. A file or line it cannot use is passed
 * over with a sentence in the scan's notes, and the scan goes on.
 */
#include "checks/unit_type_scan.hpp"

#include "checks/mission_outline.hpp"
#include "checks/text_conversion.hpp"
#include "document/mission_layout.hpp"
#include "document/setting_value.hpp"
#include "storage/configuration_folder.hpp"
#include "storage/eight_bit_text.hpp"
#include "storage/file_io.hpp"
#include "storage/mission_path.hpp"
#include "storage/path_text.hpp"

#include <algorithm>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// Mission files are a few hundred kilobytes; a larger file in the folder is not read at start-up.
constexpr std::uintmax_t largest_scanned_mission = 16 * 1024 * 1024;

bool is_mission_file_name(const fs::path& file) {
    std::string extension = path_text(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        // Only ASCII letters are lowered, so ".OTA" and ".Ota" also count as mission files.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension == ".ota";
}

std::string_view trimmed(std::string_view text) {
    // Text made only of spaces and tabs gives empty text.
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

void scan_mission(const fs::path& file, UnitTypeCatalogue& catalogue,
                  std::vector<std::string>& notes) {
    std::error_code error;
    // When the size cannot be read, error is set and the file is not skipped: read_file reports
    // any failure.
    if (fs::file_size(file, error) > largest_scanned_mission && !error) {
        notes.push_back("Did not read the unit types of \"" + path_text(file) +
                        "\": it is too large to be a mission.");
        return;
    }
    std::string bytes;
    if (Status read = read_file(file, bytes); !read.ok()) {
        notes.push_back(read.message());
        return;
    }
    const auto document = MissionDocument::from_bytes(std::move(bytes));
    if (!document) {
        notes.push_back("Did not read the unit types of \"" + path_text(file) +
                        "\": it has more lines than a mission holds.");
        return;
    }
    // add_mission gives the mission's index, and each type found is recorded with it.
    add_mission_types(*document, catalogue.add_mission(file), catalogue);
}

} // namespace

std::vector<fs::path> mission_files_in(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> files;
    // Iteration stops at the first error, which is left in error for the caller. An entry whose
    // kind cannot be read counts as not a regular file. Sorting gives the same order whatever
    // order the folder lists.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code not_a_file;
        if (is_mission_file_name(it->path()) && it->is_regular_file(not_a_file))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

UnitTypeSources installed_unit_type_sources() {
    UnitTypeSources sources;
    // A source whose folder is not found stays empty, and scan_unit_types skips empty sources.
    if (fs::path folder; local_mission_folder(folder).ok())
        sources.mission_folder = std::move(folder);
    if (fs::path folder; configuration_folder(folder).ok())
        sources.user_list = folder / "unit-types.txt";
    return sources;
}

void add_mission_types(const MissionDocument& document, std::size_t mission,
                       UnitTypeCatalogue& catalogue) {
    const int offset = place_of(UnitField::unit_type).offset;
    for (const OutlineSection& section : outline_of(document)) {
        for (const OutlineUnit& unit : section.units) {
            const int line = unit.header_line + offset;
            if (line > unit.last_line || !holds_setting(document.line(line)))
                continue;
            const std::string type = read_value(document.line(line));
            // Empty types and types holding ";" are not recorded.
            if (!type.empty() && type.find(';') == std::string::npos)
                catalogue.add_found(type, mission);
        }
    }
}

void add_listed_types(std::string_view list_bytes, std::string_view list_name,
                      UnitTypeCatalogue& catalogue, std::vector<std::string>& notes) {
    int line_number = 0;
    while (!list_bytes.empty()) {
        const std::size_t end = list_bytes.find('\n');
        std::string_view line = list_bytes.substr(0, end);
        list_bytes.remove_prefix(end == std::string_view::npos ? list_bytes.size() : end + 1);
        ++line_number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        line = trimmed(line);
        if (line.empty() || line.starts_with('#'))
            continue;
        const std::string where =
            std::string(list_name) + ", line " + std::to_string(line_number) + ": ";
        // A name passes through UTF-16 to reach the mission's 8-bit form. If either step fails,
        // the line is left out with a note.
        const std::optional<std::u16string> characters = utf16_from_utf8(line);
        if (!characters) {
            notes.push_back(where + "the line is not UTF-8 text; it is left out.");
            continue;
        }
        const std::optional<std::string> name = mission_bytes(*characters);
        if (!name) {
            notes.push_back(where + "\"" + std::string(line) +
                            "\" holds characters that a mission cannot hold; it is left out.");
            continue;
        }
        catalogue.add_listed(*name);
    }
}

UnitTypeScan scan_unit_types(const UnitTypeSources& sources) {
    UnitTypeScan scan;
    std::error_code error;
    if (!sources.mission_folder.empty())
        for (const fs::path& file : mission_files_in(sources.mission_folder, error))
            scan_mission(file, scan.catalogue, scan.notes);
    // fs::exists gives false on an error, so a list that cannot be checked adds nothing and no
    // note.
    if (!sources.user_list.empty() && fs::exists(sources.user_list, error)) {
        std::string bytes;
        if (Status read = read_file(sources.user_list, bytes); read.ok())
            add_listed_types(bytes, path_text(sources.user_list), scan.catalogue, scan.notes);
        else
            scan.notes.push_back(read.message());
    }
    return scan;
}

} // namespace kestrel
