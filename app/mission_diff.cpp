/*
 * Loads both missions, compares the first's document with the second's, and prints each
 * difference's description on a line of its own.
 */
#include "app/mission_diff.hpp"

#include "compare/change_text.hpp"
#include "compare/mission_comparison.hpp"
#include "storage/mission_file.hpp"

namespace kestrel {

int print_mission_diff(const std::filesystem::path& first, const std::filesystem::path& second,
                       std::ostream& out, std::ostream& errors) {
    MissionFile old_mission;
    MissionFile new_mission;
    // Old is loaded before new; the first that fails returns 2 before anything is printed, so a
    // failing first file leaves the second unread.
    for (const auto& [mission, file] : {std::pair{&old_mission, &first}, {&new_mission, &second}}) {
        const Status read = mission->load_file(*file);
        if (!read.ok()) {
            errors << read.message() << '\n';
            return 2;
        }
    }
    const std::vector<MissionDifference> changes =
        compare_missions(old_mission.document(), new_mission.document());
    for (const MissionDifference& change : changes)
        out << describe(change) << '\n';
    return changes.empty() ? 0 : 1;
}

} // namespace kestrel
