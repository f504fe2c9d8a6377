#pragma once

#include "document/mission_document.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::tests {

using Lines = std::vector<std::string>;

// A unit's block as the demo missions write it, thirteen lines: its header, "{", the ten settings
// of type, tag, X, height, Y, owner, health, angle, kills and orders, and "}".
[[nodiscard]] Lines unit_block_lines(std::string_view number, int x = 1000, int y = 2000,
                                     std::string_view owner = "2");

// A section of a difficulty: its header ("[Easy units] [Schema 0]" for schema 0), "{", the body
// and "}".
[[nodiscard]] Lines section_lines(int schema, const Lines& body);

// The parts one after the other.
[[nodiscard]] Lines concatenated(const std::vector<Lines>& parts);

// The lines joined into one table: four lines of mission settings first.
[[nodiscard]] Lines mission_lines(const std::vector<Lines>& parts);

// The lines, each followed by the line end; the last one by none when last_end is false.
[[nodiscard]] std::string joined(const Lines& lines, std::string_view end = "\r\n",
                                 bool last_end = true);

[[nodiscard]] MissionDocument document_of(const Lines& lines, std::string_view end = "\r\n",
                                          bool last_end = true);

// Lines of lines from, count lines.
[[nodiscard]] Lines part_of(const Lines& lines, int from, int count);

} // namespace kestrel::tests
