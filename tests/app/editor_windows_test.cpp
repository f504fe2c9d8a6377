/*
 * Tests for EditorWindows, driven by pressing real buttons: which top-level window is left visible
 * after each step, that a hidden editor keeps what was typed, that a map setting problem opens map
 * settings at its field, that closing the one visible window ends the event loop, and how unsaved
 * and recovered changes are asked about. Most tests build a Run, which writes the sample mission
 * into a temporary Wine prefix, starts the windows and wraps the chooser in a driver.
 * visible_windows() reports windows by object name, so the expected lists are names such as
 * "mission_chooser".
 */
#include "chooser_driver.hpp"
#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include "app/editor_windows.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The map settings lines as Qt byte arrays, each ended with CR LF; tests compare the file on disk
// with it to prove that nothing was written.
const QByteArray sample = crlf_lines(qt_lines(map_settings_lines()));

// The program's event loop until it quits by itself; 1 when it had to be stopped.
int run_until_quit() {
    // If the program has not quit after 10 seconds, the timer forces exec() to return 1, so a hang
    // fails the comparison instead of blocking the suite; a quit the program makes itself returns
    // 0.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QApplication::exit(1); });
    stop.start(10000);
    return QApplication::exec();
}

// A run with the sample mission as Core mission 01.
struct Run {
    // The mission must be in the prefix before start(), because the chooser picks its mission from
    // the prefix's maps folder.
    Run() {
        prefix.put_mission("Cc01.ota", sample.toStdString());
        windows.start();
    }

    // Reads the mission back from the prefix as it is now, so it can be compared with sample after
    // a close or a recovery.
    [[nodiscard]] QByteArray on_disk() const { return qt_bytes(prefix.contents("Cc01.ota")); }

    // Declaration order matters: chooser is built from windows, and windows is built after the
    // prefix exists.
    TemporaryWinePrefix prefix;
    EditorWindows windows;
    ChooserDriver chooser{windows.chooser()};
};

// The buttons pressed on the way to the window that is left visible.
enum class Step { chooser_units, chooser_map_settings, map_settings_units };

} // namespace

// Qt Test runs each private slot as one test, and runs a slot ending in _data first to supply the
// rows for the slot of the same name.
class EditorWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void starts_with_only_the_chooser();
    void edit_units_shows_the_unit_editor();
    void map_settings_lead_on_to_the_unit_editor();
    void unit_editor_request_shows_map_settings();
    void a_map_setting_problem_opens_map_settings_at_its_field();
    void closing_the_visible_window_ends_the_run_data();
    void closing_the_visible_window_ends_the_run();
    void discarding_changes_on_close_asks_once();
    void changes_an_ended_run_left_are_offered_before_the_editor_shows();
};

// No mission is open yet, so there is nothing to edit it in.
void EditorWindowsTest::starts_with_only_the_chooser() {
    Run run;
    QCOMPARE(run.windows.session(), nullptr);
    QCOMPARE(run.windows.unit_editor(), nullptr);
    QCOMPARE(run.windows.map_settings_editor(), nullptr);
    // Only the chooser's object name appears, so no editor window has been shown yet.
    QCOMPARE(visible_windows(), QStringList{"mission_chooser"});
}

void EditorWindowsTest::edit_units_shows_the_unit_editor() {
    Run run;
    run.chooser.press(run.chooser.edit_units_button());
    QCOMPARE(visible_windows(), QStringList{"unit_editor"});
    QVERIFY(run.windows.session());
    // The session holds the Windows form of the path, with the prefix's maps folder seen as
    // c:\cavedog\totala\maps.
    QCOMPARE(run.windows.session()->mission().mission_path(),
             std::string("c:\\cavedog\\totala\\maps\\Cc01.ota"));
}

void EditorWindowsTest::map_settings_lead_on_to_the_unit_editor() {
    Run run;
    run.chooser.press(run.chooser.edit_map_settings_button());
    QCOMPARE(visible_windows(), QStringList{"map_settings_editor"});
    const MapSettingsDriver editor(*run.windows.map_settings_editor());
    // 112 is the sample's gravity; typing 90 and then switching editors shows whether the window
    // was kept or rebuilt.
    QCOMPARE(editor.gravity()->text(), QStringLiteral("112"));
    editor.gravity()->setText(QStringLiteral("90"));

    editor.press(editor.edit_units_button());
    QCOMPARE(visible_windows(), QStringList{"unit_editor"});
    // Hidden, not destroyed: the field keeps what the user typed.
    QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
}

void EditorWindowsTest::unit_editor_request_shows_map_settings() {
    Run run;
    run.chooser.press(run.chooser.edit_units_button());
    // The signal is emitted directly, as the unit editor would when asked for the other editor,
    // and the map settings editor must then be shown.
    emit run.windows.unit_editor()->otherEditorRequested();
    QVERIFY(run.windows.map_settings_editor()->isVisible());
}

