#include "generated_mission.hpp"

#include "document/line_codec.hpp"

namespace kestrel {

std::string generated_mission() {
    std::string bytes;
    int lines = 0;
    auto add = [&](const std::string& line) {
        bytes += line + "\r\n";
        ++lines;
    };
    for (int index = 1; index <= 30; ++index)
        add("\tsetting" + std::to_string(index) + "=" + std::to_string(index * 7) + ";");
    for (int section = 0; section < 3; ++section) {
        add("\t[Schema " + std::to_string(section) + "]");
        for (int unit = 0; lines + 13 <= max_mission_lines * (section + 1) / 3; ++unit) {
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
    while (lines < max_mission_lines)
        add("\t// end");
    return bytes;
}

} // namespace kestrel

namespace kestrel {

std::string crowded_mission(int units) {
    std::string bytes;
    int lines = 0;
    auto add = [&](const std::string& line) {
        bytes += line + "\r\n";
        ++lines;
    };
    for (int index = 1; index <= 30; ++index)
        add("\tsetting" + std::to_string(index) + "=" + std::to_string(index * 7) + ";");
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
    while (lines < max_mission_lines)
        add("\t// end");
    return bytes;
}

} // namespace kestrel
