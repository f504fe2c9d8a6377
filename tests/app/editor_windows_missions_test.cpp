/*
 * Qt tests of moving from one mission to the next in a single run. Ctrl+O from either editor first
 * closes the open mission through the close question, and only then shows the chooser. The chooser
 * comes back focused on the number field. Each mission's editors show and write only that
 * mission's values. A mission reopened in the same run returns to the difficulty and unit it last
 * showed. Each test builds a ProgramRun, places files with put_mission and chooses one, then
 * checks disk bytes, recovery files and the visible windows.
 */
#include "message_box_answers.hpp"
#include "program_run.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QByteArray original = both_editors_mission();

enum class Window { units, map_settings };

} // namespace

Q_DECLARE_METATYPE(Window)

class EditorWindowsMissionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Each row sets where Ctrl+O is pressed, whether an edit is pending, the button given to any
    // question, and whether the file is made read-only so that Save fails.
    void ctrl_o_closes_the_mission_then_shows_the_chooser_data() {
        QTest::addColumn<Window>("pressed_in");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("read_only");
        QTest::newRow("unit editor, Save") << Window::units << true << QMessageBox::Save << false;
        QTest::newRow("unit editor, Discard")
            << Window::units << true << QMessageBox::Discard << false;
        QTest::newRow("unit editor, Cancel")
            << Window::units << true << QMessageBox::Cancel << false;
        QTest::newRow("map settings, Discard")
            << Window::map_settings << true << QMessageBox::Discard << false;
        QTest::newRow("nothing unsaved: no question")
            << Window::map_settings << false << QMessageBox::NoButton << false;
        // The mission stays open: choosing another would lose its changes.
        QTest::newRow("Save fails") << Window::units << true << QMessageBox::Save << true;
    }

    // Another mission is opened only once the one open is closed, through the close question.
    void ctrl_o_closes_the_mission_then_shows_the_chooser() {
        QFETCH(Window, pressed_in);
        QFETCH(bool, unsaved);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, read_only);
        ProgramRun run;
        run.put_mission("Cc01.ota", original);
        run.choose(false, QStringLiteral("01"), Editor::units);
        UnitEditorDriver units = run.unit_editor();
        MapSettingsDriver settings(run.map_settings_window());
        // The owner is typed and the save changes button pressed, which keeps the edit pending
        // without writing it to disk, so Ctrl+O has something to ask about.
        if (unsaved) {
            units.retype(units.owner(), QStringLiteral("7"));
            units.press(units.save_changes_button());
        }
        const QString editor_name =
            pressed_in == Window::units ? "unit_editor" : "map_settings_editor";
        if (pressed_in == Window::map_settings)
            units.press(units.edit_map_settings_button());

        // With only owner_read permission the save fails, which raises a second message after the
        // question.
        if (read_only)
            fs::permissions(run.prefix.file("Cc01.ota"), fs::perms::owner_read);

        MessageBoxAnswers answers(answer);
        if (pressed_in == Window::units)
            units.press_on_window(QKeySequence::Open);
        else
            settings.press_on_window(QKeySequence::Open);

        // With the failure said after the question.
        QCOMPARE(answers.texts().size(), (unsaved ? 1 : 0) + (read_only ? 1 : 0));
        // Worked row "Save fails": Save with read_only gives saved=false and closed=false, so the
        // editor stays, the file stays original and the recovery file is kept. In the row "nothing
        // unsaved", NoButton is not Cancel, so the chooser appears.
        const bool saved = answer == QMessageBox::Save && !read_only;
        const bool closed = answer != QMessageBox::Cancel && !read_only;
        QCOMPARE(visible_windows(), QStringList{closed ? "mission_chooser" : editor_name});
        QCOMPARE(run.on_disk("Cc01.ota"),
                 saved ? both_editors_mission({{35, "\t\t\towner=7;"}}) : original);
        // A recovery file exists exactly when the mission stayed open.
        QCOMPARE(run.recovered("Cc01.ota").has_value(), !closed);
    }

    // The chooser comes back ready for the next number: typed over the last one, Return opens it.
    void after_ctrl_o_the_next_number_is_typed_and_opened_by_return() {
        ProgramRun run;
        run.put_mission("Cc01.ota", original);
        run.put_mission("Cc02.ota", original);
        run.choose(false, QStringLiteral("01"), Editor::units);
        run.unit_editor().press_on_window(QKeySequence::Open);
        QCOMPARE(visible_windows(), QStringList{"mission_chooser"});

        // The chooser focuses the number box with "01" selected, so the keys "02" replace it and
        // Return opens Cc02.ota.
        QComboBox* number = run.chooser.mission_number();
        QCOMPARE(run.chooser.window.focusWidget(), number);
        QCOMPARE(number->lineEdit()->selectedText(), QStringLiteral("01"));
        QTest::keyClicks(number, QStringLiteral("02"));
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(visible_windows(), QStringList{"unit_editor"});
        QVERIFY(run.windows.session()->file().filename() == "Cc02.ota");
    }

    // One run: a mission edited in both editors and saved through the question of Ctrl+O, then
    // another one chosen in the chooser and edited in both, then a third from a file dialog. Each
    // mission's editors show its own values and write its own file.
    void a_user_edits_missions_one_after_another() {
        ProgramRun run;
        run.put_mission("Cc01.ota", original);
        QList<QByteArray> arm_lines = both_editors_lines();
        arm_lines[18] = "\tgravity=50;";
        run.put_mission("Ac05.ota", crlf_lines(arm_lines));
        // The backup lies outside the prefix and is reached through the chooser's file dialog.
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(QStringLiteral("backup.ota"));
        write_bytes(backup.toStdString(), original.toStdString());

        run.choose(false, QStringLiteral("01"), Editor::map_settings);
        {
            MapSettingsDriver settings(run.map_settings_window());
            settings.retype(settings.gravity(), QStringLiteral("90"));
            settings.press(settings.edit_units_button());
            const UnitEditorDriver units = run.unit_editor();
            units.retype(units.owner(), QStringLiteral("7"));
            MessageBoxAnswers save(QMessageBox::Save);
            units.press_on_window(QKeySequence::Open);
            QCOMPARE(save.texts().size(), 1);
        }
        // Both editors' edits reach Cc01.ota through the Save answer to Ctrl+O's one question.
        const QByteArray first_saved =
            both_editors_mission({{19, "\tgravity=90;"}, {35, "\t\t\towner=7;"}});
        QCOMPARE(run.on_disk("Cc01.ota"), first_saved);
        QCOMPARE(visible_windows(), QStringList{"mission_chooser"});

        // Choosing with true and "05" opens Ac05.ota, as the file name check confirms.
        run.choose(true, QStringLiteral("05"), Editor::units);
        QVERIFY(run.windows.session()->file().filename() == "Ac05.ota");
        {
            const UnitEditorDriver units = run.unit_editor();
            // The owner shows 2, the value in Ac05's own lines, not the 7 just saved to Cc01.
            QCOMPARE(units.owner()->text(), QStringLiteral("2"));
            units.retype(units.unit_number(), QStringLiteral("2"));
            units.retype(units.owner(), QStringLiteral("1"));
            units.press(units.save_changes_button());
            units.press(units.edit_map_settings_button());
            MapSettingsDriver settings(run.map_settings_window());
            QCOMPARE(settings.gravity()->text(), QStringLiteral("50"));
            settings.press(settings.lose_game());
            settings.save_changes();
            // After save_changes nothing is pending, so Ctrl+O must ask nothing and the Cancel
            // answer stays unused.
            MessageBoxAnswers none(QMessageBox::Cancel);
            settings.press_on_window(QKeySequence::Open);
            QVERIFY2(!none.answered(), qPrintable(none.text()));
        }
        run.chooser.answer_file_dialog([&] { run.chooser.press(run.chooser.open_file_button()); },
                                       backup);
        // Ac05.ota now holds the lose condition and owner 1 for unit 2 in its own CRLF form, while
        // Cc01.ota keeps the first mission's save.
        arm_lines[24] = "\tKillCommander=1;";
        arm_lines[45] = "\t\t\towner=1;";
        QCOMPARE(run.on_disk("Ac05.ota"), crlf_lines(arm_lines));
        QCOMPARE(run.on_disk("Cc01.ota"), first_saved);

        QCOMPARE(visible_windows(), QStringList{"unit_editor"});
        const UnitEditorDriver units = run.unit_editor();
        // The title ends with the backup's file name and Qt's [*] modified placeholder.
        QVERIFY(units.window.windowTitle().endsWith(QStringLiteral("backup.ota[*]")));
        units.retype(units.owner(), QStringLiteral("3"));
        units.press_on_window(QKeySequence::Save);
        // Ctrl+S writes the third mission only into the backup file, and Ac05.ota is left as it
        // was.
        QCOMPARE(qt_bytes(read_bytes(backup.toStdString())),
                 both_editors_mission({{35, "\t\t\towner=3;"}}));
        QCOMPARE(run.on_disk("Ac05.ota"), crlf_lines(arm_lines));
    }

    // Within one run, a mission opened again shows the difficulty and unit it showed when it was
    // closed, even when it opens in the map settings editor first; another mission opens as
    // always.
    void a_mission_opened_again_comes_back_to_the_unit_last_shown() {
        ProgramRun run;
        const QByteArray units = crlf_lines(qt_lines(unit_mission_lines()));
        run.put_mission("Cc01.ota", units);
        run.put_mission("Cc02.ota", units);
        run.choose(false, QStringLiteral("01"), Editor::units);
        {
            const UnitEditorDriver editor = run.unit_editor();
            editor.choose_difficulty(QStringLiteral("Hard"));
            editor.show_unit(QStringLiteral("3"));
            QCOMPARE(editor.window.shown_header_line(), standard::hard_unit3);
            // Nothing was edited, so Ctrl+O closes the mission without a question.
            editor.press_on_window(QKeySequence::Open);
        }
        run.choose(false, QStringLiteral("02"), Editor::units);
        {
            const UnitEditorDriver editor = run.unit_editor();
            // A different mission opens at the defaults: Easy and unit 1.
            QCOMPARE(editor.difficulty()->currentText(), QStringLiteral("Easy"));
            QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
            editor.press_on_window(QKeySequence::Open);
        }
        // Cc01 is reopened in map settings first. Switching to units still restores Hard (index
        // 2), unit 3 and a selection in the unit list.
        run.choose(false, QStringLiteral("01"), Editor::map_settings);
        MapSettingsDriver settings(run.map_settings_window());
        settings.press(settings.edit_units_button());
        const UnitEditorDriver editor = run.unit_editor();
        QCOMPARE(editor.difficulty()->currentText(), QStringLiteral("Hard"));
        QCOMPARE(editor.difficulty()->currentIndex(), 2);
        QCOMPARE(editor.unit_number()->text(), QStringLiteral("3"));
        QCOMPARE(editor.window.shown_header_line(), standard::hard_unit3);
        QVERIFY(editor.unit_list()->selectionModel()->hasSelection());
    }
};

QTEST_MAIN(EditorWindowsMissionsTest)
#include "editor_windows_missions_test.moc"
