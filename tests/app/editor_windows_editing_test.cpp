/*
 * Qt tests of how the unit editor and the map settings editor share one open mission's typed
 * edits. Typing in either editor marks the other as modified. Ctrl+S from either editor writes
 * both sets of edits, and the close question and the recovery file cover both. Undo and redo work
 * across the two windows. Most tests start from TypedSettingsThenUnits, drive widgets through the
 * driver objects, and then check ProgramRun's bytes on disk, its recovery file and the visible
 * windows. MessageBoxAnswers is given the button to press, and its recorded texts are counted
 * afterwards.
 */
#include "message_box_answers.hpp"
#include "program_run.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QtTest>

#include <optional>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// Expected outputs are built by the same function with single lines replaced, so comparing against
// these unchanged bytes shows that nothing was written.
const QByteArray original = both_editors_mission();

// Core 01 open in the map settings editor, gravity typed as 90 and not saved, then the unit
// editor shown by "Edit units".
struct TypedSettingsThenUnits {
    // The unit editor pointer is dereferenced before "Edit units" is pressed, so choosing a
    // mission is expected to have created that window already while it is still hidden.
    TypedSettingsThenUnits() {
        run.put_mission("Cc01.ota", original);
        run.choose(false, QStringLiteral("01"), Editor::map_settings);
        settings_.emplace(run.map_settings_window());
        units_.emplace(*run.windows.unit_editor());
        settings().retype(settings().gravity(), QStringLiteral("90"));
        settings().press(settings().edit_units_button());
    }

    MapSettingsDriver& settings() { return *settings_; }
    UnitEditorDriver& units() { return *units_; }

    ProgramRun run;

  private:
    // These are optional so that the drivers can be built in the constructor body, after run has
    // chosen the mission and the windows they wrap exist.
    std::optional<MapSettingsDriver> settings_;
    std::optional<UnitEditorDriver> units_;
};

// Used as a test data column to pick which editor receives key presses. The metatype declaration
// below lets QTest store it.
enum class Window { units, map_settings };

} // namespace

Q_DECLARE_METATYPE(Window)

class EditorWindowsEditingTest : public QObject {
    Q_OBJECT

  private slots:
    // Set once, before any test creates a window, so every window uses the editor font.
    void initTestCase() { QApplication::setFont(editor_font()); }

