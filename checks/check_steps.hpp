#pragma once

// The steps of check_mission, each adding the findings of its rules.

#include "checks/finding.hpp"
#include "checks/mission_outline.hpp"
#include "document/mission_document.hpp"

#include <vector>

namespace kestrel {

class KnownUnitTypes;

void check_map_settings(const MissionDocument& document, std::vector<Finding>& findings);

// Sections missing or repeated, units numbered with gaps or repeats or never found, blocks
// shorter than the editor reads.
void check_sections(const std::vector<OutlineSection>& sections, std::vector<Finding>& findings);

// Each unit's values, and units of one section at one place.
void check_units(const MissionDocument& document, const std::vector<OutlineSection>& sections,
                 const KnownUnitTypes* known_types, std::vector<Finding>& findings);

// The unit's number when its header writes a whole number that fits; nothing otherwise.
[[nodiscard]] std::optional<long long> unit_number_of(const OutlineUnit& unit);
// The section's schema number (0 Easy, 1 Medium, 2 Hard); nothing when it does not fit an int.
[[nodiscard]] std::optional<int> schema_of(const OutlineSection& section);

// A finding about the mission as a whole, a section or a map setting, with neither difficulty,
// unit nor field until the caller gives them.
[[nodiscard]] Finding mission_finding(Severity severity, Rule rule, int line, std::string text);
// A finding about a unit of the section, at one of its lines and, where given, one of its fields.
[[nodiscard]] Finding unit_finding(const OutlineSection& section, const OutlineUnit& unit,
                                   Severity severity, Rule rule, int line, CheckedField field,
                                   std::string text);

// "Easy" for a finding's sentence, or "Schema 7" for a section of another number.
[[nodiscard]] std::string section_title(const OutlineSection& section);
// "Easy unit 4" for a finding's sentence.
[[nodiscard]] std::string unit_title(const OutlineSection& section, const OutlineUnit& unit);

} // namespace kestrel
