// Find unit with any difficulty and unit number texts on any table.

#include "fuzz_check.hpp"

#include "document/unit_lookup.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kestrel::fuzzing {
namespace {

int first_line_ending_with(const MissionDocument& document, std::string_view end, int from) {
    for (int index = from; index <= document.line_count(); ++index) {
        if (std::string_view(document.line(index)).ends_with(end))
            return index;
    }
    return 0;
}

} // namespace
} // namespace kestrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using fuzzing::require;
    FuzzedDataProvider provider(data, size);
    const std::string difficulty = provider.ConsumeRandomLengthString(16);
    const std::string unit_number = provider.ConsumeRandomLengthString(32);
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const std::optional<MissionDocument> made = MissionDocument::from_bytes(bytes);
    if (!made)
        return 0;
    const MissionDocument& document = *made;
    const std::string schema = schema_header_for(difficulty);
    const std::string unit = unit_header_for(unit_number);
    require(schema == "[Schema 0]" || schema == "[Schema 1]" || schema == "[Schema 2]",
            "one of the three schema headers");
    require(unit.starts_with("[unit") && unit.ends_with("]") &&
                unit.find_first_of(" \t\n") == std::string::npos,
            "a unit header is [unit, a number and ]");

    const std::optional<int> found = find_unit(document, difficulty, unit_number);
    if (found)
        require(*found >= 1 && *found <= document.line_count(),
                "the unit's line lies within 1 to the line count");
    const int section = fuzzing::first_line_ending_with(document, schema, 1);
    const int expected =
        section == 0 ? 0 : fuzzing::first_line_ending_with(document, unit, section);
    require(found.value_or(0) == expected,
            "the first unit header at or after the first schema header");
    return 0;
}
