/*
 * Tests the editor window's title and its modified mark, and the keys that reach the window's
 * commands. The mark must show typed edits and edits saved only into the table, and it must
 * survive a failed write. Return, Ctrl+S, F1, Ctrl+E, Ctrl+W and Ctrl+Q are checked from the
 * fields, along with the context menu built from the window's actions. Each test builds its own
 * UnitEditorDriver over the same mission bytes and drives it with QTest key clicks.
 * MessageBoxAnswers answers any message box raised while it is in scope.
 */
#include "file_size_limit.hpp"
#include "message_box_answers.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The mission as it starts on disk. A test compares bytes_on_disk() with it to prove that nothing
// was written.
const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));
// windowTitle() returns the text as set, so the "[*]" placeholder stays in it. Qt shows or hides
// the mark in its place from isWindowModified(), which is why the title text never changes with
// the mark.
const QString title = QStringLiteral("The Kestrom Unit Editor by Quillamor \u2014 Cc01.ota[*]");

// Reads the owner line of unit 1 from the fixture's document, which is the table, not the file on
// disk. The std::string copy lets QString::fromStdString take the line.
QString owner_line(const UnitEditorDriver& editor) {
    return QString::fromStdString(
        std::string(editor.fixture->document().line(standard::easy_unit1 + 7)));
}

// Unit 1 shown and its owner typed, not yet saved into the table.
void type_owner(const UnitEditorDriver& editor, const QString& owner) {
    editor.show_unit(QStringLiteral("1"));
    editor.retype(editor.owner(), owner);
}

