#include "mission_fixture.hpp"

namespace kestrel::testing {

namespace {

// Core mission 01, the name the game path below resolves to.
const QString mission_name = QStringLiteral("Cc01.ota");

} // namespace

QList<QByteArray> unit_block(int number, const UnitValues& values) {
    return {"\t\t[unit" + QByteArray::number(number) + "]",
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

QList<QByteArray> standard_mission_lines() {
    QList<QByteArray> lines{"[Mission]", "{", "\tname=Fixture;", "\t[Schema 0]", "\t{"};
    lines += unit_block(0, {"ARMCOM", "200", "10", "100", "1", "100", "0", "0"});
    lines += unit_block(1, {"CORAK", "1000", "40", "500", "2", "87.5", "90", "3"});
    lines += unit_block(12, {"CORSTORM", "3000", "12", "4000", "1", "150", "-20", "abc"});
    lines += {"\t}", "\t[Schema 1]", "\t{"};
    lines += unit_block(1, {"ARMPW", "64", "0", "32", "1", "50", "360", "1"});
    lines += {"\t}", "\t[Schema 2]", "\t{"};
    lines += unit_block(3, {"CORGATOR", "8", "8", "8", "1", "8", "8", "8"}).first(4);
    return lines;
}

MissionFixture::MissionFixture(const QByteArray& bytes) {
    // A failed write fails the test inside put().
    prefix_.put(mission_name, bytes);
    loaded_ = document.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok();
}

QString MissionFixture::file() const {
    return prefix_.file(mission_name);
}

QByteArray MissionFixture::bytes_on_disk() const {
    return prefix_.contents(mission_name);
}

} // namespace kestrel::testing
