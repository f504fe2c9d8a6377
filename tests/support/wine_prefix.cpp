#include "wine_prefix.hpp"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace kestrel::testing {

WinePrefix::WinePrefix(const QString& maps_folder)
    : maps_folder_(root_.filePath(QStringLiteral("drive_c/") + maps_folder)),
      previous_prefix_(qgetenv("WINEPREFIX")), had_prefix_(qEnvironmentVariableIsSet("WINEPREFIX")),
      previous_state_home_(qgetenv("XDG_STATE_HOME")),
      had_state_home_(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
    QVERIFY(root_.isValid());
    QVERIFY(QDir().mkpath(maps_folder_));
    qputenv("WINEPREFIX", root_.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", root_.filePath(QStringLiteral("state")).toLocal8Bit());
}

WinePrefix::~WinePrefix() {
    if (had_prefix_)
        qputenv("WINEPREFIX", previous_prefix_);
    else
        qunsetenv("WINEPREFIX");
    if (had_state_home_)
        qputenv("XDG_STATE_HOME", previous_state_home_);
    else
        qunsetenv("XDG_STATE_HOME");
}

QString WinePrefix::file(const QString& name) const {
    return maps_folder_ + QLatin1Char('/') + name;
}

void WinePrefix::put(const QString& name, const QByteArray& bytes) const {
    QFile out(file(name));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
}

QString WinePrefix::recovery_folder() const {
    return root_.filePath(QStringLiteral("state/kestrel"));
}

QByteArray WinePrefix::contents(const QString& name) const {
    QFile in(file(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList WinePrefix::file_names() const {
    return QDir(maps_folder_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace kestrel::testing
