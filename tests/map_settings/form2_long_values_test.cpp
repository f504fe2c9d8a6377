#include "document/mission_document.hpp"
#include "map_settings/form2.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_logic/long_values.hpp"
#include "window_support/editor_font.hpp"
#include "wine_prefix.hpp"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::control;
using kestrel::testing::crlf_lines;
using kestrel::testing::sample_mission_lines;
using kestrel::testing::WinePrefix;

class Form2LongValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void values_too_long_to_edit_show_their_start_and_are_kept() {
        const QByteArray long_value(static_cast<qsizetype>(longest_editable_value) + 1, '9');
        QList<QByteArray> lines = sample_mission_lines();
        lines[4] = "\tplanet=" + long_value + ";";
        lines[18] = "\tgravity=" + long_value + ";";
        WinePrefix prefix;
        prefix.put(QStringLiteral("Cc01.ota"), crlf_lines(lines));
        MissionDocument document;
        QVERIFY(document.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok());
        Form2 window(document);
        window.show();

        const QString start =
            QString::fromLatin1(long_value.first(shown_part_of_long_value)) + QChar(0x2026);
        QCOMPARE(control<QLabel>(window, "Label2")->text(), start);
        QLineEdit* gravity = control<QLineEdit>(window, "Text7");
        QCOMPARE(gravity->text(), start);
        QVERIFY(gravity->isReadOnly());

        QLineEdit* tidal = control<QLineEdit>(window, "Text3");
        tidal->selectAll();
        QTest::keyClicks(tidal, QStringLiteral("25"));
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);

        lines[11] = "\ttidalstrength=25;";
        QCOMPARE(prefix.contents(QStringLiteral("Cc01.ota")), crlf_lines(lines));
    }
};

QTEST_MAIN(Form2LongValuesTest)
#include "form2_long_values_test.moc"
