#include "window_logic/problem_rows.hpp"

#include "document/unit_lookup.hpp"
#include "window_logic/section_units.hpp"

#include <variant>

namespace kestrel {
namespace {

std::string concerns_of(const Finding& finding) {
    std::string concerns;
    if (finding.difficulty)
        concerns = difficulty_name(*finding.difficulty);
    if (finding.unit_number)
        concerns += (concerns.empty() ? "Unit " : " unit ") + std::to_string(*finding.unit_number);
    if (std::holds_alternative<MapSettingField>(finding.field))
        concerns = "Map settings";
    const std::string_view field = field_name(finding.field);
    if (!field.empty())
        concerns += (concerns.empty() ? "" : ", ") + std::string(field);
    return concerns;
}

} // namespace

ProblemRow problem_row(const Finding& finding) {
    return {finding.severity == Severity::error ? "Error" : "Warning", std::to_string(finding.line),
            concerns_of(finding), finding.text};
}

std::optional<ProblemTarget> problem_target(const MissionDocument& document,
                                            const Finding& finding) {
    const int header_line = finding.unit_header_line;
    if (header_line < 1 || header_line > document.line_count())
        return std::nullopt;
    const auto number = header_number(document.line(header_line), unit_header_prefix);
    const auto difficulty = section_of(document, header_line);
    if (!number || !difficulty)
        return std::nullopt;
    ProblemTarget target{{Editor::units, header_line, std::string(*number), *difficulty},
                         std::nullopt};
    if (const auto* field = std::get_if<UnitField>(&finding.field))
        target.field = *field;
    return target;
}

} // namespace kestrel
