#include "mission_fixture.hpp"

namespace kestrel::tests {
namespace {

// Core mission 01, the name the fixture's game path resolves to.
constexpr char mission_name[] = "Cc01.ota";

MissionFile put_and_load(const TemporaryWinePrefix& prefix, const QByteArray& bytes) {
    prefix.put_mission(mission_name, bytes.toStdString());
    return loaded_mission(fixture_game_path);
}

} // namespace

MissionFile loaded_mission(const char* game_path) {
    MissionFile mission;
    if (!mission.load(game_path).ok())
        return {};
    return mission;
}

MissionFixture::MissionFixture(const QByteArray& bytes) : session(put_and_load(prefix, bytes)) {}

QString MissionFixture::file() const {
    return QString::fromStdString(prefix.file(mission_name).string());
}

QByteArray MissionFixture::bytes_on_disk() const {
    return qt_bytes(prefix.contents(mission_name));
}

} // namespace kestrel::tests
