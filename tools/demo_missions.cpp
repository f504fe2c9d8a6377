#include "tools/demo_missions.hpp"

#include "storage/file_io.hpp"
#include "storage/path_text.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

namespace kestrel {
namespace {

// A small generator whose sequence is fixed by its seed on every platform, unlike the standard
// library's distributions.
class DemoRandom {
  public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    int between(int lowest, int highest) {
        return lowest + static_cast<int>(next() % static_cast<std::uint64_t>(highest - lowest + 1));
    }

    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& choices) {
        return choices[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

  private:
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

constexpr std::array<std::string_view, 8> planets = {"Dust",   "Glacier", "Basalt", "Marsh",
                                                     "Quartz", "Ember",   "Tundra", "Orchard"};
constexpr std::array<std::string_view, 6> objectives = {
    "Hold the ridge until the convoy arrives", "Clear the valley of hostile patrols",
    "Escort the surveyors to the north rim",   "Take the relay tower intact",
    "Survive three waves from the east",       "Find and recover the lost drone"};
// Short enough to show whole in the unit type field.
constexpr std::array<std::string_view, 10> unit_types = {"WALKER",   "HOPPER", "SKIMMER", "BEACON",
                                                         "CRAWLER",  "GLIDER", "HAULER",  "SPARKER",
                                                         "BURROWER", "LIFTER"};
constexpr std::array<std::string_view, 3> difficulty_names = {"Easy", "Medium", "Hard"};
constexpr std::array<std::string_view, 4> orders = {"Hold", "Patrol", "Guard", "Roam"};

std::string two_digits(int number) {
    return std::string(1, static_cast<char>('0' + number / 10)) +
           static_cast<char>('0' + number % 10);
}

std::string setting(std::string_view indent, std::string_view key, std::string_view value) {
    return std::string(indent) + std::string(key) + "=" + std::string(value) + ";";
}

std::string setting(std::string_view indent, std::string_view key, int value) {
    return setting(indent, key, std::to_string(value));
}

std::string height_text(DemoRandom& random) {
    const int half_steps = random.between(0, 3) == 0 ? random.between(1, 120) : 0;
    return std::to_string(half_steps / 2) + (half_steps % 2 ? ".5" : "");
}

// One unit block: its values stand at fixed offsets below the header line.
void add_unit(std::vector<std::string>& lines, DemoRandom& random, int unit_number,
              std::string_view section_letter, bool commander) {
    const bool players_own = commander || random.between(0, 2) == 0;
    lines.push_back("\t[unit" + std::to_string(unit_number) + "]");
    lines.push_back("\t\t{");
    lines.push_back(setting("\t\t", "Type", random.pick(unit_types)));
    lines.push_back(
        setting("\t\t", "Tag", std::string(section_letter) + std::to_string(unit_number)));
    lines.push_back(setting("\t\t", "XPos", random.between(12, 525) * 10));
    lines.push_back(setting("\t\t", "Height", height_text(random)));
    lines.push_back(setting("\t\t", "YPos", random.between(12, 450) * 10));
    lines.push_back(setting("\t\t", "Player", players_own ? 1 : random.between(2, 4)));
    lines.push_back(
        setting("\t\t", "Health", random.between(0, 2) == 0 ? random.between(25, 99) : 100));
    lines.push_back(setting("\t\t", "Angle", random.between(0, 23) * 15));
    lines.push_back(
        setting("\t\t", "Kills", random.between(0, 3) == 0 ? random.between(1, 14) : 0));
    lines.push_back(setting("\t\t", "Orders", random.pick(orders)));
    lines.push_back("\t\t}");
}

std::vector<std::string> mission_lines(Side side, int number) {
    const std::string side_name = side == Side::Core ? "Core" : "Arm";
    DemoRandom random(0x4B45535452454CULL + static_cast<std::uint64_t>(number) * 7919U +
                      (side == Side::Core ? 0U : 104729U));
    std::vector<std::string> lines;

    lines.push_back("[Mission]");
    lines.push_back("{");
    lines.push_back(setting("\t", "Title", side_name + " demo mission " + two_digits(number)));
    lines.push_back(setting("\t", "Origin", "Made up by the Kestrel demo generator"));
    lines.push_back(setting("\t", "Planet", random.pick(planets))); // line 5
    lines.push_back(setting("\t", "Objective", random.pick(objectives)));
    lines.push_back(setting("\t", "StartEnergy", random.between(5, 30) * 100));
    lines.push_back(setting("\t", "StartMetal", random.between(3, 20) * 100));
    lines.push_back(setting("\t", "UnitLimit", random.between(10, 25) * 10));
    lines.push_back(setting("\t", "SightRule", random.between(0, 2))); // line 10
    lines.push_back(setting("\t", "MappingRule", random.between(0, 1)));
    lines.push_back(setting("\t", "TidalStrength", random.between(0, 40)));
    lines.push_back(setting("\t", "SunStrength", random.between(5, 30)));
    lines.push_back(setting("\t", "DayLength", random.between(4, 12) * 60));
    lines.push_back(setting("\t", "Weather", random.between(0, 1) ? "Clear" : "Haze"));
    lines.push_back(setting("\t", "Track", random.between(1, 9)));
    const int wind_min = random.between(0, 10) * 100;
    lines.push_back(setting("\t", "WindMin", wind_min)); // line 17
    lines.push_back(setting("\t", "WindMax", wind_min + random.between(5, 40) * 100));
    lines.push_back(setting("\t", "Gravity", random.between(80, 140)));
    lines.push_back(setting("\t", "Fog", random.between(0, 1)));
    lines.push_back(setting("\t", "TimeLimit", 0));
    lines.push_back(setting("\t", "Reinforcements", random.between(0, 4)));
    lines.push_back(setting("\t", "Levels", 3));
    lines.push_back(setting("\t", "WinWhenEnemiesGone", random.between(0, 3) == 0 ? 0 : 1));
    lines.push_back(setting("\t", "LoseWhenCommanderGone", random.between(0, 3) == 0 ? 0 : 1));
    lines.push_back("}");

    const int first_unit = number % 2;
    for (std::size_t level = 0; level < difficulty_names.size(); ++level) {
        lines.push_back("[" + std::string(difficulty_names[level]) + " units] [Schema " +
                        std::to_string(level) + "]");
        lines.push_back("{");
        const int unit_count = random.between(3, 5) + static_cast<int>(level);
        lines.push_back(setting("\t", "UnitCount", unit_count));
        const std::string section_letter(1, difficulty_names[level][0]);
        for (int unit = 0; unit < unit_count; ++unit)
            add_unit(lines, random, first_unit + unit, section_letter, unit == 0);
        lines.push_back("}");
    }
    return lines;
}

} // namespace

std::string demo_mission(Side side, int number) {
    std::string bytes;
    for (const std::string& line : mission_lines(side, number))
        bytes += line + "\r\n";
    return bytes;
}

std::string demo_mission_file_name(Side side, int number) {
    return (side == Side::Core ? "Cc" : "Ac") + two_digits(number) + ".ota";
}

Status write_demo_missions(const std::filesystem::path& folder, int& written) {
    written = 0;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Status::failure("Could not create the folder \"" + path_text(folder) +
                               "\": " + error.message() + ".");
    for (const Side side : {Side::Core, Side::Arm}) {
        for (int number = 1; number <= demo_mission_count; ++number) {
            const std::filesystem::path file = folder / demo_mission_file_name(side, number);
            if (std::filesystem::exists(file, error))
                continue;
            if (Status status = replace_file(file, demo_mission(side, number)); !status.ok())
                return status;
            ++written;
        }
    }
    return Status::success();
}

} // namespace kestrel
