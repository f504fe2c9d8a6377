/*
 * Keeps the catalogue of unit types, keyed by their spelling with ASCII letters in capitals, and
 * records for each type whether the user's list holds it, how many missions hold it and which
 * mission held it first. Missions are numbered by add_mission in the order added, and add_found
 * takes those numbers. KnownUnitTypes views the catalogue with at most one mission left out: a
 * type counts when it is listed or held by another mission. knows and nearest look only at counted
 * types, and nearest ranks them by an edit distance that is cut off at a limit.
 */
#include "checks/unit_types.hpp"

#include <algorithm>
#include <system_error>

namespace kestrel {
namespace {

// Letters inserted, removed or changed to make one text the other, counted up to limit + 1.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
    // Lengths that differ by more than limit already need more than limit insertions, so the table
    // is not built.
    const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (apart > limit)
        return limit + 1;
    // One row of the table is enough: after pass i, row[j] is the distance from the first i
    // letters of a to the first j letters of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal keeps the previous row's row[j-1] before that cell is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t row_least = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            row_least = std::min(row_least, row[j]);
        }
        // No later row can go below this row's least value, so once every cell is over limit the
        // result can only be over it too. E.g. "TANK" against "TONK" with limit 1 stays at 1 and
        // returns 1.
        if (row_least > limit)
            return limit + 1;
    }
    return row[b.size()];
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // This is the overload that does not throw. A path that is missing or cannot be queried sets
    // error, and is then taken as a different file.
    const bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

} // namespace

std::string type_key(std::string_view type) {
    std::string key(type);
    // Only a to z are raised. Bytes from 0x80 up, the mission's 8-bit letters, are kept as they
    // are, so their case still matters.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

UnitTypeCatalogue::Sources& UnitTypeCatalogue::entry(std::string_view type) {
    // try_emplace leaves an existing entry alone, so the spelling stays the first one seen: "Tank"
    // added after "TANK" is still spelled "TANK".
    auto [place, added] = types_.try_emplace(type_key(type));
    if (added)
        place->second.spelling = std::string(type);
    return place->second;
}

std::size_t UnitTypeCatalogue::add_mission(std::filesystem::path file) {
    missions_.push_back(std::move(file));
    // The number is the index into missions_, which known_apart_from later matches back to a file.
    return missions_.size() - 1;
}

void UnitTypeCatalogue::add_found(std::string_view type, std::size_t mission) {
    Sources& sources = entry(type);
    // Only the first mission is compared, so a type found again while its first mission is being
    // added is not counted twice.
    if (sources.first_mission == mission)
        return;
    if (sources.first_mission == no_mission)
        sources.first_mission = mission;
    ++sources.missions;
}

void UnitTypeCatalogue::add_listed(std::string_view type) {
    entry(type).listed = true;
}

std::vector<std::string> UnitTypeCatalogue::names() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [key, sources] : types_)
        names.push_back(sources.spelling);
    // The sort is by the bytes of the spelling, not by the key, so "abc" comes after "XYZ".
    std::sort(names.begin(), names.end());
    return names;
}

KnownUnitTypes UnitTypeCatalogue::known_apart_from(const std::filesystem::path& mission) const {
    // The stored paths are compared on disk in turn, and the first match gives the mission to
    // leave out. A mission that is not found leaves nothing out.
    for (std::size_t at = 0; at < missions_.size(); ++at)
        if (same_file(missions_[at], mission))
            return KnownUnitTypes(this, at);
    return known();
}

KnownUnitTypes UnitTypeCatalogue::known() const {
    return KnownUnitTypes(this, no_mission);
}

bool KnownUnitTypes::counts(const UnitTypeCatalogue::Sources& sources) const {
    // A type held by two or more missions is known from any of them. A type held by one mission is
    // known unless that mission is the one left out: found only in mission 3, it is known apart
    // from 2 but not apart from 3.
    return sources.listed || sources.missions > 1 ||
           (sources.missions == 1 && sources.first_mission != apart_from_);
}

// empty_ is worked out once here by passing over every type, so the catalogue is to be filled
// before a view is made.
KnownUnitTypes::KnownUnitTypes(const UnitTypeCatalogue* catalogue, std::size_t apart_from)
    : catalogue_(catalogue), apart_from_(apart_from),
      empty_(std::none_of(catalogue->types_.begin(), catalogue->types_.end(),
                          [this](const auto& entry) { return counts(entry.second); })) {}

bool KnownUnitTypes::knows(std::string_view type) const {
    // A default-made view has no catalogue, so it knows nothing and suggests nothing.
    if (!catalogue_)
        return false;
    const auto found = catalogue_->types_.find(type_key(type));
    return found != catalogue_->types_.end() && counts(found->second);
}

std::optional<std::string> KnownUnitTypes::nearest(std::string_view type) const {
    if (!catalogue_)
        return std::nullopt;
    const std::string key = type_key(type);
    // A name of a few letters is near too many others for a guess to help.
    const std::size_t limit = std::min<std::size_t>(2, key.size() / 3);
    std::optional<std::string> best;
    std::size_t best_distance = limit + 1;
    for (const auto& [known_key, sources] : catalogue_->types_) {
        if (!counts(sources))
            continue;
        const std::size_t distance = edit_distance(key, known_key, limit);
        // On an equal distance the smaller spelling wins, so the result does not depend on the
        // map's order.
        if (distance < best_distance ||
            (distance == best_distance && best && sources.spelling < *best)) {
            best_distance = distance;
            best = sources.spelling;
        }
    }
    return best;
}

} // namespace kestrel
