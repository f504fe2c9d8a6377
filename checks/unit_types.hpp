#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrel {

class KnownUnitTypes;

// The unit types learnt from missions and from the user's own list, filled first and then asked.
// Types are compared without regard to the case of their ASCII letters: the game's missions write
// them in capitals, and a user's list or typing need not. Names are a mission's 8-bit bytes.
class UnitTypeCatalogue {
  public:
    // A mission file whose types are added next; gives its number for add_found.
    std::size_t add_mission(std::filesystem::path file);
    // A type found in the mission that add_mission numbered.
    void add_found(std::string_view type, std::size_t mission);
    // A type of the user's list.
    void add_listed(std::string_view type);

    [[nodiscard]] bool empty() const { return types_.empty(); }
    [[nodiscard]] std::size_t size() const { return types_.size(); }
    [[nodiscard]] const std::vector<std::filesystem::path>& missions() const { return missions_; }

    // Every type, spelled as first found, in byte order: what a field completes from.
    [[nodiscard]] std::vector<std::string> names() const;

    // The types known to the checks of one mission: those of the user's list and of the other
    // missions. A type found only in the mission itself is not known to its own checks, so that
    // a misspelling once saved there is still found. The mission is recognised as the same file
    // on disk, however its path is spelled. The result refers to this catalogue, which must
    // outlive it.
    [[nodiscard]] KnownUnitTypes known_apart_from(const std::filesystem::path& mission) const;
    // Every type, for a mission that was not scanned.
    [[nodiscard]] KnownUnitTypes known() const;

  private:
    friend class KnownUnitTypes;
    static constexpr std::size_t no_mission = static_cast<std::size_t>(-1);

    struct Sources {
        std::string spelling;
        bool listed = false;
        std::size_t missions = 0; // how many missions hold it
        std::size_t first_mission = no_mission;
    };

    Sources& entry(std::string_view type);

    std::unordered_map<std::string, Sources> types_; // by the type in capitals
    std::vector<std::filesystem::path> missions_;
};

// Which types the checks of one mission know, and the known type a misspelling is closest to.
class KnownUnitTypes {
  public:
    KnownUnitTypes() = default;

    [[nodiscard]] bool empty() const { return empty_; }
    [[nodiscard]] bool knows(std::string_view type) const;
    // The known type within two letters (inserted, removed or changed) of type, spelled as found,
    // the nearest first and then the first in byte order; nothing when none is that near.
    [[nodiscard]] std::optional<std::string> nearest(std::string_view type) const;

  private:
    friend class UnitTypeCatalogue;
    KnownUnitTypes(const UnitTypeCatalogue* catalogue, std::size_t apart_from);

    [[nodiscard]] bool counts(const UnitTypeCatalogue::Sources& sources) const;

    const UnitTypeCatalogue* catalogue_ = nullptr;
    std::size_t apart_from_ = UnitTypeCatalogue::no_mission;
    bool empty_ = true;
};

// The type in capitals, as the catalogue compares types: ASCII letters only.
[[nodiscard]] std::string type_key(std::string_view type);

} // namespace kestrel
