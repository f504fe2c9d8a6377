/*
 * Checks undo and redo in the unit editor window by acting as a user would and comparing results.
 * Each test builds a UnitEditorDriver from the same mission bytes and makes changes through
 * typing, buttons, keys, map clicks or the session itself. It then undoes and redoes, comparing
 * the fixture's table bytes and a snapshot of the window from shown(). make_change turns each data
 * row name into a sequence of user actions on unit 1 of Easy. command_state and undo_and_redo find
 * the window's commands by their Ctrl+Z and Ctrl+Y shortcuts to check their text and whether they
 * are enabled.
 */
#include "message_box_answers.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QAction>
#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QList<QByteArray> lines = qt_lines(unit_mission_lines());
// Every test starts from these CRLF-joined bytes, and comparing table_bytes() against them proves
// that an undo went all the way back.
const QByteArray mission = crlf_lines(lines);

// What the window shows of the unit, its marker and the list, one line each so that a difference
// reads plainly.
QStringList shown(const UnitEditorDriver& editor) {
    // The marker's widget position is part of the snapshot, so a change on the map shows even when
    // the text fields agree.
    const QPoint marker = editor.marker()->pos();
    return {QStringLiteral("line %1").arg(editor.window.shown_header_line()),
            "number " + editor.unit_number()->text(),
            "difficulty " + editor.difficulty()->currentText(),
            "type " + editor.unit_type()->text(),
            "x " + editor.x_position()->text(),
            "y " + editor.y_position()->text(),
            "owner " + editor.owner()->text(),
            "health " + editor.health_value()->text(),
            "kills " + editor.kills()->text(),
            QStringLiteral("marker %1, %2").arg(marker.x()).arg(marker.y()),
            "listed " + editor.list_column(UnitListModel::type).join(QLatin1Char(' ')),
            "selected " + editor.selected_unit()};
}

// A change of unit 1 of Easy, made as the user would make it.
void make_change(const UnitEditorDriver& editor, const QString& change) {
    // The strings must match the row names at 96 exactly. An unknown name makes no change, so the
    // QVERIFY at 110 fails.
    if (change == "Save Changes") {
        editor.retype(editor.unit_type(), QStringLiteral("NEWTYPE"));
        editor.retype(editor.kills(), QStringLiteral("9"));
        editor.press(editor.save_changes_button());
    } else if (change == "Return in a field") {
        editor.retype(editor.owner(), QStringLiteral("1"));
        QTest::keyClick(editor.owner(), Qt::Key_Return);
    } else if (change == "marker carried") {
        // Two map clicks around a pointer move, then Save Changes. The outcome is judged only
        // through the table bytes and the shown() snapshot.
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        editor.click_map({20, 10});
        editor.press(editor.save_changes_button());
    } else if (change == "arrow key") {
        // Focus goes to the map first so that the Shift+Down key reaches it rather than the field
        // that had focus.
        editor.placement_map()->setFocus();
        QTest::keyClick(editor.placement_map(), Qt::Key_Down, Qt::ShiftModifier);
        editor.press(editor.save_changes_button());
    } else if (change == "slider") {
        editor.health_slider()->setFocus();
        QTest::keyClick(editor.health_slider(), Qt::Key_Right);
        editor.press(editor.save_changes_button());
    } else if (change == "auto save") {
        // With auto save clicked on, no Save Changes is pressed. Moving to unit 12 is what writes
        // the typed type.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.unit_type(), QStringLiteral("AUTOSAVED"));
        editor.show_unit(QStringLiteral("12"));
    } else if (change == "auto save, list row") {
        // Same as above, but the unit is left through list row 0 instead of the unit number.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.height(), QStringLiteral("99"));
        editor.click_list_row(0);
    } else if (change == "Ctrl+S") {
        editor.retype(editor.kills(), QStringLiteral("9"));
        // The shortcut is sent to the kills field while the typed value is still unsaved there.
        QTest::keyClick(editor.kills(), Qt::Key_S, Qt::ControlModifier);
    }
}

// The window's command with the key, and what it says and whether it can be used now.
QString command_state(const UnitEditorDriver& editor, const QKeySequence& key) {
    // The first action whose shortcuts include the key is reported. If no action has it, a message
    // naming the key makes the comparison fail readably.
    for (const QAction* action : editor.window.actions())
        if (action->shortcuts().contains(key))
            return action->text() + (action->isEnabled() ? "" : " (disabled)");
    return QStringLiteral("no command has %1").arg(key.toString());
}

// Ordered as undo, then redo, to match the expected lists in the tests.
QStringList undo_and_redo(const UnitEditorDriver& editor) {
    return {command_state(editor, QKeySequence(Qt::CTRL | Qt::Key_Z)),
            command_state(editor, QKeySequence(Qt::CTRL | Qt::Key_Y))};
}

} // namespace

class UnitEditorUndoTest : public QObject {
    Q_OBJECT

