#include "compare/mission_comparison.hpp"

#include "compare/line_diff.hpp"
#include "compare/mission_outline.hpp"
#include "document/unit_lookup.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

namespace kestrel {
namespace {

std::optional<ComparedLine> line_of(const MissionDocument& table, int index) {
    if (index < 1 || index > table.line_count())
        return std::nullopt;
    return ComparedLine{std::string(table.line(index)), table.line_end(index)};
}

// Unit numbers in the order of their values: "9" before "10", "04" beside "4".
bool number_before(std::string_view left, std::string_view right) {
    const auto significant = [](std::string_view digits) {
        const auto first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    const std::string_view a = significant(left);
    const std::string_view b = significant(right);
    return std::tuple(a.size(), a, left.size()) < std::tuple(b.size(), b, right.size());
}

bool unit_before(const UnitKey& left, const UnitKey& right) {
    if (left.schema != right.schema)
        return number_before(left.schema, right.schema);
    if (left.schema_occurrence != right.schema_occurrence)
        return left.schema_occurrence < right.schema_occurrence;
    if (left.number != right.number)
        return number_before(left.number, right.number);
    return left.occurrence < right.occurrence;
}

// What each line of a table is to the comparison: covered by a setting or unit entry, or in the
// block of a unit that line entries name.
struct LineRoles {
    std::vector<bool> covered;
    std::vector<const OutlinedUnit*> block_of;

    explicit LineRoles(const MissionDocument& table)
        : covered(static_cast<std::size_t>(table.line_count()) + 1, false),
          block_of(covered.size(), nullptr) {
        for (const MapSettingPlace& place : map_setting_places)
            if (place.line < static_cast<int>(covered.size()))
                covered[static_cast<std::size_t>(place.line)] = true;
    }

    void cover(int first, int last) {
        for (int line = std::max(first, 1); line <= last && line < static_cast<int>(covered.size());
             ++line)
            covered[static_cast<std::size_t>(line)] = true;
    }

    void mark_block(const OutlinedUnit& unit) {
        for (int line = unit.header_line; line <= unit.last_line; ++line)
            block_of[static_cast<std::size_t>(line)] = &unit;
    }
};

class Comparison {
  public:
    Comparison(const MissionDocument& old_mission, const MissionDocument& new_mission)
        : old_(old_mission), new_(new_mission), old_units_(outline_units(old_mission)),
          new_units_(outline_units(new_mission)), old_roles_(old_mission), new_roles_(new_mission) {
    }

    std::vector<MissionDifference> changes() && {
        compare_settings();
        compare_units();
        compare_other_lines();
        return std::move(changes_);
    }

  private:
    void compare_settings() {
        for (const MapSettingPlace& place : map_setting_places) {
            MissionDifference change =
                change_of_lines(ChangeKind::setting_changed, place.line, place.line);
            if (change.before == change.after)
                continue;
            change.setting = place.name;
            changes_.push_back(std::move(change));
        }
    }

    // The lines old_line of the old mission and new_line of the new one; a line a mission lacks
    // (0, or past its line count) is none.
    [[nodiscard]] MissionDifference change_of_lines(ChangeKind kind, int old_line,
                                                    int new_line) const {
        MissionDifference change;
        change.kind = kind;
        change.before = line_of(old_, old_line);
        change.after = line_of(new_, new_line);
        change.old_line = change.before ? old_line : 0;
        change.new_line = change.after ? new_line : 0;
        return change;
    }

    static ChangedUnit changed_unit(const UnitKey& key) {
        ChangedUnit unit;
        unit.difficulty = difficulty_of_schema(key.schema);
        unit.number = key.number;
        return unit;
    }

    void compare_units() {
        std::map<UnitKey, std::pair<const OutlinedUnit*, const OutlinedUnit*>,
                 decltype(&unit_before)>
            units(&unit_before);
        for (const OutlinedUnit& unit : old_units_) {
            units[unit.key].first = &unit;
            old_roles_.mark_block(unit);
        }
        for (const OutlinedUnit& unit : new_units_) {
            units[unit.key].second = &unit;
            new_roles_.mark_block(unit);
        }
        for (const auto& [key, pair] : units) {
            const auto [old_unit, new_unit] = pair;
            if (old_unit && new_unit)
                compare_unit(key, *old_unit, *new_unit);
            else if (new_unit)
                add_whole_unit(ChangeKind::unit_added, key, *new_unit, new_, new_roles_);
            else
                add_whole_unit(ChangeKind::unit_removed, key, *old_unit, old_, old_roles_);
        }
    }

    void add_whole_unit(ChangeKind kind, const UnitKey& key, const OutlinedUnit& unit,
                        const MissionDocument& table, LineRoles& roles) {
        roles.cover(unit.header_line, unit.last_line);
        ChangedUnit changed = changed_unit(key);
        MissionDifference change;
        change.kind = kind;
        auto type = line_of(table, unit.header_line + line_offset_of(UnitField::unit_type));
        if (kind == ChangeKind::unit_added) {
            changed.new_header_line = unit.header_line;
            change.new_line = unit.header_line;
            change.after = std::move(type);
        } else {
            changed.old_header_line = unit.header_line;
            change.old_line = unit.header_line;
            change.before = std::move(type);
        }
        change.unit = std::move(changed);
        changes_.push_back(std::move(change));
    }

    // The lines the editor reads of a unit, header and values, as far as its block goes on each
    // side: a line of the next unit's block is that unit's.
    void compare_unit(const UnitKey& key, const OutlinedUnit& old_unit,
                      const OutlinedUnit& new_unit) {
        const int old_last = std::min(old_unit.header_line + last_unit_offset, old_unit.last_line);
        const int new_last = std::min(new_unit.header_line + last_unit_offset, new_unit.last_line);
        old_roles_.cover(old_unit.header_line, old_last);
        new_roles_.cover(new_unit.header_line, new_last);
        ChangedUnit unit = changed_unit(key);
        unit.old_header_line = old_unit.header_line;
        unit.new_header_line = new_unit.header_line;
        for (int offset = 0; offset <= last_unit_offset; ++offset) {
            const int old_line = old_unit.header_line + offset;
            const int new_line = new_unit.header_line + offset;
            MissionDifference change =
                change_of_lines(ChangeKind::unit_line_changed, old_line <= old_last ? old_line : 0,
                                new_line <= new_last ? new_line : 0);
            if (change.before == change.after)
                continue;
            change.unit = unit;
            change.offset = offset;
            for (const UnitValuePlace& place : unit_value_places)
                if (place.offset == offset)
                    change.field = place.field;
            changes_.push_back(std::move(change));
        }
    }

    // The unit whose block holds the line, for a line entry; its header lines as the entry's
    // tables have them.
    std::optional<ChangedUnit> unit_holding(int old_line, int new_line) const {
        const OutlinedUnit* old_unit =
            old_line ? old_roles_.block_of[static_cast<std::size_t>(old_line)] : nullptr;
        const OutlinedUnit* new_unit =
            new_line ? new_roles_.block_of[static_cast<std::size_t>(new_line)] : nullptr;
        const OutlinedUnit* named = new_unit ? new_unit : old_unit;
        if (!named)
            return std::nullopt;
        ChangedUnit unit = changed_unit(named->key);
        if (new_unit && new_unit->key == named->key)
            unit.new_header_line = new_unit->header_line;
        if (old_unit && old_unit->key == named->key)
            unit.old_header_line = old_unit->header_line;
        return unit;
    }

    void add_line(ChangeKind kind, int old_line, int new_line) {
        MissionDifference change = change_of_lines(kind, old_line, new_line);
        change.unit = unit_holding(old_line, new_line);
        changes_.push_back(std::move(change));
    }

    // Lines that the setting and unit entries do not already show, found by a line diff: within
    // a hunk, the old and new lines are paired in order, and those left over are removed or
    // added.
    void compare_other_lines() {
        const auto ids = line_ids({&old_, &new_}, LineEnds::compared);
        std::vector<LineHunk> hunks = line_hunks(ids[0], ids[1]);
        // A unit's block added or removed is shown as such, not as the end of the block before
        // it and the most of its own.
        slide_hunks(hunks, ids[0], ids[1], [this](bool added, int line) {
            const std::string_view text = (added ? new_ : old_).line(line + 1);
            return header_number(text, unit_header_prefix) ||
                   header_number(text, schema_header_prefix);
        });
        for (const LineHunk& hunk : hunks) {
            const int paired = std::min(hunk.old_count, hunk.new_count);
            for (int at = 0; at < std::max(hunk.old_count, hunk.new_count); ++at) {
                const int old_line = at < hunk.old_count ? hunk.old_start + at + 1 : 0;
                const int new_line = at < hunk.new_count ? hunk.new_start + at + 1 : 0;
                const bool old_shown =
                    old_line == 0 || old_roles_.covered[static_cast<std::size_t>(old_line)];
                const bool new_shown =
                    new_line == 0 || new_roles_.covered[static_cast<std::size_t>(new_line)];
                if (at < paired && !old_shown && !new_shown) {
                    add_line(ChangeKind::line_changed, old_line, new_line);
                    continue;
                }
                if (!old_shown)
                    add_line(ChangeKind::line_removed, old_line, 0);
                if (!new_shown)
                    add_line(ChangeKind::line_added, 0, new_line);
            }
        }
    }

    const MissionDocument& old_;
    const MissionDocument& new_;
    std::vector<OutlinedUnit> old_units_;
    std::vector<OutlinedUnit> new_units_;
    LineRoles old_roles_;
    LineRoles new_roles_;
    std::vector<MissionDifference> changes_;
};

} // namespace

std::vector<MissionDifference> compare_missions(const MissionDocument& old_mission,
                                                const MissionDocument& new_mission) {
    return Comparison(old_mission, new_mission).changes();
}

} // namespace kestrel
