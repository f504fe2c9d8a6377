#include "caption_fit.hpp"
#include "chooser/form3.hpp"
#include "document/mission_document.hpp"
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/twips.hpp"
#include "wine_prefix.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::control;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::WinePrefix;

namespace {

enum class Button { EditUnits, EditMapSettings };

void press(Form3& chooser, Button button) {
    QTest::mouseClick(
        control<QPushButton>(chooser, button == Button::EditUnits ? "Command1" : "Command2"),
        Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Button)

class Form3Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }
    void every_caption_fits_its_control();
    void starts_with_the_controls_in_place();
    void tab_order_runs_through_the_frame();
    void choice_loads_the_named_mission_data();
    void choice_loads_the_named_mission();
    void failed_load_keeps_the_chooser_data();
    void failed_load_keeps_the_chooser();
};

void Form3Test::starts_with_the_controls_in_place() {
    MissionDocument document;
    Form3 chooser(document);
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Kestrel by Quillamor"));
    QCOMPARE(chooser.size(), QSize(pixels_from_twips(3705), pixels_from_twips(3690)));
    QCOMPARE(chooser.pos(), QPoint(pixels_from_twips(2190), pixels_from_twips(2130)));

    struct Expected {
        const char* name;
        QString text;
        QRect twips;
    };
    const Expected expected[] = {
        {"Frame1", {}, {0, 0, 3615, 3615}},
        {"Option1", QStringLiteral("Core"), {2400, 360, 855, 255}},
        {"Option2", QStringLiteral("Arm"), {2400, 720, 735, 255}},
        {"Combo1", QStringLiteral("01"), {360, 600, 1215, 315}},
        {"Label1", QStringLiteral("Mission Number"), {360, 360, 1215, 255}},
        {"Command1", QStringLiteral("Edit Units"), {600, 3120, 1095, 375}},
        {"Command2", QStringLiteral("Edit Map Settings"), {1680, 3120, 1455, 375}},
    };
    chooser.show();
    chooser.resize(chooser.width() + 200, chooser.height() + 100);
    for (const Expected& each : expected) {
        auto* widget = control<QWidget>(chooser, each.name);
        QCOMPARE(widget->geometry(), rect_from_twips(each.twips.x(), each.twips.y(),
                                                     each.twips.width(), each.twips.height()));
        if (!each.text.isNull())
            QCOMPARE(widget->property(qobject_cast<QComboBox*>(widget) ? "currentText" : "text")
                         .toString(),
                     each.text);
    }

    QVERIFY(control<QRadioButton>(chooser, "Option1")->isChecked());
    QVERIFY(!control<QRadioButton>(chooser, "Option2")->isChecked());
    auto* combo = control<QComboBox>(chooser, "Combo1");
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->count(), 25);
    for (int index = 0; index < combo->count(); ++index)
        QCOMPARE(combo->itemText(index), QStringLiteral("%1").arg(index + 1, 2, 10, QChar(u'0')));

    QApplication::setActiveWindow(&chooser);
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(chooser, "Option1"));
}

void Form3Test::tab_order_runs_through_the_frame() {
    MissionDocument document;
    Form3 chooser(document);
    const QStringList expected{"Frame1", "Option1",  "Option2", "Combo1",
                               "Label1", "Command1", "Command2"};
    QCOMPARE(kestrel::testing::focus_chain_among(chooser, expected), expected);
}

void Form3Test::choice_loads_the_named_mission_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("arm");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Button>("button");
    QTest::addColumn<QString>("path");

    const QString maps = QStringLiteral("cavedog/totala/maps");
    QTest::newRow("nothing changed, Edit Units")
        << maps << "Cc01.ota" << false << -1 << QString() << Button::EditUnits
        << "c:\\cavedog\\totala\\maps\\Cc01.ota";
    QTest::newRow("Arm, entry 12, Edit Map Settings")
        << maps << "Ac12.ota" << true << 11 << QString() << Button::EditMapSettings
        << "c:\\cavedog\\totala\\maps\\Ac12.ota";
    QTest::newRow("typed 7 is used unpadded")
        << maps << "Cc7.ota" << false << -1 << "7" << Button::EditUnits
        << "c:\\cavedog\\totala\\maps\\Cc7.ota";
    QTest::newRow("typed 1 is not completed to an entry")
        << maps << "Cc1.ota" << false << -1 << "1" << Button::EditUnits
        << "c:\\cavedog\\totala\\maps\\Cc1.ota";
    QTest::newRow("folders and file in other case")
        << QStringLiteral("Cavedog/TotalA/MAPS") << "CC05.OTA" << false << 4 << QString()
        << Button::EditMapSettings << "c:\\cavedog\\totala\\maps\\Cc05.ota";
}

