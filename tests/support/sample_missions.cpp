#include "sample_missions.hpp"

namespace kestrel::testing {

QByteArray crlf_lines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QList<QByteArray> sample_mission_lines() {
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

QByteArray numbered_lines(int count) {
    QByteArray bytes;
    for (int index = 1; index <= count; ++index)
        bytes += "line" + QByteArray::number(index) + "\r\n";
    return bytes;
}

} // namespace kestrel::testing
