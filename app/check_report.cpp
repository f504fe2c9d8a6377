/*
 * Turns check results into text: either one compiler-style line per finding or a single JSON
 * document built by hand from strings. json_report assembles the header, the unit-type summary,
 * the notes and one object per file, with file_json and finding_json building the nested objects.
 * Every piece of text goes through json_string, which escapes it. With the help of utf8_length it
 * also replaces each byte that does not start a well-formed UTF-8 character with U+FFFD, so the
 * output stays valid JSON.
 */
#include "app/check_report.hpp"

#include "storage/path_text.hpp"

#include <array>

namespace kestrel {
namespace {

// The length of the UTF-8 character at the start of text; 0 when it is not one.
std::size_t utf8_length(std::string_view text) {
    // The caller must pass non-empty text. Lead bytes 0x80 to 0xc1 are continuation bytes or
    // overlong two-byte leads, and leads from 0xf5 upward would exceed U+10FFFF, so both give 0.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    // A sequence cut short by the end of the text, or one whose following bytes are not 10xxxxxx
    // continuation bytes, is rejected as a whole.
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t at = 1; at < length; ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80)
            return 0;
    // The remaining invalid forms each depend only on the lead and the first continuation byte, so
    // the second byte is all that needs reading.
    const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
    // Overlong forms, surrogates and characters past U+10FFFF.
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

std::string optional_number(const std::optional<long long>& number) {
    return number ? std::to_string(*number) : "null";
}

std::string optional_path(const std::filesystem::path& path) {
    return path.empty() ? "null" : json_string(path_text(path));
}

// Each element on a line of its own.
std::string json_list(const std::vector<std::string>& elements) {
    std::string out = "[";
    for (std::size_t at = 0; at < elements.size(); ++at)
        out += (at ? ",\n" : "\n") + elements[at];
    return out + "]";
}

std::string finding_json(const Finding& finding) {
    const std::string_view field = field_name(finding.field);
    return "{\"line\":" + std::to_string(finding.line) +
           ",\"severity\":" + json_string(severity_name(finding.severity)) +
           ",\"rule\":" + json_string(rule_name(finding.rule)) + ",\"difficulty\":" +
           (finding.difficulty ? json_string(difficulty_name(*finding.difficulty)) : "null") +
           ",\"unit\":" + optional_number(finding.unit_number) + ",\"unit_line\":" +
           (finding.unit_header_line ? std::to_string(finding.unit_header_line) : "null") +
           ",\"field\":" + (field.empty() ? "null" : json_string(field)) +
           ",\"message\":" + json_string(finding.text) + "}";
}

std::string file_json(const CheckedFile& checked) {
    std::string out = "{\"file\":" + json_string(path_text(checked.file));
    // An unreadable file has an error member and no findings member, so readers must test readable
    // first.
    if (!checked.readable)
        return out + ",\"readable\":false,\"error\":" + json_string(checked.failure) + "}";
    std::vector<std::string> findings;
    for (const Finding& finding : checked.findings)
        findings.push_back(finding_json(finding));
    return out + ",\"readable\":true,\"findings\":" + json_list(findings) + "}";
}

} // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const char c = text[0];
        // Each rejected byte is replaced on its own. A cut-off three-byte sequence E2 82 at the
        // end becomes two U+FFFD escapes, because 82 is retried as a lead and rejected again.
        if (length == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
            out += "\\u00";
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out + "\"";
}

std::string finding_line(const std::filesystem::path& file, const Finding& finding) {
    return path_text(file) + ":" + std::to_string(finding.line) + ": " +
           std::string(severity_name(finding.severity)) + ": " + finding.text;
}

std::string json_report(const std::vector<CheckedFile>& files, const UnitTypeSummary& unit_types,
                        const std::vector<std::string>& notes) {
    std::vector<std::string> note_texts;
    for (const std::string& note : notes)
        note_texts.push_back(json_string(note));
    std::vector<std::string> file_texts;
    for (const CheckedFile& file : files)
        file_texts.push_back(file_json(file));
    return "{\"format\":\"kestrel-check\",\"version\":1,\n\"unit_types\":{\"checked\":" +
           std::string(unit_types.known ? "true" : "false") +
           ",\"known\":" + std::to_string(unit_types.known) +
           ",\"mission_folder\":" + optional_path(unit_types.mission_folder) +
           ",\"user_list\":" + optional_path(unit_types.user_list) +
           "},\n\"notes\":" + json_list(note_texts) + ",\n\"files\":" + json_list(file_texts) +
           "}\n";
}

} // namespace kestrel