void Form3Test::choice_loads_the_named_mission() {
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, arm);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(Button, button);
    QFETCH(QString, path);

    WinePrefix prefix(folder);
    prefix.put(file, "first\r\nsecond\r\nthird");
    // A decoy next to it: loading the wrong file would show.
    prefix.put(QStringLiteral("Ac01.ota"), "decoy\r\n");

    MissionDocument document;
    Form3 chooser(document);
    QSignalSpy units(&chooser, &Form3::unitEditorChosen);
    QSignalSpy map_settings(&chooser, &Form3::mapSettingsEditorChosen);
    chooser.show();
    // Typing behaves as for the user only in the active window (completion, for one).
    QApplication::setActiveWindow(&chooser);
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    if (arm)
        QTest::mouseClick(control<QRadioButton>(chooser, "Option2"), Qt::LeftButton);
    auto* combo = control<QComboBox>(chooser, "Combo1");
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    if (!typed.isNull()) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, typed);
    }
    {
        MessageBoxAnswers failure(QMessageBox::Ok);
        press(chooser, button);
        QVERIFY2(!failure.answered(), qPrintable(failure.text()));
    }

    QCOMPARE(QString::fromStdString(document.mission_path()), path);
    QCOMPARE(document.line_count(), 3);
    QCOMPARE(document.line(3), std::string("third"));
    QVERIFY(chooser.isHidden());
    QCOMPARE(units.count(), button == Button::EditUnits ? 1 : 0);
    QCOMPARE(map_settings.count(), button == Button::EditMapSettings ? 1 : 0);
}

void Form3Test::failed_load_keeps_the_chooser_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QByteArray() << "No such file";
    QTest::newRow("10001 lines") << kestrel::testing::numbered_lines(10001) << "10000 lines";
}

// The user is told which file failed and why, and can choose again.
void Form3Test::failed_load_keeps_the_chooser() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    WinePrefix prefix;
    if (!contents.isNull())
        prefix.put(QStringLiteral("Cc01.ota"), contents);
    prefix.put(QStringLiteral("Cc02.ota"), "good\r\n");
    const QStringList files_before = prefix.file_names();

    MissionDocument document;
    Form3 chooser(document);
    QSignalSpy units(&chooser, &Form3::unitEditorChosen);
    chooser.show();
    {
        MessageBoxAnswers answer(QMessageBox::Ok);
        press(chooser, Button::EditUnits);
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(QStringLiteral("Cc01.ota")), qPrintable(answer.text()));
        QVERIFY2(answer.text().contains(reason), qPrintable(answer.text()));
    }
    QVERIFY(chooser.isVisible());
    QCOMPARE(units.count(), 0);
    QCOMPARE(document.line_count(), 0);
    QVERIFY(document.mission_path().empty());
    QCOMPARE(prefix.file_names(), files_before);
    if (!contents.isNull())
        QCOMPARE(prefix.contents(QStringLiteral("Cc01.ota")), contents);

    control<QComboBox>(chooser, "Combo1")->setCurrentIndex(1);
    press(chooser, Button::EditUnits);
    QCOMPARE(units.count(), 1);
    QCOMPARE(document.line(1), std::string("good"));
    QVERIFY(chooser.isHidden());
}

// Every font the editor may choose, on Windows as well, must leave every caption whole inside
// its given rectangle.
void Form3Test::every_caption_fits_its_control() {
    MissionDocument document;
    Form3 chooser(document);
    const QStringList cut_short = kestrel::testing::controls_cut_short(chooser);
    QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
}

QTEST_MAIN(Form3Test)
#include "form3_test.moc"
