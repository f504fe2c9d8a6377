#include "mission_fixture.hpp"

#include "recovery/recovery_store.hpp"

namespace kestrel::tests {
namespace {

// Core mission 01, the name the fixture's game path resolves to.
constexpr char mission_name[] = "Cc01.ota";

MissionFile put_and_load(const TemporaryWinePrefix& prefix, const QByteArray& bytes) {
    prefix.put_mission(mission_name, bytes.toStdString());
    return loaded_mission(fixture_game_path);
}

} // namespace

std::optional<QByteArray> recovered_table(const std::filesystem::path& folder,
                                          const std::filesystem::path& mission_file) {
    const std::string start = recovery_name_start(mission_file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(start) || !name.ends_with(".recovery"))
            continue;
        std::optional<Recovery> recovery;
        if (read_recovery(entry.path(), recovery).ok() && recovery)
            return qt_bytes(recovery->table);
    }
    return std::nullopt;
}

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
