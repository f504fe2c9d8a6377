#include "map_settings_driver.hpp"

#include "window_logic/long_values.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

class MapSettingsLongValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void values_too_long_to_edit_show_their_start_and_are_kept() {
        const QByteArray long_value(static_cast<qsizetype>(longest_editable_value) + 1, '9');
        QList<QByteArray> lines = qt_lines(map_settings_lines());
        lines[4] = "\tplanet=" + long_value + ";";
        lines[18] = "\tgravity=" + long_value + ";";
        MapSettingsDriver editor(crlf_lines(lines));

        const QString start =
            QString::fromLatin1(long_value.first(shown_part_of_long_value)) + QChar(0x2026);
        QCOMPARE(editor.planet_type()->text(), start);
        QCOMPARE(editor.gravity()->text(), start);
        QVERIFY(editor.gravity()->isReadOnly());

        editor.retype(editor.tidal_strength(), QStringLiteral("25"));
        editor.save_changes();

        lines[11] = "\ttidalstrength=25;";
        QCOMPARE(editor.fixture->bytes_on_disk(), crlf_lines(lines));
    }
};

QTEST_MAIN(MapSettingsLongValuesTest)
#include "map_settings_long_values_test.moc"
