#pragma once

#include "checks/finding.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel {

// What checking one mission file gave: its findings, or why it could not be read.
struct CheckedFile {
    std::filesystem::path file;
    bool readable = true;
    std::string failure; // when it could not be read: a sentence naming it and why
    std::vector<Finding> findings;
};

// The line a compiler would write for the finding: FILE:LINE: error|warning: text.
[[nodiscard]] std::string finding_line(const std::filesystem::path& file, const Finding& finding);

// What the unit types were learnt from, for the JSON report.
struct UnitTypeSummary {
    std::size_t known = 0; // 0: unit types were not checked
    std::filesystem::path mission_folder;
    std::filesystem::path user_list;
};

// Every file's findings as one JSON document (described in the manual page), ending in a line end.
[[nodiscard]] std::string json_report(const std::vector<CheckedFile>& files,
                                      const UnitTypeSummary& unit_types,
                                      const std::vector<std::string>& notes);

// Text as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
[[nodiscard]] std::string json_string(std::string_view text);

} // namespace kestrel
