#include "chooser_driver.hpp"
#include "message_box_answers.hpp"
#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "caption_fit.hpp"

#include "window_support/editor_font.hpp"
#include "window_support/twips.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

class ChooserTest : public QObject {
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
    void return_opens_the_unit_editor_data();
    void return_opens_the_unit_editor();
};

// Every font the editor may choose, on Windows as well, must leave every caption whole inside
// its given rectangle.
void ChooserTest::every_caption_fits_its_control() {
    ChooserDriver chooser;
    const QStringList cut_short = controls_cut_short(chooser.window);
    QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
}

void ChooserTest::starts_with_the_controls_in_place() {
    ChooserDriver chooser;
    QCOMPARE(chooser.window.windowTitle(), QStringLiteral("Kestrel by Quillamor"));
    QCOMPARE(chooser.window.size(), QSize(pixels_from_twips(3705), pixels_from_twips(3690)));
    QCOMPARE(chooser.window.pos(), QPoint(pixels_from_twips(2190), pixels_from_twips(2130)));

    chooser.window.show();
    // The layout stays as it is in a larger window.
    chooser.window.resize(chooser.window.width() + 200, chooser.window.height() + 100);
    const QStringList wrong = misplaced(chooser.expected_layout());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    QCOMPARE(caption_text(chooser.core()->text()), QStringLiteral("Core"));
    QCOMPARE(caption_text(chooser.arm()->text()), QStringLiteral("Arm"));
    QCOMPARE(chooser.mission_number()->currentText(), QStringLiteral("01"));
    QCOMPARE(caption_text(chooser.edit_units_button()->text()), QStringLiteral("Edit Units"));
    QCOMPARE(caption_text(chooser.edit_map_settings_button()->text()),
             QStringLiteral("Edit Map Settings"));
    QCOMPARE(caption_text(chooser.open_file_button()->text()),
             QStringLiteral("Open a Mission File..."));

    QVERIFY(chooser.core()->isChecked());
    QVERIFY(!chooser.arm()->isChecked());
    QComboBox* number = chooser.mission_number();
    QVERIFY(number->isEditable());
    QCOMPARE(number->count(), 25);
    for (int index = 0; index < number->count(); ++index)
        QCOMPARE(number->itemText(index), QStringLiteral("%1").arg(index + 1, 2, 10, QChar(u'0')));

    QApplication::setActiveWindow(&chooser.window);
    QVERIFY(QTest::qWaitForWindowActive(&chooser.window));
    QCOMPARE(QApplication::focusWidget(), chooser.core());
}

void ChooserTest::tab_order_runs_through_the_frame() {
    ChooserDriver chooser;
    QCOMPARE(object_names(tab_order(chooser.window)),
             object_names({chooser.core(), chooser.arm(), chooser.mission_number(),
                           chooser.edit_units_button(), chooser.edit_map_settings_button(),
                           chooser.open_file_button()}));
}

void ChooserTest::choice_loads_the_named_mission_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("arm");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QString>("path");

    const QString maps = QStringLiteral("cavedog/totala/maps");
    QTest::newRow("nothing changed, Edit Units")
        << maps << "Cc01.ota" << false << -1 << QString() << Editor::units
        << "c:\\cavedog\\totala\\maps\\Cc01.ota";
    QTest::newRow("Arm, entry 12, Edit Map Settings")
        << maps << "Ac12.ota" << true << 11 << QString() << Editor::map_settings
        << "c:\\cavedog\\totala\\maps\\Ac12.ota";
    QTest::newRow("typed 7 is used unpadded")
        << maps << "Cc7.ota" << false << -1 << "7" << Editor::units
        << "c:\\cavedog\\totala\\maps\\Cc7.ota";
    QTest::newRow("typed 1 is not completed to an entry")
        << maps << "Cc1.ota" << false << -1 << "1" << Editor::units
        << "c:\\cavedog\\totala\\maps\\Cc1.ota";
    QTest::newRow("folders and file in other case")
        << QStringLiteral("Cavedog/TotalA/MAPS") << "CC05.OTA" << false << 4 << QString()
        << Editor::map_settings << "c:\\cavedog\\totala\\maps\\Cc05.ota";
}