    void typed_settings_stay_pending_in_the_unit_editor_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("Save") << QMessageBox::Save;
        QTest::newRow("Discard") << QMessageBox::Discard;
        QTest::newRow("Cancel") << QMessageBox::Cancel;
    }

    // Typed map settings belong to the mission: the unit editor's title marks them, its close
    // question counts them and its Save writes them; Cancel leaves them where they were typed.
    void typed_settings_stay_pending_in_the_unit_editor() {
        QFETCH(QMessageBox::StandardButton, answer);
        TypedSettingsThenUnits mission;
        ProgramRun& run = mission.run;
        // The edit was typed in map settings, yet only the unit editor is shown, and its modified
        // flag and the recovery file already carry the pending gravity.
        QCOMPARE(visible_windows(), QStringList{"unit_editor"});
        QVERIFY(mission.units().window.isWindowModified());
        QVERIFY(run.recovered("Cc01.ota"));

        MessageBoxAnswers answers(answer);
        // close() returns true only when the window really closed, so Cancel yields false. Each
        // answer raises exactly one question.
        QCOMPARE(mission.units().window.close(), answer != QMessageBox::Cancel);
        QCOMPARE(answers.texts().size(), 1);
        QCOMPARE(run.on_disk("Cc01.ota"), answer == QMessageBox::Save
                                              ? both_editors_mission({{19, "\tgravity=90;"}})
                                              : original);
        // The recovery file survives only when Cancel keeps the mission open. Save and Discard
        // both remove it.
        QCOMPARE(run.recovered("Cc01.ota").has_value(), answer == QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            // After Cancel, switching back shows the typed 90 still in place and the map settings
            // window still marked modified.
            mission.units().press(mission.units().edit_map_settings_button());
            QCOMPARE(visible_windows(), QStringList{"map_settings_editor"});
            QCOMPARE(mission.settings().gravity()->text(), QStringLiteral("90"));
            QVERIFY(mission.settings().window.isWindowModified());
        }
    }

    void ctrl_s_writes_the_typed_edits_of_both_editors_data() {
        QTest::addColumn<Window>("pressed_in");
        QTest::newRow("in the unit editor") << Window::units;
        QTest::newRow("in the map settings editor") << Window::map_settings;
    }

    void ctrl_s_writes_the_typed_edits_of_both_editors() {
        QFETCH(Window, pressed_in);
        TypedSettingsThenUnits mission;
        mission.settings().press(mission.settings().win_game());
        mission.units().retype(mission.units().owner(), QStringLiteral("7"));
        if (pressed_in == Window::map_settings) {
            mission.units().press(mission.units().edit_map_settings_button());
            mission.settings().press_on_window(QKeySequence::Save);
        } else {
            mission.units().press_on_window(QKeySequence::Save);
        }
        // From either window, one Ctrl+S writes all three pending lines: gravity (19), win
        // condition (24) and owner (35). Afterwards the session and both windows report nothing
        // unsaved.
        QCOMPARE(
            mission.run.on_disk("Cc01.ota"),
            both_editors_mission(
                {{19, "\tgravity=90;"}, {24, "\tDestroyAllUnits=0;"}, {35, "\t\t\towner=7;"}}));
        QVERIFY(!mission.run.windows.session()->has_unsaved_changes());
        QVERIFY(!mission.units().window.isWindowModified());
        QVERIFY(!mission.settings().window.isWindowModified());
    }

    // The map settings editor asks about a value the game would misread even while hidden; its
    // Cancel stops the unit editor's Ctrl+S, and nothing is written.
    void a_misread_setting_is_asked_about_from_the_unit_editor() {
        TypedSettingsThenUnits mission;
        mission.units().press(mission.units().edit_map_settings_button());
        // A gravity with a trailing semicolon is the value the map settings editor asks about,
        // even after it is hidden again.
        mission.settings().retype(mission.settings().gravity(), QStringLiteral("9;"));
        mission.settings().press(mission.settings().edit_units_button());
        mission.units().retype(mission.units().owner(), QStringLiteral("7"));

        // Cancel answers the gravity question and aborts the save. The disk is untouched, and the
        // unit editor stays modified and remains the only window.
        MessageBoxAnswers cancel(QMessageBox::Cancel);
        mission.units().press_on_window(QKeySequence::Save);
        QCOMPARE(cancel.texts().size(), 1);
        QVERIFY2(cancel.text().contains(QStringLiteral("Gravity")), qPrintable(cancel.text()));
        QCOMPARE(mission.run.on_disk("Cc01.ota"), original);
        QVERIFY(mission.units().window.isWindowModified());
        QCOMPARE(visible_windows(), QStringList{"unit_editor"});
    }

    // Whatever the user typed in either editor is in the recovery file, and nowhere else yet.
    void the_recovery_file_holds_the_typed_text_of_both_editors() {
        TypedSettingsThenUnits mission;
        mission.units().retype(mission.units().owner(), QStringLiteral("7"));
        // The recovery file already holds both typed edits, while the session's document still
        // equals the original bytes.
        const QByteArray both =
            both_editors_mission({{19, "\tgravity=90;"}, {35, "\t\t\towner=7;"}});
        QCOMPARE(mission.run.recovered("Cc01.ota"), std::optional<QByteArray>(both));
        QCOMPARE(mission.run.windows.session()->document().bytes(), original.toStdString());

        // The unit editor's save changes button writes nothing to disk and leaves the recovery
        // contents as they were.
        mission.units().press(mission.units().save_changes_button());
        QCOMPARE(mission.run.recovered("Cc01.ota"), std::optional<QByteArray>(both));
        QCOMPARE(mission.run.on_disk("Cc01.ota"), original);
    }

    void a_map_settings_change_is_taken_back_from_either_window_data() {
        QTest::addColumn<Window>("undone_in");
        QTest::newRow("undone in the unit editor, redone in map settings") << Window::units;
        QTest::newRow("undone in map settings, redone in the unit editor") << Window::map_settings;
    }

    void a_map_settings_change_is_taken_back_from_either_window() {
        QFETCH(Window, undone_in);
        TypedSettingsThenUnits mission;
        MapSettingsDriver& settings = mission.settings();
        UnitEditorDriver& units = mission.units();
        units.press(units.edit_map_settings_button());
        // After this the file holds gravity 90, giving a saved baseline that undo moves away from
        // and redo returns to.
        settings.save_changes();
        const QByteArray saved = both_editors_mission({{19, "\tgravity=90;"}});
        QCOMPARE(mission.run.on_disk("Cc01.ota"), saved);
        settings.press(settings.edit_units_button());

        // press sends keys to the named window, and go_to switches windows with the edit buttons,
        // just as a user would.
        const auto press = [&](Window in, const QKeySequence& keys) {
            if (in == Window::units)
                units.press_on_window(keys);
            else
                settings.press_on_window(keys);
        };
        const auto go_to = [&](Window to) {
            if (to == Window::units)
                settings.press(settings.edit_units_button());
            else
                units.press(units.edit_map_settings_button());
        };
        // Undo and redo always happen in different windows. For example, undone_in == units means
        // the redo is pressed in map settings.
        const Window redone_in = undone_in == Window::units ? Window::map_settings : Window::units;
        if (undone_in == Window::map_settings)
            go_to(Window::map_settings);
        press(undone_in, QKeySequence::Undo);
        QCOMPARE(mission.run.windows.session()->document().line(19),
                 std::string_view("\tgravity=112;"));
        QVERIFY(units.window.isWindowModified());
        go_to(redone_in);
        QCOMPARE(settings.gravity()->text(), QStringLiteral("112"));

        // Ctrl+Shift+Z redoes the change back to 90. That matches the file again, so the session
        // is clean and nothing new is written.
        press(redone_in, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(settings.gravity()->text(), QStringLiteral("90"));
        QVERIFY(!mission.run.windows.session()->has_unsaved_changes());
        QCOMPARE(mission.run.on_disk("Cc01.ota"), saved);
    }
};

QTEST_MAIN(EditorWindowsEditingTest)
#include "editor_windows_editing_test.moc"