  private slots:
    // Applied application-wide before any window is built, so every test lays out with the same
    // font.
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Each row name must have a branch in make_change.
    void every_change_is_undone_and_redone_data() {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"Save Changes", "Return in a field", "marker carried", "arrow key", "slider",
              "auto save", "auto save, list row", "Ctrl+S"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    // Fields, marker and list follow, and the unit changed is shown again wherever the user went.
    void every_change_is_undone_and_redone() {
        QFETCH(QString, change);
        UnitEditorDriver editor(mission);
        // Taken before the change, when the window shows unit 1 of Easy.
        const QStringList before = shown(editor);

        make_change(editor, change);
        const QByteArray changed_table = editor.fixture->table_bytes();
        QVERIFY(changed_table != mission);
        // The change may leave the window on another unit, so the after snapshot is taken on unit
        // 1. Moving on to unit 12 then makes undo and redo bring the view back by themselves.
        editor.show_unit(QStringLiteral("1"));
        const QStringList after = shown(editor);
        editor.show_unit(QStringLiteral("12"));

        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(shown(editor), before);

        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), changed_table);
        QCOMPARE(shown(editor), after);

        editor.undo();
        // The second redo goes through the Ctrl+Y keystroke on the window rather than the driver's
        // redo, so the shortcut must do the same.
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(editor.fixture->table_bytes(), changed_table);
        QCOMPARE(shown(editor), after);
    }

    // Kills starts at 3. Saving 4 and then 5 gives two steps; undo shows 4, then 3 with the table
    // back to mission. A third undo changes nothing. After a redo to 4, saving owner 6 clears the
    // redo list, so the final redo leaves kills at 4.
    void steps_are_undone_last_first_and_redone_in_order() {
        UnitEditorDriver editor(mission);
        editor.retype(editor.kills(), QStringLiteral("4"));
        editor.press(editor.save_changes_button());
        editor.retype(editor.kills(), QStringLiteral("5"));
        editor.press(editor.save_changes_button());

        editor.undo();
        QCOMPARE(editor.kills()->text(), "4");
        editor.undo();
        QCOMPARE(editor.kills()->text(), "3");
        QCOMPARE(editor.fixture->table_bytes(), mission);
        // Nothing left to undo: nothing happens.
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);

        editor.redo();
        QCOMPARE(editor.kills()->text(), "4");
        // A new change drops what could be redone.
        editor.retype(editor.owner(), QStringLiteral("6"));
        editor.press(editor.save_changes_button());
        editor.redo();
        QCOMPARE(editor.kills()->text(), "4");
        QCOMPARE(editor.owner()->text(), "6");
    }

    void undo_goes_back_to_the_difficulty_and_unit_of_the_change() {
        UnitEditorDriver editor(mission);
        // Index 1 is Medium. The change is made on Medium unit 1, and the window is then moved to
        // Easy unit 12.
        editor.difficulty()->setCurrentIndex(1);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.unit_type(), QStringLiteral("ARMFLASH"));
        editor.press(editor.save_changes_button());
        const QStringList after = shown(editor);
        editor.difficulty()->setCurrentIndex(0);
        editor.show_unit(QStringLiteral("12"));

        // Undo switches back to Medium and unit 1 and restores ARMPW. The list then shows Medium's
        // single unit.
        editor.undo();
        QCOMPARE(editor.difficulty()->currentText(), "Medium");
        QCOMPARE(editor.unit_number()->text(), "1");
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(editor.unit_type()->text(), "ARMPW");
        QCOMPARE(editor.list_column(UnitListModel::type), QStringList{"ARMPW"});

        editor.difficulty()->setCurrentIndex(0);
        editor.show_unit(QStringLiteral("12"));
        editor.redo();
        QCOMPARE(shown(editor), after);
    }

    // The unit is shown as it was looked up then: a number that ran past the difficulty's units
    // shows the same unit, and the label says so again.
    void undo_shows_a_unit_found_past_its_difficulty_as_it_was_found() {
        UnitEditorDriver editor(mission);
        // Under Easy, number 3 lands on Hard unit 3's header line, and the shown_from label is
        // non-empty to say so.
        editor.show_unit(QStringLiteral("3"));
        QCOMPARE(editor.window.shown_header_line(), standard::hard_unit3);
        const QString said = editor.shown_from()->text();
        QVERIFY(!said.isEmpty());
        editor.retype(editor.unit_type(), QStringLiteral("CORE"));
        editor.press(editor.save_changes_button());
        editor.show_unit(QStringLiteral("1"));

        // After undo the window keeps difficulty Easy and number 3 as they were typed. It shows
        // the Hard header again with the original CORGATOR type and the same label text.
        editor.undo();
        QCOMPARE(editor.window.shown_header_line(), standard::hard_unit3);
        QCOMPARE(editor.unit_number()->text(), "3");
        QCOMPARE(editor.difficulty()->currentText(), "Easy");
        QCOMPARE(editor.unit_type()->text(), "CORGATOR");
        QCOMPARE(editor.shown_from()->text(), said);
    }

    // Undo goes on past a write of the file; the mark says whether the table differs from it.
    void the_mark_follows_undo_and_redo_past_a_save() {
        // The mark is set while the table differs from the last written file. Saved with kills 4,
        // undoing to 3 sets it and redoing clears it.
        UnitEditorDriver editor(mission);
        editor.retype(editor.kills(), QStringLiteral("4"));
        editor.press(editor.save_changes_button());
        QVERIFY(editor.window.isWindowModified());
        editor.undo();
        QVERIFY(!editor.window.isWindowModified());
        editor.redo();
        QVERIFY(editor.window.isWindowModified());

        editor.press(editor.save_to_file_button());
        QVERIFY(!editor.window.isWindowModified());
        editor.undo();
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.kills()->text(), "3");
        editor.redo();
        QVERIFY(!editor.window.isWindowModified());

        // Undone past the write and saved again: the file takes the undone table.
        editor.undo();
        editor.press(editor.save_to_file_button());
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        QVERIFY(!editor.window.isWindowModified());
    }

    // Another editor's changes of the same mission are undone here too, and this window stays on
    // its unit; a change of the unit shown shows in its fields.
    void changes_made_elsewhere_are_undone_here() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("12"));
        const QStringList before = shown(editor);
        editor.fixture->session.change(
            [](MissionDocument& document) {
                document.set_line(3, "\tname=Renamed;");
                document.set_line(standard::easy_unit12 + 2, "\t\t\ttype=CORBAW;");
            },
            EditorPlace{Editor::map_settings, 0, {}, {}});
        QCOMPARE(editor.unit_type()->text(), "CORBAW");

        // Undo restores both lines, and the window stays on unit 12 with its earlier snapshot.
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(shown(editor), before);
        editor.redo();
        QCOMPARE(editor.fixture->document().line(3), "\tname=Renamed;");
        QCOMPARE(editor.unit_type()->text(), "CORBAW");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
    }

    // Undo and Redo say what they take back or make again, and cannot be used when there is
    // nothing to take back or make again.
    void undo_and_redo_name_their_step_and_are_disabled_when_empty() {
        UnitEditorDriver editor(mission);
        QCOMPARE(undo_and_redo(editor), (QStringList{"Undo (disabled)", "Redo (disabled)"}));

        // Typing alone already makes an undoable step, before Save Changes is pressed.
        editor.retype(editor.kills(), QStringLiteral("4"));
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo Typing in unit 1 (Easy)", "Redo (disabled)"}));
        editor.press(editor.save_changes_button());
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo Save Changes to unit 1 (Easy)", "Redo (disabled)"}));
        editor.undo();
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo (disabled)", "Redo Save Changes to unit 1 (Easy)"}));
        editor.redo();

        editor.retype(editor.kills(), QStringLiteral("5"));
        // Unsaved typing of 5 is undone as its own step. Undo then names the save before it, and
        // Redo names the typing.
        editor.undo();
        QCOMPARE(undo_and_redo(editor), (QStringList{"Undo Save Changes to unit 1 (Easy)",
                                                     "Redo Typing in unit 1 (Easy)"}));
        editor.redo();
        QCOMPARE(editor.kills()->text(), "5");
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo Typing in unit 1 (Easy)", "Redo (disabled)"}));

        // Leaving unit 1 with the typing of 5 unsaved records an "Edits Dropped" step.
        editor.show_unit(QStringLiteral("12"));
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo Edits Dropped from unit 1 (Easy)", "Redo (disabled)"}));
        // With auto save on, typing on unit 12 and leaving it records an "Auto Save" step named
        // for unit 12.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.kills(), QStringLiteral("6"));
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(undo_and_redo(editor),
                 (QStringList{"Undo Auto Save of unit 12 (Easy)", "Redo (disabled)"}));
    }

    // Changes an ended run left, restored when the mission opens, are a step of their own.
    void a_restore_is_undone_and_redone() {
        // The driver starts hidden, so recovered changes are offered before the window is shown.
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        {
            // A second session on the same mission changes unit 1's type line and ends at the
            // close of the block. That leaves changes for the open session to offer.
            EditingSession ended(loaded_mission(fixture_game_path));
            ended.change([](MissionDocument& document) {
                document.set_line(standard::easy_unit1 + 2, "\t\t\ttype=RESTORED;");
            });
        }
        {
            // The message box is answered Yes, and exactly one box must have been shown.
            MessageBoxAnswers answers(QMessageBox::Yes);
            editor.fixture->session.offer_recovered_changes(&editor.window);
            QCOMPARE(answers.texts().size(), 1);
        }
        editor.show();
        QCOMPARE(editor.unit_type()->text(), "RESTORED");
        QVERIFY(editor.window.isWindowModified());

        // Undoing the restore returns the table to mission, shows the CORAK type again and clears
        // the mark.
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(editor.unit_type()->text(), "CORAK");
        QVERIFY(!editor.window.isWindowModified());
        editor.redo();
        QCOMPARE(editor.unit_type()->text(), "RESTORED");
        // Redo puts RESTORED back in the list between the other two units.
        QCOMPARE(editor.list_column(UnitListModel::type),
                 (QStringList{"ARMCOM", "RESTORED", "CORSTORM"}));
    }
};

QTEST_MAIN(UnitEditorUndoTest)
#include "unit_editor_undo_test.moc"