void ChooserTest::choice_loads_the_named_mission() {
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, arm);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(Editor, editor);
    QFETCH(QString, path);

    // The game's folders as the row spells them, in place of the prefix's own.
    TemporaryWinePrefix prefix;
    const fs::path drive_c = prefix.root() / "drive_c";
    fs::remove_all(drive_c / "cavedog");
    const fs::path maps = drive_c / folder.toStdString();
    fs::create_directories(maps);
    write_bytes(maps / file.toStdString(), "first\r\nsecond\r\nthird");
    // A decoy next to it: loading the wrong file would show.
    write_bytes(maps / "Ac01.ota", "decoy\r\n");

    ChooserDriver chooser;
    chooser.window.show();
    // Typing behaves as for the user only in the active window (completion, for one).
    QApplication::setActiveWindow(&chooser.window);
    QVERIFY(QTest::qWaitForWindowActive(&chooser.window));
    if (arm)
        chooser.press(chooser.arm());
    QComboBox* number = chooser.mission_number();
    if (entry >= 0)
        number->setCurrentIndex(entry);
    if (!typed.isNull()) {
        number->setFocus();
        number->lineEdit()->selectAll();
        QTest::keyClicks(number, typed);
    }
    {
        MessageBoxAnswers failure(QMessageBox::Ok);
        chooser.press(editor == Editor::units ? chooser.edit_units_button()
                                              : chooser.edit_map_settings_button());
        QVERIFY2(!failure.answered(), qPrintable(failure.text()));
    }

    QVERIFY(chooser.opened);
    QCOMPARE(QString::fromStdString(chooser.opened->mission_path()), path);
    QCOMPARE(chooser.opened->document().line_count(), 3);
    QCOMPARE(chooser.opened->document().line(3), std::string_view("third"));
    QVERIFY(chooser.window.isHidden());
    QCOMPARE(chooser.opened_in, std::optional<Editor>(editor));
}

void ChooserTest::failed_load_keeps_the_chooser_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QByteArray() << "No such file";
    QTest::newRow("10001 lines") << qt_bytes(numbered_lines(10001)) << "10000 lines";
}

// The user is told which file failed and why, and can choose again.
void ChooserTest::failed_load_keeps_the_chooser() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    TemporaryWinePrefix prefix;
    if (!contents.isNull())
        prefix.put_mission("Cc01.ota", contents.toStdString());
    prefix.put_mission("Cc02.ota", "good\r\n");
    const std::vector<std::string> files_before = prefix.file_names();

    ChooserDriver chooser;
    chooser.window.show();
    {
        MessageBoxAnswers answer(QMessageBox::Ok);
        chooser.press(chooser.edit_units_button());
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(QStringLiteral("Cc01.ota")), qPrintable(answer.text()));
        QVERIFY2(answer.text().contains(reason), qPrintable(answer.text()));
    }
    QVERIFY(chooser.window.isVisible());
    QVERIFY(!chooser.opened);
    QVERIFY(!chooser.opened_in);
    QVERIFY(prefix.file_names() == files_before);
    if (!contents.isNull())
        QCOMPARE(qt_bytes(prefix.contents("Cc01.ota")), contents);

    chooser.mission_number()->setCurrentIndex(1);
    chooser.press(chooser.edit_units_button());
    QCOMPARE(chooser.opened_in, std::optional<Editor>(Editor::units));
    QVERIFY(chooser.opened);
    QCOMPARE(chooser.opened->document().line(1), std::string_view("good"));
    QVERIFY(chooser.window.isHidden());
}

void ChooserTest::return_opens_the_unit_editor_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Editor>("editor");
    QTest::newRow("from the first focus") << "core" << Qt::KeyboardModifiers() << Editor::units;
    QTest::newRow("from the number")
        << "mission_number" << Qt::KeyboardModifiers() << Editor::units;
    QTest::newRow("keypad Enter") << "mission_number" << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << Editor::units;
    // As in a dialog, a button with the focus is the one pressed.
    QTest::newRow("on Edit Map Settings")
        << "edit_map_settings_button" << Qt::KeyboardModifiers() << Editor::map_settings;
}

void ChooserTest::return_opens_the_unit_editor() {
    QFETCH(QString, focused);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Editor, editor);
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", "a=1;\r\n");
    ChooserDriver chooser;
    chooser.window.show();
    QApplication::setActiveWindow(&chooser.window);
    QVERIFY(QTest::qWaitForWindowActive(&chooser.window));
    auto* control = chooser.window.findChild<QWidget*>(focused);
    QVERIFY(control);
    control->setFocus();

    QTest::keyClick(control, modifiers ? Qt::Key_Enter : Qt::Key_Return, modifiers);
    QCOMPARE(chooser.opened_in, std::optional<Editor>(editor));
    QVERIFY(chooser.window.isHidden());
}

QTEST_MAIN(ChooserTest)
#include "chooser_test.moc"
