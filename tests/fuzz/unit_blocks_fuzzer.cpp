// Changes of units planned on any table: a change made and taken back leaves the table's bytes as
// they were; the section it changed stays regular and holds the units it should; a refusal plans
// no edits.

#include "fuzz_check.hpp"

#include "document/unit_blocks.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::fuzzing {
namespace {

constexpr std::array<const char*, 3> difficulties{"Easy", "Medium", "Hard"};

std::size_t units_of(const MissionDocument& document, const char* difficulty) {
    const std::optional<UnitSection> section = unit_section(document, difficulty);
    return section ? section->units.size() : 0;
}

// Makes the change on a copy of the table, checks the section it changed, and takes it back.
void check_made(const MissionDocument& document, const UnitsChange& change,
                const char* changed_difficulty, std::size_t units_after) {
    if (change.refused()) {
        require(change.edits.empty() && change.added_units.empty(), "a refusal plans nothing");
        return;
    }
    MissionDocument changed = document;
    changed.make_again(change.edits);
    require(changed.line_count() <= max_mission_lines, "no more lines than the editor holds");
    const std::optional<UnitSection> section = unit_section(changed, changed_difficulty);
    require(section && section->is_regular(), "the changed section stays regular");
    require(section->units.size() == units_after, "the section holds the units it should");
    for (const int added : change.added_units)
        require(section->unit_at(added) != nullptr, "each unit added is one of the section's");
    changed.take_back(change.edits);
    require(changed.bytes() == document.bytes(), "taken back, the bytes are as they were");
    require(changed.has_unsaved_changes() == document.has_unsaved_changes(),
            "taken back, the unsaved mark is as it was");
}

} // namespace
} // namespace kestrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using fuzzing::check_made;
    using fuzzing::require;
    FuzzedDataProvider provider(data, size);
    const int operation = provider.ConsumeIntegralInRange(0, 3);
    const char* from = provider.PickValueInArray(fuzzing::difficulties);
    const char* to = provider.PickValueInArray(fuzzing::difficulties);
    const std::vector<std::uint8_t> picks =
        provider.ConsumeBytes<std::uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 8));
    const std::string text = provider.ConsumeRandomLengthString(2048);
    const std::optional<MissionDocument> made =
        MissionDocument::from_bytes(provider.ConsumeRemainingBytesAsString());
    if (!made)
        return 0;
    const MissionDocument& document = *made;

    const std::optional<UnitSection> section = unit_section(document, from);
    std::vector<int> chosen;
    for (const std::uint8_t pick : picks) {
        if (section && !section->units.empty() && pick % 8 != 0)
            chosen.push_back(section->units[pick % section->units.size()].header_line);
        else
            chosen.push_back(pick); // any line, most often no unit's header
    }
    std::sort(chosen.begin(), chosen.end());
    const auto units =
        static_cast<std::size_t>(std::unique(chosen.begin(), chosen.end()) - chosen.begin());
    const std::size_t units_from = fuzzing::units_of(document, from);
    const std::size_t units_to = fuzzing::units_of(document, to);

    switch (operation) {
    case 0:
        check_made(document, duplicate_units(document, from, chosen, nullptr), from,
                   units_from + units);
        break;
    case 1:
        check_made(document, delete_units(document, from, chosen), from, units_from - units);
        break;
    case 2: {
        const UnitsText copied = units_text(document, from, chosen);
        const std::string pasted = copied.refusal.empty() ? copied.text : text;
        const UnitsChange change = paste_units(document, to, pasted);
        const std::size_t blocks = change.added_units.size();
        check_made(document, change, to, units_to + blocks);
        if (copied.refusal.empty() && from != to)
            require(change.refused() || blocks == units, "every block copied is pasted");
        break;
    }
    default:
        check_made(document, copy_units_to(document, from, chosen, to), to, units_to + units);
        break;
    }
    return 0;
}
