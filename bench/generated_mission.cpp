#include "generated_mission.hpp"

#include "document/line_codec.hpp"

namespace kestrel {
namespace {

// A mission's bytes made line by line, CR LF after each: thirty map settings first, and lines
// of comment at the end up to the most lines the editor holds.
class MissionLines {
  public:
    MissionLines() {
        for (int index = 1; index <= 30; ++index)
            add("\tsetting" + std::to_string(index) + "=" + std::to_string(index * 7) + ";");
    }

    void add(const std::string& line) {
        bytes_ += line + "\r\n";
        ++count_;
    }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] std::string filled_up() && {
        while (count_ < max_mission_lines)
            add("\t// end");
        return std::move(bytes_);
    }
    [[nodiscard]] std::string bytes() && { return std::move(bytes_); }

  private:
    std::string bytes_;
    int count_ = 0;
};

} // namespace

std::string generated_mission() {
    MissionLines mission;
    const auto add = [&mission](const std::string& line) { mission.add(line); };
    for (int section = 0; section < 3; ++section) {
        add("\t[Schema " + std::to_string(section) + "]");
        for (int unit = 0; mission.count() + 13 <= max_mission_lines * (section + 1) / 3; ++unit) {
            add("\t\t[unit" + std::to_string(unit) + "]");
            add("\t\t\t\t\t{");
            add("\t\t\t\t\tUnitName=" + std::string(unit % 2 ? "ARMCOMMANDER" : "CORKROGOTH") +
                ";");
            add("\t\t\t\t\tIdent=unit" + std::to_string(unit) + "_placed_by_the_mission_script;");
            add("\t\t\t\t\tXPos=" + std::to_string(100 + unit * 13 % 5000) + ";");
            add("\t\t\t\t\tYPos=42.5000;");
            add("\t\t\t\t\tZPos=" + std::to_string(200 + unit * 7 % 4000) + ";");
            add("\t\t\t\t\tPlayer=" + std::to_string(1 + unit % 3) + ";");
            add("\t\t\t\t\tHealthPercentage=100;");
            add("\t\t\t\t\tAngle=" + std::to_string(unit * 30 % 360) + ";");
            add("\t\t\t\t\tKills=0;");
            add("\t\t\t\t\tInitialMission=m" + std::to_string(unit) +
                ",patrol,guard,attack_the_northern_base;");
            add("\t\t\t\t\t}");
        }
    }
    return std::move(mission).filled_up();
}

std::string crowded_mission(int units) {
    MissionLines mission;
    const auto add = [&mission](const std::string& line) { mission.add(line); };
    add("\t[Schema 0]");
    for (int unit = 0; unit < units; ++unit) {
        add("\t\tYPos=" + std::to_string(unit * 37 % 4800) + ";[unit" + std::to_string(unit) + "]");
        add("\t\tXPos=" + std::to_string(unit * 53 % 5400) + ";");
        add("\t\tHealth=" + std::to_string(unit * 7 % 101) + ";");
    }
    for (int section = 1; section < 3; ++section) {
        add("\t[Schema " + std::to_string(section) + "]");
        for (int unit = 0; unit < 3; ++unit) {
            add("\t\tYPos=100;[unit" + std::to_string(unit) + "]");
            add("\t\tXPos=200;");
            add("\t\tHealth=50;");
        }
    }
    return std::move(mission).filled_up();
}

std::string full_block_mission(int easy_units, bool filled_up) {
    MissionLines mission;
    const auto add = [&mission](const std::string& line) { mission.add(line); };
    const std::string names[] = {"Easy", "Medium", "Hard"};
    for (int section = 0; section < 3; ++section) {
        const int units = section == 0 ? easy_units : 80;
        add("[" + names[section] + " units] [Schema " + std::to_string(section) + "]");
        add("{");
        add("\tUnitCount=" + std::to_string(units) + ";");
        for (int unit = 0; unit < units; ++unit) {
            add("\t[unit" + std::to_string(unit) + "]");
            add("\t\t{");
            add("\t\tUnitname=" + std::string(unit % 2 ? "ARMCOMMANDER" : "CORKROGOTH") + ";");
            add("\t\tIdent=unit" + std::to_string(unit) + "_placed_by_the_mission_script;");
            add("\t\tXPos=" + std::to_string(100 + unit * 13 % 5000) + ";");
            add("\t\tYPos=42.5000;");
            add("\t\tZPos=" + std::to_string(200 + unit * 7 % 4000) + ";");
            add("\t\tPlayer=" + std::to_string(1 + unit % 3) + ";");
            add("\t\tHealthPercentage=100;");
            add("\t\tAngle=" + std::to_string(unit * 30 % 360) + ";");
            add("\t\tKills=0;");
            add("\t\tInitialMission=m" + std::to_string(unit) + ",patrol,guard;");
            add("\t\t}");
        }
        add("}");
    }
    return filled_up ? std::move(mission).filled_up() : std::move(mission).bytes();
}

} // namespace kestrel
