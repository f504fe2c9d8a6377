#include "other_case_mission.hpp"

#include "mission_fixture.hpp"

#include <QDir>
#include <QTest>

namespace kestrel::tests {
namespace fs = std::filesystem;
namespace {

const std::string neighbour = "neighbour=1;\r\n";

// The names in the folder, hidden ones included, in name order.
QStringList names_in(const fs::path& folder) {
    QStringList names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names << QString::fromStdWString(entry.path().filename().wstring());
    names.sort();
    return names;
}

// The game's folders spelled in other case in place of the prefix's own, holding the mission and
// its neighbours; gives the mission's file.
fs::path put_in_other_case(const TemporaryWinePrefix& prefix, const QByteArray& bytes) {
    const fs::path drive_c = prefix.root() / "drive_c";
    fs::remove_all(drive_c / "cavedog");
    const fs::path folder = drive_c / "Cavedog" / "TotalA" / "MAPS";
    fs::create_directories(folder);
    write_bytes(folder / "CC05.OTA", bytes.toStdString());
    write_bytes(folder / "Cc06.ota", neighbour);
    write_bytes(folder / "Ac05.ota", neighbour);
    return folder / "CC05.OTA";
}

} // namespace

OtherCaseMission::OtherCaseMission(const QByteArray& bytes)
    : original(bytes), file_(put_in_other_case(prefix_, bytes)),
      files_before_(names_in(file_.parent_path())), session(loaded_mission(game_path)) {
    if (session.file().empty())
        qFatal("the mission did not load");
}

QByteArray OtherCaseMission::on_disk() const {
    return qt_bytes(read_bytes(file_));
}

QString OtherCaseMission::path() const {
    return QDir::toNativeSeparators(QString::fromStdWString(file_.wstring()));
}

void OtherCaseMission::verify_neighbours_untouched() const {
    const fs::path folder = file_.parent_path();
    QCOMPARE(names_in(folder), files_before_);
    QCOMPARE(qt_bytes(read_bytes(folder / "Cc06.ota")), qt_bytes(neighbour));
    QCOMPARE(qt_bytes(read_bytes(folder / "Ac05.ota")), qt_bytes(neighbour));
}

} // namespace kestrel::tests
