#include "window_logic/section_units.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"
#include "document/unit_lookup.hpp"
#include "window_logic/unit_fields.hpp"

#include <algorithm>
#include <array>

namespace kestrel {
namespace {

constexpr std::array<std::string_view, 3> difficulties{"Easy", "Medium", "Hard"};

std::string value_at(const MissionDocument& document, int header_line, UnitField field) {
    const auto line = unit_line_of(document, header_line, field);
    return line ? read_value(document.line(*line)) : std::string{};
}

std::string difficulty_searched(std::string_view difficulty_text) {
    const std::string header = schema_header_for(difficulty_text);
    for (const std::string_view difficulty : difficulties)
        if (schema_header_for(difficulty) == header)
            return std::string(difficulty);
    return "Hard";
}

} // namespace

std::vector<SectionUnit> section_units(const MissionDocument& document,
                                       std::string_view difficulty_text) {
    std::vector<SectionUnit> units;
    const ScanResult section = scan(document, schema_header_for(difficulty_text), 1);
    if (!section.found)
        return units;
    for (int index = section.index + 1; index <= document.line_count(); ++index) {
        const std::string_view line = document.line(index);
        if (header_number(line, schema_header_prefix))
            break;
        const auto number = header_number(line, unit_header_prefix);
        if (!number)
            continue;
        units.push_back(
            {.header_line = index,
             .number = std::string(*number),
             .type = value_at(document, index, UnitField::unit_type),
             .x_position = value_at(document, index, UnitField::x_position),
             .y_position = value_at(document, index, UnitField::y_position),
             .owner = value_at(document, index, UnitField::owner),
             .health = value_at(document, index, UnitField::health),
             .has_position = unit_line_of(document, index, UnitField::y_position).has_value()});
    }
    return units;
}

std::optional<std::string> section_of(const MissionDocument& document, int line) {
    for (int index = std::min(line, document.line_count()); index >= 1; --index) {
        const auto schema = header_number(document.line(index), schema_header_prefix);
        if (!schema)
            continue;
        const auto found = std::find_if(
            difficulties.begin(), difficulties.end(), [&](std::string_view difficulty) {
                return schema_header_for(difficulty) ==
                       std::string(schema_header_prefix) + std::string(*schema) + "]";
            });
        return found != difficulties.end() ? std::string(*found) : "Schema " + std::string(*schema);
    }
    return std::nullopt;
}

std::optional<std::string> shown_unit_note(const MissionDocument& document,
                                           std::string_view difficulty_text,
                                           std::string_view unit_number_text, int header_line) {
    const std::string searched = difficulty_searched(difficulty_text);
    const std::optional<std::string> section = section_of(document, header_line);
    const bool one_of_the_three =
        std::find(difficulties.begin(), difficulties.end(), difficulty_text) != difficulties.end();
    if (one_of_the_three && section == searched)
        return std::nullopt;
    const std::string unit =
        "unit " + decimal_text(numeric_value(unit_number_text), Precision::double_precision);
    std::string note = "Shown: " + unit + " of the " + section.value_or("?") + " units";
    if (section != searched &&
        find_unit(document, difficulty_text, unit_number_text) == header_line)
        note += " (the " + searched + " units have no " + unit + ")";
    if (!one_of_the_three)
        note += " (\"" + std::string(difficulty_text) + "\" is read as " + searched + ")";
    return note + ".";
}

std::optional<EditorPlace> place_after_lines_moved(const MissionDocument& document,
                                                   const EditorPlace& shown,
                                                   std::string_view chosen_difficulty) {
    if (const auto found = find_unit(document, shown.difficulty, shown.unit_number))
        return EditorPlace{Editor::units, *found, shown.unit_number, shown.difficulty};
    const std::vector<SectionUnit> units = section_units(document, chosen_difficulty);
    if (units.empty())
        return std::nullopt;
    return EditorPlace{Editor::units, units.front().header_line, units.front().number,
                       std::string(chosen_difficulty)};
}

} // namespace kestrel