void EditorWindowsTest::a_map_setting_problem_opens_map_settings_at_its_field() {
    Lines lines = map_settings_lines();
    // setting_field_lines holds line numbers counted from 1, hence the -1; that line becomes a
    // gravity value that is not a number, so the checks report a problem.
    lines[setting_field_lines.back() - 1] = "\tgravity=high;";
    // Its own prefix and windows are built here because Run always writes the unchanged sample.
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", crlf_lines(lines));
    EditorWindows windows;
    windows.start();
    ChooserDriver chooser(windows.chooser());
    chooser.press(chooser.edit_units_button());

    // The problem list is found by its object name; findItems then searches column 2 for text
    // containing "Gravity".
    auto* problems = windows.unit_editor()->findChild<QTreeWidget*>(QStringLiteral("problem_list"));
    QVERIFY(problems);
    const QList<QTreeWidgetItem*> gravity =
        problems->findItems(QStringLiteral("Gravity"), Qt::MatchContains, 2);
    QCOMPARE(gravity.size(), 1);
    // Return on the current item opens the problem, the same way a user would with the keyboard.
    problems->setFocus();
    problems->setCurrentItem(gravity.front());
    QTest::keyClick(problems, Qt::Key_Return);

    QCOMPARE(visible_windows(), QStringList{"map_settings_editor"});
    const MapSettingsDriver editor(*windows.map_settings_editor());
    // focusWidget() only reflects the active window, so the test waits for map settings to become
    // active before checking focus.
    QVERIFY(QTest::qWaitForWindowActive(windows.map_settings_editor()));
    QCOMPARE(QApplication::focusWidget(), editor.gravity());
    // Only the value "high" is selected, not the whole gravity=high line, so typing replaces the
    // bad value.
    QCOMPARE(editor.gravity()->selectedText(), QStringLiteral("high"));
}

void EditorWindowsTest::closing_the_visible_window_ends_the_run_data() {
    // Each row is a list of button presses; the empty row leaves the chooser as the visible
    // window.
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("chooser") << QList<Step>{};
    QTest::newRow("unit editor") << QList<Step>{Step::chooser_units};
    QTest::newRow("map settings editor") << QList<Step>{Step::chooser_map_settings};
    QTest::newRow("unit editor after map settings")
        << QList<Step>{Step::chooser_map_settings, Step::map_settings_units};
}

// Hidden windows must not keep the program running.
void EditorWindowsTest::closing_the_visible_window_ends_the_run() {
    // The steps are replayed in order to reach the window that the row names.
    QFETCH(QList<Step>, steps);
    Run run;
    for (const Step step : steps) {
        switch (step) {
        case Step::chooser_units:
            run.chooser.press(run.chooser.edit_units_button());
            break;
        case Step::chooser_map_settings:
            run.chooser.press(run.chooser.edit_map_settings_button());
            break;
        case Step::map_settings_units: {
            const MapSettingsDriver editor(*run.windows.map_settings_editor());
            editor.press(editor.edit_units_button());
            break;
        }
        }
    }
    const QStringList visible = visible_windows();
    // Exactly one window is visible, so closing all visible windows closes the last one the user
    // could see.
    QCOMPARE(visible.size(), 1);

    // A zero-delay single shot runs only once exec() has started inside run_until_quit, so the
    // close happens inside the event loop; a result of 0 means the app quit by itself even though
    // hidden windows remain.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                widget->close();
    });
    QCOMPARE(run_until_quit(), 0);
}

// The hidden unit editor shows the same session, but the user answered for it already.
void EditorWindowsTest::discarding_changes_on_close_asks_once() {
    Run run;
    run.chooser.press(run.chooser.edit_map_settings_button());
    run.windows.session()->change(
        [](MissionDocument& document) { document.set_line(19, "\tgravity=90;"); });

    // Every message box is answered with Discard while answers lives, and each box's text is kept;
    // one text means the question was asked once, although two windows share the session.
    MessageBoxAnswers answers(QMessageBox::Discard);
    QTimer::singleShot(0, [&run] { run.windows.map_settings_editor()->close(); });
    QCOMPARE(run_until_quit(), 0);
    QCOMPARE(answers.texts().size(), 1);
    // Discarding leaves the file exactly as the sample wrote it.
    QCOMPARE(run.on_disk(), sample);
}

void EditorWindowsTest::changes_an_ended_run_left_are_offered_before_the_editor_shows() {
    Run run;
    {
        // A run that was killed after it put a change into its table: its session ends without
        // closing, and its recovery file stays.
        EditingSession killed(loaded_mission(fixture_game_path));
        // A non-empty file() means the session has a recovery file that the change can be written
        // to.
        QVERIFY(!killed.file().empty());
        killed.change([](MissionDocument& document) { document.set_line(19, "\tgravity=90;"); });
    }
    // Polls every 10 ms for the recovery question, records which windows are visible while it is
    // asked, and accepts the recovery with Yes; empty names are dropped from the record.
    QStringList shown_while_asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown_while_asked = visible_windows();
        shown_while_asked.removeAll(QString());
        box->button(QMessageBox::Yes)->click();
    });
    answer.start(10);

    run.chooser.press(run.chooser.edit_map_settings_button());
    // Only the chooser was visible while asking, so the question came before any editor was shown.
    QCOMPARE(shown_while_asked, QStringList{"mission_chooser"});
    QCOMPARE(visible_windows(), QStringList{"map_settings_editor"});
    const MapSettingsDriver editor(*run.windows.map_settings_editor());
    // The recovered gravity of 90 is in the field and still unsaved, and the file on disk is
    // untouched.
    QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
    QVERIFY(run.windows.session()->has_unsaved_changes());
    QCOMPARE(run.on_disk(), sample);
}

// QTEST_MAIN creates the QApplication and runs the slots; the .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(EditorWindowsTest)
#include "editor_windows_test.moc"
