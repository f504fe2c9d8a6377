// Any bytes as a mission file: load, write back byte for byte, load again.

#include "fuzz_check.hpp"
#include "scratch_missions.hpp"

#include "storage/mission_file.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel::fuzzing {
namespace {

// The lines of a mission file, read one byte at a time: a line ends at a CR, and an LF right after
// it belongs to the line end; an LF ends a line only in a file without CR. The last line needs no
// line end.
std::vector<std::string> lines_of(std::string_view bytes) {
    const char line_break = bytes.find('\r') == std::string_view::npos ? '\n' : '\r';
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != line_break) {
            line.push_back(bytes[at]);
            open = true;
            continue;
        }
        lines.push_back(std::move(line));
        line.clear();
        open = false;
        if (line_break == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
    }
    if (open)
        lines.push_back(std::move(line));
    return lines;
}

void require_table(const MissionDocument& document, const std::vector<std::string>& lines) {
    require(document.line_count() == static_cast<int>(lines.size()), "the line count");
    for (int index = 1; index <= document.line_count(); ++index)
        require(document.line(index) == lines[static_cast<std::size_t>(index - 1)],
                "each line in order from index 1");
    require(document.line(0).empty(), "index 0 stays empty");
    require(document.line(document.line_count() + 1).empty(), "nothing past the line count");
}

} // namespace
} // namespace kestrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using fuzzing::require;
    static const fuzzing::ScratchMissions missions;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = missions.put("Cc01.ota", bytes);
    const std::vector<std::string> lines = fuzzing::lines_of(bytes);

    MissionFile mission;
    const MissionDocument& document = mission.document();
    const Status loaded = mission.load(path);
    if (lines.size() > static_cast<std::size_t>(max_mission_lines)) {
        require(!loaded.ok(), "a file of more than 10000 lines is refused");
        require(loaded.message().find(missions.file("Cc01.ota").string()) != std::string::npos,
                "the refusal names the file");
        require(document.line_count() == 0 && mission.mission_path().empty() &&
                    document.line(1).empty(),
                "a refused file leaves the table as it was");
        return 0;
    }
    require(loaded.ok(), "a file of at most 10000 lines loads");
    fuzzing::require_table(document, lines);

    require(mission.write(path).ok(), "the mission is written back");
    require(missions.read("Cc01.ota") == bytes, "byte for byte, each line with its own line end");
    require(!document.has_unsaved_changes(), "nothing unsaved after the write");

    MissionFile reloaded;
    require(reloaded.load(path).ok(), "the written file loads");
    fuzzing::require_table(reloaded.document(), lines);
    return 0;
}
