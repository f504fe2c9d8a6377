/*
 * Gives each test its own temporary Wine prefix: the folder becomes WINEPREFIX while the object
 * lives and holds a maps folder under drive_c, and the previous value, or its absence, is restored
 * on destruction. put and contents write and read files in that maps folder. The free helpers
 * build mission bytes with CR LF line ends.
 */
#include "wine_prefix.hpp"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace kestrel::testing {

// maps_folder_ is built from root_, which works because root_ is declared first; had_prefix_ tells
// an unset WINEPREFIX apart from an empty one.
WinePrefix::WinePrefix(const QString& maps_folder)
    : maps_folder_(root_.filePath(QStringLiteral("drive_c/") + maps_folder)),
      previous_prefix_(qgetenv("WINEPREFIX")),
      had_prefix_(qEnvironmentVariableIsSet("WINEPREFIX")) {
    // A failed QVERIFY records the failure and returns from the constructor before WINEPREFIX is
    // changed.
    QVERIFY(root_.isValid());
    QVERIFY(QDir().mkpath(maps_folder_));
    qputenv("WINEPREFIX", root_.path().toLocal8Bit());
}

WinePrefix::~WinePrefix() {
    if (had_prefix_)
        qputenv("WINEPREFIX", previous_prefix_);
    else
        qunsetenv("WINEPREFIX");
}

QString WinePrefix::file(const QString& name) const {
    return maps_folder_ + QLatin1Char('/') + name;
}

void WinePrefix::put(const QString& name, const QByteArray& bytes) const {
    QFile out(file(name));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write is reported as a failure, not left for a later read to expose.
    QCOMPARE(out.write(bytes), bytes.size());
}

QByteArray WinePrefix::contents(const QString& name) const {
    QFile in(file(name));
    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList WinePrefix::file_names() const {
    // Hidden and system entries are included so dot files show up; folders are left out.
    return QDir(maps_folder_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray crlf_lines(const QList<QByteArray>& lines) {
    QByteArray bytes;
    // Every line, the last one included, gets CR LF; an empty list gives empty bytes.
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

// For example, numbered_lines(3) gives "line1\r\nline2\r\nline3\r\n"; a count of 0 or less gives
// empty bytes.
QByteArray numbered_lines(int count) {
    QByteArray bytes;
    for (int index = 1; index <= count; ++index)
        bytes += "line" + QByteArray::number(index) + "\r\n";
    return bytes;
}

} // namespace kestrel::testing
