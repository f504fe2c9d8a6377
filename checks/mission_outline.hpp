#pragma once

#include "document/mission_document.hpp"

#include <string_view>
#include <vector>

namespace kestrel {

// A unit block: its header line, a line ending with [unitN] for N of one or more digits, down to
// the line before the next unit header, the next section or the mission's end.
struct OutlineUnit {
    int header_line = 0;
    int last_line = 0;
    std::string_view number_text; // N as the header writes it
};

// A section: a line ending with [Schema N], down to the line before the next one or the
// mission's end.
struct OutlineSection {
    int header_line = 0;
    int last_line = 0;
    std::string_view schema_text; // N as the header writes it
    std::vector<OutlineUnit> units;
};

// The sections of the mission in file order, each with its unit blocks. The views last as long
// as the document's lines.
[[nodiscard]] std::vector<OutlineSection> outline_of(const MissionDocument& document);

} // namespace kestrel
