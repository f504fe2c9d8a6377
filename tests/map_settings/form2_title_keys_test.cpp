#include "document/mission_document.hpp"
#include "map_settings/form2.hpp"
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_support/editor_font.hpp"
#include "wine_prefix.hpp"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::control;
using kestrel::testing::crlf_lines;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::sample_mission_lines;
using kestrel::testing::WinePrefix;

namespace {

// Core mission 05 whose folders and file are spelled in other case on disk, shown in the editor.
struct ShownMission {
    ShownMission() {
        prefix.put(QStringLiteral("CC05.OTA"), crlf_lines(sample_mission_lines()));
        if (!document.load("c:\\cavedog\\totala\\maps\\Cc05.ota").ok())
            qFatal("the mission did not load");
        window.show();
        QApplication::setActiveWindow(&window);
    }

    [[nodiscard]] QByteArray on_disk() const { return prefix.contents(QStringLiteral("CC05.OTA")); }

    void type_gravity(const QString& text) {
        auto* gravity = control<QLineEdit>(window, "Text7");
        gravity->selectAll();
        QTest::keyClicks(gravity, text);
    }

    void press_ctrl_s() { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }

    WinePrefix prefix{QStringLiteral("Cavedog/TotalA/MAPS")};
    MissionDocument document;
    Form2 window{document};
};

} // namespace

class Form2TitleKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void ctrl_s_saves_and_the_title_follows() {
        ShownMission mission;
        QCOMPARE(mission.window.windowTitle(),
                 "The Kestrom Level Settings Editor by Quillamor \u2014 CC05.OTA[*]");
        QVERIFY(!mission.window.isWindowModified());

        mission.type_gravity(QStringLiteral("90"));
        mission.press_ctrl_s();
        QVERIFY(mission.on_disk().contains("\tgravity=90;\r\n"));
        QVERIFY(!mission.window.isWindowModified());

        // A save that fails leaves the change in the table only, and the title says so.
        const QString file = mission.prefix.file(QStringLiteral("CC05.OTA"));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        mission.type_gravity(QStringLiteral("80"));
        {
            MessageBoxAnswers failure(QMessageBox::Ok);
            mission.press_ctrl_s();
            QVERIFY(failure.answered());
        }
        QVERIFY(mission.window.isWindowModified());
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QApplication::setActiveWindow(&mission.window);
        mission.press_ctrl_s();
        QVERIFY(mission.on_disk().contains("\tgravity=80;\r\n"));
        QVERIFY(!mission.window.isWindowModified());
    }

    void ctrl_w_closes_through_the_prompt() {
        ShownMission mission;
        mission.document.set_line(19, "\tgravity=70;");
        MessageBoxAnswers answers(QMessageBox::Discard);
        QTest::keyClick(&mission.window, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(mission.window.isHidden());
        QCOMPARE(mission.on_disk(), crlf_lines(sample_mission_lines()));
    }

    void tooltips_name_what_a_field_holds_and_its_key() {
        ShownMission mission;
        QCOMPARE(control<QLineEdit>(mission.window, "Text7")->toolTip(),
                 "Gravity\nKey in the file: gravity");
        QCOMPARE(control<QLineEdit>(mission.window, "Text5")->toolTip(),
                 "Minimum wind speed\nKey in the file: minwindspeed");
        QCOMPARE(control<QCheckBox>(mission.window, "Check1")->toolTip(),
                 "Win the game when all enemies are destroyed\nKey in the file: "
                 "DestroyAllUnits\nRange: 0 (off) or 1 (on)");
        QCOMPARE(control<QLabel>(mission.window, "Label2")->toolTip(),
                 "Planet type, shown only\nKey in the file: planet");
    }
};

QTEST_MAIN(Form2TitleKeysTest)
#include "form2_title_keys_test.moc"
