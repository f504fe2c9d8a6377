#include "window_logic/mission_choice.hpp"

#include "storage/path_text.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrel {
namespace fs = std::filesystem;
namespace {

// The number as two digits, when the text is digits only and names a number below 100.
std::optional<std::string> two_digit_form(std::string_view number_text) {
    if (number_text.empty() || !std::all_of(number_text.begin(), number_text.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t first_significant = number_text.find_first_not_of('0');
    const std::string_view significant = first_significant == std::string_view::npos
                                             ? std::string_view{}
                                             : number_text.substr(first_significant);
    if (significant.size() > 2)
        return std::nullopt;
    return std::string(2 - significant.size(), '0') + std::string(significant);
}

std::optional<fs::path> local_file_of(Side side, std::string_view number_text) {
    fs::path file;
    if (!local_file_for(mission_path_for(side, number_text), file).ok())
        return std::nullopt;
    return file;
}

} // namespace

Status load_chosen_mission(MissionFile& mission, Side side, std::string_view number_text) {
    Status loaded = mission.load(mission_path_for(side, number_text));
    if (loaded.ok())
        return loaded;
    if (const auto hint = two_digit_hint(side, number_text))
        return Status::failure(loaded.message() + "\n" + *hint);
    if (const auto file = local_file_of(side, number_text)) {
        std::error_code error;
        if (!fs::is_directory(file->parent_path(), error))
            return Status::failure(loaded.message() + "\n" +
                                   missing_mission_folder_text(file->parent_path()));
    }
    return loaded;
}

std::optional<std::string> two_digit_hint(Side side, std::string_view number_text) {
    const std::optional<std::string> two_digits = two_digit_form(number_text);
    if (!two_digits || *two_digits == number_text)
        return std::nullopt;
    const std::optional<fs::path> typed = local_file_of(side, number_text);
    const std::optional<fs::path> padded = local_file_of(side, *two_digits);
    std::error_code error;
    if (!typed || !padded || fs::exists(fs::symlink_status(*typed, error)) ||
        !fs::is_regular_file(*padded, error))
        return std::nullopt;
    return "The file " + path_text(padded->filename()) + " is there: mission numbers have two " +
           "digits, so choose \"" + *two_digits + "\" to open it.";
}

} // namespace kestrel
