#pragma once

#include "document/mission_document.hpp"
#include "document/unit_blocks.hpp"
#include "document/unit_sections.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

using BlockLines = std::vector<std::string>;

// A change refused for the reason given.
[[nodiscard]] UnitsChange refused_change(std::string refusal);

// The difficulty's section when its units may be changed; otherwise why not, after `not_done`
// ("Nothing was duplicated.").
struct ChangeableSection {
    std::optional<UnitSection> section;
    std::string refusal;
};
[[nodiscard]] ChangeableSection changeable_section(const MissionDocument& document,
                                                   std::string_view difficulty_text,
                                                   std::string_view not_done);

// The section's blocks whose header lines are given, in file order, each once; nothing, with why
// in refusal, when one is not a unit of the section or none is given.
[[nodiscard]] std::vector<const UnitBlock*> chosen_blocks(const UnitSection& section,
                                                          const std::vector<int>& header_lines,
                                                          std::string_view not_done,
                                                          std::string& refusal);

// The lines of the block, without their line ends.
[[nodiscard]] BlockLines lines_of(const MissionDocument& document, const UnitBlock& block);

// The header line numbering its unit `number` instead.
[[nodiscard]] std::string renumbered(std::string_view header_line, long long number);

// Where a block's lines differ in shape from the model block's: the offset of the first line
// whose key differs, blanks, tabs and case aside; nothing when they agree. Both hold at least the
// lines the editor reads.
[[nodiscard]] std::optional<int> shape_difference(const BlockLines& block, const BlockLines& model);

// The blocks added after the section's last unit, numbered on from it, and its count kept right.
// The section is regular and holds units.
[[nodiscard]] UnitsChange appended_blocks(const MissionDocument& document,
                                          const UnitSection& section,
                                          std::vector<BlockLines> blocks,
                                          std::string_view not_done);

} // namespace kestrel
