#include "mission_fixture.hpp"

namespace kestrel::testing {

namespace {

// Core mission 01, the name the game path below resolves to.
const QString mission_name = QStringLiteral("Cc01.ota");

} // namespace

QList<QByteArray> unit_block(int number, const UnitValues& values) {
    return qt_lines(samples::unit_block(
        number, {values.type.toStdString(), values.x.toStdString(), values.height.toStdString(),
                 values.y.toStdString(), values.owner.toStdString(), values.health.toStdString(),
                 values.angle.toStdString(), values.kills.toStdString()}));
}

QList<QByteArray> standard_mission_lines() {
    return qt_lines(samples::unit_mission_lines());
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
