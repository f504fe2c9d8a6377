#include "unit_samples.hpp"

#include <array>
#include <stdexcept>

namespace kestrel::tests {

Lines unit_block_lines(std::string_view number, int x, int y, std::string_view owner) {
    const std::string tag(number);
    return {"\t[unit" + tag + "]",
            "\t\t{",
            "\t\tType=WALKER;",
            "\t\tTag=T" + tag + ";",
            "\t\tXPos=" + std::to_string(x) + ";",
            "\t\tHeight=0;",
            "\t\tYPos=" + std::to_string(y) + ";",
            "\t\tPlayer=" + std::string(owner) + ";",
            "\t\tHealth=100;",
            "\t\tAngle=90;",
            "\t\tKills=0;",
            "\t\tOrders=Hold;",
            "\t\t}"};
}

Lines section_lines(int schema, const Lines& body) {
    constexpr std::array<const char*, 3> names{"Easy", "Medium", "Hard"};
    const std::string name =
        schema >= 0 && schema < 3 ? names[static_cast<std::size_t>(schema)] : "Other";
    Lines lines{"[" + name + " units] [Schema " + std::to_string(schema) + "]", "{"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("}");
    return lines;
}

Lines concatenated(const std::vector<Lines>& parts) {
    Lines lines;
    for (const Lines& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

Lines mission_lines(const std::vector<Lines>& parts) {
    Lines lines{"[Mission]", "{", "\tTitle=Sample;", "}"};
    for (const Lines& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::string joined(const Lines& lines, std::string_view end, bool last_end) {
    std::string bytes;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        bytes += lines[at];
        if (last_end || at + 1 < lines.size())
            bytes += end;
    }
    return bytes;
}

MissionDocument document_of(const Lines& lines, std::string_view end, bool last_end) {
    auto document = MissionDocument::from_bytes(joined(lines, end, last_end));
    if (!document)
        throw std::length_error("sample mission too long");
    return std::move(*document);
}

Lines part_of(const Lines& lines, int from, int count) {
    const auto start = lines.begin() + (from - 1);
    return Lines(start, start + count);
}

} // namespace kestrel::tests
