#include "mission_samples.hpp"

namespace kestrel::tests {

std::string crlf_lines(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string numbered_lines(int count) {
    std::string bytes;
    for (int index = 1; index <= count; ++index)
        bytes += "line" + std::to_string(index) + "\r\n";
    return bytes;
}

Lines map_settings_lines() {
    return {
        "[GlobalHeader]",
        "\t{",
        "\tmissionname=Fixture;",
        "\tmissiondescription=Test mission;",
        "\tplanet=Green Planet;",
        "\tmissionhint=;",
        "\tbrief=fixture.txt;",
        "\tnarration=;",
        "\tglamour=;",
        "\tlineofsight=0;",
        "\tmapping=1;",
        "\ttidalstrength=20;",
        "\tsolarstrength=30;",
        "\tislava=0;",
        "\tkillmul=50;",
        "\ttimemul=0;",
        "\tminwindspeed=1000;",
        "\tmaxwindspeed=3000;",
        "\tgravity=112;",
        "\tnumplayers=2;",
        "\tsize=8 x 8;",
        "\tmemory=32 mb;",
        "\tuseonlyunits=;",
        "\tDestroyAllUnits=1;",
        "\tKillCommander=0;",
        "\t[Schema 0]",
        "\t\t{",
        "\t\t[unit0]",
        "\t\t\t{",
        "\t\t\tUnitname=CORCOM;",
    };
}

Lines unit_block(int number, const UnitValues& values) {
    return {"\t\t[unit" + std::to_string(number) + "]",
            "\t\t\t{",
            "\t\t\ttype=" + values.type + ";",
            "\t\t\ttag=;",
            "\t\t\tx=" + values.x + ";",
            "\t\t\theight=" + values.height + ";",
            "\t\t\ty=" + values.y + ";",
            "\t\t\towner=" + values.owner + ";",
            "\t\t\thealth=" + values.health + ";",
            "\t\t\tangle=" + values.angle + ";",
            "\t\t\tkills=" + values.kills + ";"};
}

Lines closed_unit_block(int number, const UnitValues& values) {
    Lines block = unit_block(number, values);
    block.push_back("\t\t\t}");
    return block;
}

Lines unit_mission_lines() {
    Lines lines{"[Mission]", "{", "\tname=Fixture;", "\t[Schema 0]", "\t{"};
    const auto append = [&lines](const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    append(unit_block(0, {"ARMCOM", "200", "10", "100", "1", "100", "0", "0"}));
    append(unit_block(1, {"CORAK", "1000", "40", "500", "2", "87.5", "90", "3"}));
    append(unit_block(12, {"CORSTORM", "3000", "12", "4000", "1", "150", "-20", "abc"}));
    append({"\t}", "\t[Schema 1]", "\t{"});
    append(unit_block(1, {"ARMPW", "64", "0", "32", "1", "50", "360", "1"}));
    append({"\t}", "\t[Schema 2]", "\t{"});
    const Lines hard_unit3 = unit_block(3, {"CORGATOR", "8", "8", "8", "1", "8", "8", "8"});
    append(Lines(hard_unit3.begin(), hard_unit3.begin() + 4));
    return lines;
}

} // namespace kestrel::tests
