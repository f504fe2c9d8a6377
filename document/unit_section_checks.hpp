#pragma once

#include "document/mission_document.hpp"
#include "document/unit_sections.hpp"

#include <string>
#include <string_view>

namespace kestrel {

// The largest unit number a header may write: nine digits, so that one more still fits an int.
inline constexpr int max_unit_number = 999'999'999;

// The line without the blanks and tabs at its start and end.
[[nodiscard]] std::string_view trimmed(std::string_view line);

// What a line is, values aside: a setting line's key, or the whole line; without blanks and tabs
// around it.
[[nodiscard]] std::string_view key_of(std::string_view line);

// Whether two keys are the same, without regard to case.
[[nodiscard]] bool same_key(std::string_view key, std::string_view other);

// "unit N of the Easy units (line L)", for messages.
[[nodiscard]] std::string unit_named(const UnitSection& section, const UnitBlock& block);

// What the section's blocks, numbering and count say, added to its irregularities: blocks shorter
// than the lines the editor reads, or of another shape than the first block (the keys of the
// lines the editor reads differ, blanks, tabs and case aside).
void check_blocks(const MissionDocument& document, UnitSection& section);
void check_numbering(UnitSection& section);
// Finds the section's count line, if it states one.
void find_count_line(const MissionDocument& document, UnitSection& section);

} // namespace kestrel
