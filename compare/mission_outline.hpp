#pragma once

#include "document/mission_document.hpp"

#include <compare>
#include <string>
#include <vector>

namespace kestrel {

// What names a unit across two versions of a mission: its section's [Schema N] and its own
// [unitN], as the file spells them, and which of several such it is, should a file hold two.
struct UnitKey {
    std::string schema;
    int schema_occurrence = 0;
    std::string number;
    int occurrence = 0;

    auto operator<=>(const UnitKey&) const = default;
};

// A unit of a table: its header line and the last line of its block. The block runs at most to
// the line before the next unit's or section's header, or to the table's last line; where a "{"
// follows the header, it ends at the "}" that closes it, and it never takes a "}" that closes
// its section.
struct OutlinedUnit {
    UnitKey key;
    int header_line = 0;
    int last_line = 0;
};

// The units of a table's sections in file order: a section runs from a line ending with
// [Schema N] to the next one, and its units are the lines in it ending with [unitN]; a line
// ending with [unitN] before any section is no unit.
[[nodiscard]] std::vector<OutlinedUnit> outline_units(const MissionDocument& table);

// "Easy", "Medium" or "Hard" for the sections [Schema 0], [Schema 1] and [Schema 2], as the unit
// editor's difficulties find them; "Schema N" for any other.
[[nodiscard]] std::string difficulty_of_schema(std::string_view schema);

} // namespace kestrel