// Sends one key click, with no modifiers by default.
void press_keys(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

class UnitEditorTitleKeysTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before the first test.
    void initTestCase() { QApplication::setFont(editor_font()); }

    // The mark follows the whole state: fields against the table, then the table against the file.
    void the_title_names_the_file_and_marks_changes_not_in_it() {
        UnitEditorDriver editor(mission);
        QCOMPARE(editor.window.windowTitle(), title);
        QVERIFY(!editor.window.isWindowModified());

        // Typed edits are changes not in the file, though the table does not hold them yet.
        type_owner(editor, QStringLiteral("7"));
        QVERIFY(editor.window.isWindowModified());
        // Typing the owner back to its value in the file, 2, clears the mark. The mark compares
        // with the unit as shown, not with the history of typing.
        editor.retype(editor.owner(), QStringLiteral("2"));
        QVERIFY(!editor.window.isWindowModified());
        editor.retype(editor.owner(), QStringLiteral("7"));
        // Now the table holds owner 7 and the file does not, so the mark stays set after Save
        // Changes.
        editor.press(editor.save_changes_button());
        QVERIFY(editor.window.isWindowModified());

        editor.press(editor.save_to_file_button());
        QVERIFY(!editor.window.isWindowModified());
        QVERIFY(editor.fixture->bytes_on_disk().contains("owner=7;"));

        // Auto save on a change of unit puts the edit into the table too.
        editor.auto_save()->setChecked(true);
        editor.retype(editor.owner(), QStringLiteral("8"));
        editor.type_unit_number(QStringLiteral("2"));
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.window.windowTitle(), title);
    }

    // A write that fails must not clear the mark, and it must leave the file as it was.
    void a_failed_save_keeps_the_mark() {
        UnitEditorDriver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        editor.press(editor.save_changes_button());
        {
            // While full_disk is in scope, the write from Ctrl+S is expected to fail. The single
            // box, the error, is answered Ok.
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Ok);
            press_keys(&editor.window, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(answers.texts().size(), 1);
        }
        // After the scope ends, the mark is still set and the disk still holds the starting
        // mission.
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
    }

    // Each row is a driver member function that returns one field, so the same test runs in the
    // number, type, height, owner, kills and difficulty fields.
    void return_in_a_field_saves_the_changes_data() {
        QTest::addColumn<LineEditOf>("field_of");
        QTest::newRow("unit number") << &UnitEditorDriver::unit_number;
        QTest::newRow("unit type") << &UnitEditorDriver::unit_type;
        QTest::newRow("height") << &UnitEditorDriver::height;
        QTest::newRow("owner") << &UnitEditorDriver::owner;
        QTest::newRow("kills") << &UnitEditorDriver::kills;
        QTest::newRow("difficulty") << &UnitEditorDriver::difficulty_field;
    }

    void return_in_a_field_saves_the_changes() {
        QFETCH(LineEditOf, field_of);
        UnitEditorDriver editor(mission);
        type_owner(editor, QStringLiteral("7"));

        // std::invoke calls the member pointer on the driver. Return in any of these fields saves
        // unit 1's typed owner into the table and does not write the file, so the mark stays.
        press_keys(std::invoke(field_of, editor), Qt::Key_Return);

        QCOMPARE(owner_line(editor), "\t\t\towner=7;");
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        QVERIFY(editor.window.isWindowModified());
    }

    // Save to File writes the table alone; Ctrl+S saves the typed edits into it first.
    void ctrl_s_saves_the_changes_then_writes_the_file() {
        // Return saves owner 7 into the table. The type typed afterwards stays only in its field,
        // so Save to File writes the owner but not "UNSAVED", and the mark stays for the pending
        // edit.
        UnitEditorDriver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        press_keys(editor.owner(), Qt::Key_Return);
        editor.retype(editor.unit_type(), QStringLiteral("UNSAVED"));
        editor.press(editor.save_to_file_button());
        QVERIFY(editor.fixture->bytes_on_disk().contains("owner=7;"));
        QVERIFY(!editor.fixture->bytes_on_disk().contains("UNSAVED"));
        QVERIFY(editor.window.isWindowModified());
        QVERIFY(editor.note()->isVisible());

        editor.retype(editor.kills(), QStringLiteral("5"));
        // Ctrl+S from the type field first saves both pending fields, type and kills, then writes.
        // Afterwards neither the window nor the session holds anything unsaved.
        press_keys(editor.unit_type(), Qt::Key_S, Qt::ControlModifier);

        QVERIFY(editor.fixture->bytes_on_disk().contains("\t\t\ttype=UNSAVED;\r\n"));
        QVERIFY(editor.fixture->bytes_on_disk().contains("\t\t\tkills=5;\r\n"));
        QVERIFY(!editor.window.isWindowModified());
        QVERIFY(!editor.fixture->session.has_unsaved_changes());
        QVERIFY(editor.note()->isVisible());
        QCOMPARE(editor.note()->text(), "Written to Cc01.ota.");
    }

    // The context menu lists the window's commands with their keys, for a user who does not know
    // them.
    void the_context_menu_lists_the_commands_and_their_keys() {
        // ActionsContextMenu makes Qt build the menu from actions() in their order, so this list
        // fixes both the commands and their order.
        UnitEditorDriver editor(mission);
        QCOMPARE(editor.window.contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList listed;
        for (const QAction* action : editor.window.actions()) {
            QStringList keys;
            // PortableText gives the same key names, such as "Ctrl+Shift+Z", on every platform. An
            // action with no shortcut yields an empty list and a caption ending in " | ".
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::PortableText);
            listed << caption_text(action->text()) + " | " + keys.join(", ");
        }
        QCOMPARE(listed, (QStringList{"Undo | Ctrl+Z",
                                      "Redo | Ctrl+Shift+Z, Ctrl+Y",
                                      "Save Changes and Write the File | Ctrl+S",
                                      "Open Another Mission... | Ctrl+O",
                                      "The Other Editor | Ctrl+E",
                                      "Show Changes | Ctrl+Shift+D",
                                      "Reload from Disk | Ctrl+Shift+R",
                                      "Merge with the File on Disk… | Ctrl+Shift+M",
                                      "Restore a Backup… | Ctrl+Shift+B",
                                      "Keys... | F1",
                                      "Close | Ctrl+W",
                                      "Quit | Ctrl+Q",
                                      "Select All Units | Ctrl+A",
                                      "Select All Like This: Same Type | ",
                                      "Select All Like This: Same Owner | ",
                                      "Duplicate Units | Ctrl+D",
                                      "Delete Units | Del",
                                      "Copy Units | Ctrl+C",
                                      "Paste Units | Ctrl+V",
                                      "Copy Units to Difficulty… | ",
                                      "Change Selected Units… | Ctrl+R"}));
    }

    void f1_lists_the_keys() {
        UnitEditorDriver editor(mission);
        // The keys box is answered Close. One box must appear, its text must name every listed
        // key, and the window must stay open.
        MessageBoxAnswers answers(QMessageBox::Close);
        press_keys(editor.unit_type(), Qt::Key_F1);
        QCOMPARE(answers.texts().size(), 1);
        for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+S", "Ctrl+E", "Escape", "Arrows"})
            QVERIFY2(answers.text().contains(QLatin1String(key)), key);
        QVERIFY(editor.window.isVisible());
    }

    // A field would take Ctrl+E as the end of its line: the window's command comes first, from
    // every field, the difficulty's own text field among them.
    void ctrl_e_works_from_every_field() {
        UnitEditorDriver editor(mission);
        QSignalSpy other_editor(&editor.window, &EditorWindow::otherEditorRequested);
        // Every line edit in the window, found by type, so a field added later is covered without
        // changing the test.
        const QList<QLineEdit*> fields = editor.window.findChildren<QLineEdit*>();
        QVERIFY(fields.contains(editor.difficulty_field()));
        for (QLineEdit* field : fields) {
            // Ctrl+E hides the window, so each round shows it again before focusing the next
            // field.
            editor.show();
            field->setFocus();
            QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
            // The field's object name is printed if the window is still visible.
            QVERIFY2(editor.window.isHidden(), qPrintable(field->objectName()));
        }
        QCOMPARE(other_editor.count(), fields.size());
    }

    // Both keys are pressed with Ctrl by the test.
    void ctrl_w_and_ctrl_q_close_through_the_prompt_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Ctrl+W") << Qt::Key_W;
        QTest::newRow("Ctrl+Q") << Qt::Key_Q;
    }

    // Unit 1's owner is saved into the table but not written, so closing has to ask.
    void ctrl_w_and_ctrl_q_close_through_the_prompt() {
        QFETCH(Qt::Key, key);
        UnitEditorDriver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        press_keys(editor.owner(), Qt::Key_Return);
        {
            // Cancel at the prompt keeps the window open. The one question names the fixture's
            // file with native separators.
            MessageBoxAnswers answers(QMessageBox::Cancel);
            press_keys(editor.owner(), key, Qt::ControlModifier);
            QCOMPARE(answers.texts().size(), 1);
            // The question names the file on disk, not the game's path.
            const QString file = QDir::toNativeSeparators(editor.fixture->file());
            QVERIFY2(answers.text().contains(file), qPrintable(answers.text()));
        }
        QVERIFY(editor.window.isVisible());

        // The offscreen platform does not give the focus back when the box closes.
        QApplication::setActiveWindow(&editor.window);
        // Discard closes the window without writing, so the disk still holds the starting mission.
        MessageBoxAnswers answers(QMessageBox::Discard);
        press_keys(editor.owner(), key, Qt::ControlModifier);
        QVERIFY(editor.window.isHidden());
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
    }
};

QTEST_MAIN(UnitEditorTitleKeysTest)
#include "unit_editor_title_keys_test.moc"
