#include "mission_fixture.hpp"

#include "app/editor_windows.hpp"
#include "window_support/key_list.hpp"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <map>
#include <utility>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray sample = crlf_lines(qt_lines(map_settings_lines()));

// The rows of the README's table of keys, each as "keys | where | what".
QStringList readme_rows() {
    QFile readme(QStringLiteral(KESTREL_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {QStringLiteral("the README cannot be read")};
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype heading = lines.indexOf(QStringLiteral("### Keys"));
    QStringList rows;
    // The header row and the line under it come first.
    for (qsizetype at = heading + 4; heading >= 0 && at < lines.size(); ++at) {
        if (!lines[at].startsWith(QLatin1Char('|')))
            break;
        QStringList cells = lines[at].split(QLatin1Char('|'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells.mid(1, 3).join(QStringLiteral(" | "));
    }
    rows.sort();
    return rows;
}

// Where a command works, from the windows that have it.
QString where_of(const QStringList& windows) {
    if (windows.size() == 3)
        return QStringLiteral("any window");
    if (windows ==
        QStringList{QStringLiteral("unit editor"), QStringLiteral("map settings editor")})
        return QStringLiteral("either editor");
    return windows.join(QStringLiteral(", "));
}

// The keys the windows list, as the README's rows.
QStringList listed_rows(EditorWindows& windows) {
    std::map<std::pair<QString, QString>, QStringList> commands;
    const std::pair<QWidget*, QString> named[] = {
        {windows.unit_editor(), QStringLiteral("unit editor")},
        {windows.map_settings_editor(), QStringLiteral("map settings editor")},
        {&windows.chooser(), QStringLiteral("chooser")}};
    for (const auto& [window, name] : named)
        for (const KeyUse& key : keys_of(*window))
            if (key.where.isEmpty())
                commands[{key.keys, key.what}] << name;
    QStringList rows;
    for (const auto& [key, windows_with_it] : commands)
        rows << QStringList{key.first, where_of(windows_with_it), key.second}.join(
            QStringLiteral(" | "));
    for (const KeyWithoutCommand& key : keys_without_commands())
        rows << QStringList{key.use.keys, key.use.where, key.use.what}.join(QStringLiteral(" | "));
    rows.sort();
    return rows;
}

} // namespace

class KeyListTest : public QObject {
    Q_OBJECT

  private slots:
    // The README's table of keys is the windows' own list: their commands' keys and the keys
    // that are no command.
    void the_readme_lists_the_keys_the_windows_list() {
        TemporaryWinePrefix prefix;
        prefix.put_mission("Cc01.ota", sample.toStdString());
        EditorWindows windows;
        QVERIFY(windows.start_with(prefix.file("Cc01.ota"), Editor::units).ok());
        QCOMPARE(readme_rows(), listed_rows(windows));
    }
};

QTEST_MAIN(KeyListTest)
#include "key_list_test.moc"
