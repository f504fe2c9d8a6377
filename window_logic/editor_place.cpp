#include "window_logic/editor_place.hpp"

#include "document/unit_lookup.hpp"
#include "window_logic/section_units.hpp"

#include <algorithm>

namespace kestrel {

bool names_its_unit(const MissionDocument& document, const EditorPlace& place) {
    if (place.editor != Editor::units || place.header_line < 1)
        return false;
    if (find_unit(document, place.difficulty, place.unit_number) == place.header_line)
        return true;
    const std::vector<SectionUnit> listed = section_units(document, place.difficulty);
    return std::any_of(listed.begin(), listed.end(), [&place](const SectionUnit& unit) {
        return unit.header_line == place.header_line && unit.number == place.unit_number;
    });
}

} // namespace kestrel
