/*
 * Checks the map settings window's keyboard commands, its title mark, the note shown after a save,
 * its context menu, its F1 help and its field tooltips. Each test builds its own OtherCaseMission
 * and a MapSettingsDriver over that mission's session, so no test sees another's edits. The only
 * thing shared is the application font, which is set once before any window exists.
 * MessageBoxAnswers is created before a step that may open a message box, and later steps check
 * what was answered and what the box said.
 */
#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "other_case_mission.hpp"

#include "window_support/editor_font.hpp"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

// Sends the key straight to the window widget rather than to the field that has focus, so only the
// window's own shortcuts can act on it.
void press_ctrl(const MapSettingsDriver& editor, Qt::Key key) {
    QTest::keyClick(&editor.window, key, Qt::ControlModifier);
}

} // namespace

class MapSettingsTitleKeysTest : public QObject {
    Q_OBJECT

  private slots:
    // Set before any test builds a window, so captions and layout use the editor's font
    // throughout.
    void initTestCase() { QApplication::setFont(editor_font()); }

    void ctrl_s_saves_and_the_title_follows() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // "[*]" is Qt's placeholder for the modified mark, which shows only while
        // isWindowModified() is true.
        QCOMPARE(editor.window.windowTitle(),
                 "The Kestrom Level Settings Editor by Quillamor \u2014 CC05.OTA[*]");
        QVERIFY(!editor.window.isWindowModified());

        editor.retype(editor.gravity(), QStringLiteral("90"));
        press_ctrl(editor, Qt::Key_S);
        // A successful save writes the retyped value in the file's own form: tab, key, value,
        // semicolon, CR LF.
        QVERIFY(mission.on_disk().contains("\tgravity=90;\r\n"));
        QVERIFY(!editor.window.isWindowModified());

