#include "compare/line_diff.hpp"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kestrel {
namespace {

struct LineKey {
    std::string_view text;
    LineEnd end;

    bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& key) const {
        return std::hash<std::string_view>{}(key.text) ^ static_cast<std::size_t>(key.end);
    }
};

// A line of one sequence matched with an equal line of the other.
struct Match {
    int old_line;
    int new_line;
};

// The lines of old_lines[begin, old_end) and new_lines[begin, new_end) matched by a shortest
// edit, in order. A line with no equal in the other part cannot be matched: those are left out
// before the search, which then only has to order the lines both hold.
void add_matches(const std::vector<LineId>& old_lines, const std::vector<LineId>& new_lines,
                 int begin, int old_end, int new_end, std::vector<Match>& matches) {
    const auto shared = [](const std::vector<LineId>& lines, int from, int to,
                           const std::vector<LineId>& other, int other_from, int other_to,
                           std::vector<LineId>& kept, std::vector<int>& kept_at) {
        const std::unordered_set<LineId> in_other(other.begin() + other_from,
                                                  other.begin() + other_to);
        for (int at = from; at < to; ++at) {
            if (in_other.contains(lines[static_cast<std::size_t>(at)])) {
                kept.push_back(lines[static_cast<std::size_t>(at)]);
                kept_at.push_back(at);
            }
        }
    };
    std::vector<LineId> old_kept;
    std::vector<LineId> new_kept;
    std::vector<int> old_at;
    std::vector<int> new_at;
    shared(old_lines, begin, old_end, new_lines, begin, new_end, old_kept, old_at);
    shared(new_lines, begin, new_end, old_lines, begin, old_end, new_kept, new_at);
    if (old_kept.empty())
        return;
    dtl::Diff<LineId> diff(old_kept, new_kept);
    diff.compose();
    std::size_t old_index = 0;
    std::size_t new_index = 0;
    for (const auto& step : diff.getSes().getSequence()) {
        if (step.second.type == dtl::SES_COMMON)
            matches.push_back({old_at[old_index++], new_at[new_index++]});
        else if (step.second.type == dtl::SES_DELETE)
            ++old_index;
        else
            ++new_index;
    }
}

} // namespace

std::vector<std::vector<LineId>> line_ids(const std::vector<const MissionDocument*>& tables,
                                          LineEnds ends) {
    std::unordered_map<LineKey, LineId, LineKeyHash> numbers;
    std::vector<std::vector<LineId>> ids;
    for (const MissionDocument* table : tables) {
        std::vector<LineId>& table_ids = ids.emplace_back();
        table_ids.reserve(static_cast<std::size_t>(table->line_count()));
        for (int index = 1; index <= table->line_count(); ++index) {
            const LineKey key{table->line(index),
                              ends == LineEnds::compared ? table->line_end(index) : LineEnd::none};
            const auto number = static_cast<LineId>(numbers.size());
            table_ids.push_back(numbers.try_emplace(key, number).first->second);
        }
    }
    return ids;
}

std::vector<LineHunk> line_hunks(const std::vector<LineId>& old_lines,
                                 const std::vector<LineId>& new_lines) {
    const int old_size = static_cast<int>(old_lines.size());
    const int new_size = static_cast<int>(new_lines.size());
    // The lines the two share at their start and end are matched as they stand: the search then
    // covers only the part between, which for a few edits of a long mission is small.
    int head = 0;
    while (head < old_size && head < new_size &&
           old_lines[static_cast<std::size_t>(head)] == new_lines[static_cast<std::size_t>(head)])
        ++head;
    int tail = 0;
    while (tail < old_size - head && tail < new_size - head &&
           old_lines[static_cast<std::size_t>(old_size - 1 - tail)] ==
               new_lines[static_cast<std::size_t>(new_size - 1 - tail)])
        ++tail;
    std::vector<Match> matches;
    add_matches(old_lines, new_lines, head, old_size - tail, new_size - tail, matches);
    matches.push_back({old_size - tail, new_size - tail});

    std::vector<LineHunk> hunks;
    int old_at = head;
    int new_at = head;
    for (const Match& match : matches) {
        if (match.old_line > old_at || match.new_line > new_at)
            hunks.push_back({old_at, match.old_line - old_at, new_at, match.new_line - new_at});
        old_at = match.old_line + 1;
        new_at = match.new_line + 1;
    }
    return hunks;
}

void slide_hunks(std::vector<LineHunk>& hunks, const std::vector<LineId>& old_lines,
                 const std::vector<LineId>& new_lines, const StartsWell& starts_well) {
    for (std::size_t at = 0; at < hunks.size(); ++at) {
        LineHunk& hunk = hunks[at];
        const bool adds = hunk.old_count == 0;
        if (!adds && hunk.new_count != 0)
            continue;
        const std::vector<LineId>& lines = adds ? new_lines : old_lines;
        const int start = adds ? hunk.new_start : hunk.old_start;
        const int count = adds ? hunk.new_count : hunk.old_count;
        const int lowest = at == 0 ? 0
                                   : (adds ? hunks[at - 1].new_start + hunks[at - 1].new_count
                                           : hunks[at - 1].old_start + hunks[at - 1].old_count);
        const int highest = at + 1 == hunks.size()
                                ? static_cast<int>(lines.size())
                                : (adds ? hunks[at + 1].new_start : hunks[at + 1].old_start);
        const auto line = [&lines](int index) { return lines[static_cast<std::size_t>(index)]; };
        int up = 0;
        while (start - up - 1 >= lowest && line(start - up - 1) == line(start + count - up - 1))
            ++up;
        int down = 0;
        while (start + count + down < highest && line(start + down) == line(start + count + down))
            ++down;
        if (up == 0 && down == 0)
            continue;
        // The nearest place where the lines start well, if any.
        std::optional<int> shift;
        for (int distance = 0; distance <= std::max(up, down) && !shift; ++distance) {
            if (distance <= down && starts_well(adds, start + distance))
                shift = distance;
            else if (distance <= up && starts_well(adds, start - distance))
                shift = -distance;
        }
        if (shift) {
            hunk.old_start += *shift;
            hunk.new_start += *shift;
        }
    }
}

} // namespace kestrel
