#include "wine_prefix.hpp"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace kestrel::testing {

WinePrefix::WinePrefix(const QString& maps_folder)
    : maps_folder_(root_.filePath(QStringLiteral("drive_c/") + maps_folder)),
      previous_prefix_(qgetenv("WINEPREFIX")),
      had_prefix_(qEnvironmentVariableIsSet("WINEPREFIX")) {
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
    QCOMPARE(out.write(bytes), bytes.size());
}

QByteArray WinePrefix::contents(const QString& name) const {
    QFile in(file(name));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList WinePrefix::file_names() const {
    return QDir(maps_folder_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace kestrel::testing