        // A save that fails leaves the change in the table only, and the title says so.
        fs::permissions(mission.file(), fs::perms::owner_read);
        // The file is made read-only just above, so the Ctrl+S below must fail.
        editor.retype(editor.gravity(), QStringLiteral("80"));
        {
            // Scoped to the block so that it answers only the error box with Ok; answered() proves
            // that an error was shown.
            MessageBoxAnswers failure(QMessageBox::Ok);
            press_ctrl(editor, Qt::Key_S);
            QVERIFY(failure.answered());
        }
        // The failed save leaves the window marked modified, because the table still differs from
        // the file.
        QVERIFY(editor.window.isWindowModified());
        fs::permissions(mission.file(), fs::perms::owner_read | fs::perms::owner_write);
        // The error box took activation away, and the window must be active again before its
        // Ctrl+S shortcut fires.
        QApplication::setActiveWindow(&editor.window);
        press_ctrl(editor, Qt::Key_S);
        QVERIFY(mission.on_disk().contains("\tgravity=80;\r\n"));
        QVERIFY(!editor.window.isWindowModified());
    }

    // Two rows: the same note is expected whether the save comes from the button or from the
    // standard Save key sequence.
    void the_note_says_the_file_was_written_data() {
        QTest::addColumn<bool>("by_ctrl_s");
        QTest::newRow("Save Changes") << false;
        QTest::newRow("Ctrl+S") << true;
    }

    void the_note_says_the_file_was_written() {
        QFETCH(bool, by_ctrl_s);
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // The note stays hidden until the first write.
        QVERIFY(editor.note()->isHidden());
        editor.retype(editor.gravity(), QStringLiteral("90"));
        if (by_ctrl_s)
            editor.press_on_window(QKeySequence::Save);
        else
            editor.save_changes();
        QVERIFY(editor.note()->isVisible());
        QCOMPARE(editor.note()->text(), QStringLiteral("Written to CC05.OTA."));
    }

    // Each command is in the context menu with its keys, for a user who does not know them.
    void commands_are_in_the_context_menu_with_their_keys() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // With ActionsContextMenu, Qt builds the right-click menu from the window's actions(), so
        // every action checked below is also a menu entry and must have text.
        QCOMPARE(editor.window.contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList keys;
        for (const QAction* action : editor.window.actions()) {
            QVERIFY(!action->text().isEmpty());
            for (const QKeySequence& shortcut : action->shortcuts())
                keys << shortcut.toString();
        }
        // QVERIFY2 passes the key as the failure message, so a missing shortcut is named in the
        // output.
        for (const char* key : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+S", "Ctrl+O", "Ctrl+E",
                                "F1", "Ctrl+W", "Ctrl+Q"})
            QVERIFY2(keys.contains(QString::fromLatin1(key)), key);
    }

    void f1_lists_the_keys() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // Close dismisses the help box; a text count of one proves that F1 opened exactly one box.
        MessageBoxAnswers answers(QMessageBox::Close);
        editor.press_on_window(QKeySequence(Qt::Key_F1));
        QCOMPARE(answers.texts().size(), 1);
        for (const char* key : {"Ctrl+Z", "Ctrl+S", "Ctrl+O", "Ctrl+E", "Ctrl+W", "Ctrl+Q", "F1"})
            QVERIFY2(answers.text().contains(QString::fromLatin1(key)), key);
        // Reading the help does not hide the editor.
        QVERIFY(editor.window.isVisible());
    }

    // Ctrl+E goes on to the unit editor as "Edit units" does; Ctrl+O asks the program for
    // another mission, which closes this one first.
    void ctrl_e_and_ctrl_o_hand_on_to_the_program() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // The spies count emissions, so each key must emit its own signal exactly once.
        QSignalSpy other_editor(&editor.window, &EditorWindow::otherEditorRequested);
        QSignalSpy other_mission(&editor.window, &EditorWindow::openAnotherMissionRequested);
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(other_mission.count(), 1);
        // Ctrl+O only asks for another mission; the window stays up until the program acts on the
        // request.
        QVERIFY(editor.window.isVisible());
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(other_editor.count(), 1);
        // Ctrl+E hides the window, as the Edit units button does.
        QVERIFY(editor.window.isHidden());
    }

    // A field would take Ctrl+E as the end of its line: the window's command comes first.
    void ctrl_e_works_from_every_field() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        QSignalSpy other_editor(&editor.window, &EditorWindow::otherEditorRequested);
        const QList<QLineEdit*> fields = editor.window.findChildren<QLineEdit*>();
        for (QLineEdit* field : fields) {
            // The window is shown again on each pass because the previous Ctrl+E hid it.
            editor.show_window();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
            QVERIFY2(editor.window.isHidden(), qPrintable(field->objectName()));
        }
        // One request per field proves that no field swallowed the key.
        QCOMPARE(other_editor.count(), fields.size());
    }

    void ctrl_w_closes_through_the_prompt() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // The session is changed directly, not through the window, so the document differs from
        // the file without any typing.
        mission.session.change(
            [](MissionDocument& document) { document.set_line(19, "\tgravity=70;"); });
        // Discard closes without writing, so the file must still hold its original bytes.
        MessageBoxAnswers answers(QMessageBox::Discard);
        press_ctrl(editor, Qt::Key_W);
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(editor.window.isHidden());
        QCOMPARE(mission.on_disk(), mission.original);
    }

    void tooltips_name_what_a_field_holds_and_its_key() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // Each tooltip is the setting's description, then a line naming its key in the file, then
        // an optional range line.
        QCOMPARE(editor.gravity()->toolTip(), "Gravity\nKey in the file: gravity");
        QCOMPARE(editor.min_wind_speed()->toolTip(),
                 "Minimum wind speed\nKey in the file: minwindspeed");
        QCOMPARE(editor.win_game()->toolTip(),
                 "Win the game when all enemies are destroyed\nKey in the file: "
                 "DestroyAllUnits\nRange: 0 (off) or 1 (on)");
        QCOMPARE(editor.planet_type()->toolTip(),
                 "Planet type, shown only\nKey in the file: planet");
    }
};

QTEST_MAIN(MapSettingsTitleKeysTest)
#include "map_settings_title_keys_test.moc"
