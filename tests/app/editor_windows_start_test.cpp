/*
 * Qt tests of EditorWindows::start_with, which opens a mission named by path in the requested
 * editor. A readable file opens in that editor under its caption and file name. Recovery left by
 * an EditingSession that ended without closing is offered first. When the file has vanished since,
 * its recovered changes can be saved elsewhere or kept. An unreadable file opens no window and no
 * session. The recovery tests point XDG_STATE_HOME at a temporary folder and set it back once
 * start_with has run.
 */
#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"
#include "window_controls.hpp"

#include "app/editor_windows.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// A mission in a folder of its own, outside any Wine prefix.
struct MissionElsewhere {
    // A temporary folder that cannot be made stops the whole run. The mission is the map settings
    // sample, written with CRLF line ends.
    MissionElsewhere() {
        if (!folder.isValid())
            qFatal("cannot make a folder");
        write_bytes(path(), crlf_lines(map_settings_lines()));
    }

    // The file name contains a space, so messages and titles are checked with it unchanged.
    [[nodiscard]] std::filesystem::path path() const {
        return folder.filePath(QStringLiteral("backup 03.ota")).toStdString();
    }

    // The mission file is deleted along with this folder when the struct is destroyed.
    QTemporaryDir folder;
};

} // namespace

class EditorWindowsStartTest : public QObject {
    Q_OBJECT

  private slots:
    void a_file_opens_in_the_editor_asked_for_data() {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("units") << Editor::units << "unit_editor"
                               << "The Kestrom Unit Editor by Quillamor";
        QTest::newRow("map settings") << Editor::map_settings << "map_settings_editor"
                                      << "The Kestrom Level Settings Editor by Quillamor";
    }

    void a_file_opens_in_the_editor_asked_for() {
        QFETCH(Editor, editor);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        MissionElsewhere mission;
        EditorWindows windows;

        QVERIFY(windows.start_with(mission.path(), editor).ok());

        QCOMPARE(visible_windows(), QStringList{window});
        QWidget* shown = editor == Editor::units
                             ? static_cast<QWidget*>(windows.unit_editor())
                             : static_cast<QWidget*>(windows.map_settings_editor());
        // The title is the caption, an em dash, the file name and the [*] modified placeholder.
        QCOMPARE(shown->windowTitle(), caption + QStringLiteral(" \u2014 backup 03.ota[*]"));
        QCOMPARE(windows.session()->document().line(19), std::string_view("\tgravity=112;"));
    }

    // Opened from the command line, a mission is opened for editing as the chooser opens it.
    void changes_an_ended_run_left_are_offered_first() {
        MissionElsewhere mission;
        QTemporaryDir state;
        const std::optional<std::string> previous_state = environment("XDG_STATE_HOME");
        // Recovery files are kept under XDG_STATE_HOME, so each test gets an empty folder of its
        // own.
        set_environment("XDG_STATE_HOME", state.path().toStdString());
        {
            // Ends without closing: its recovery file stays, as after a kill.
            MissionFile loaded;
            QVERIFY(loaded.load_file(mission.path()).ok());
            // The session is destroyed at the end of the block without closing, so its recovery
            // file with gravity 90 remains.
            EditingSession killed(std::move(loaded));
            killed.change(
                [](MissionDocument& document) { document.set_line(19, "\tgravity=90;"); });
        }
        EditorWindows windows;
        // Yes accepts the one restore question, which names the mission file.
        MessageBoxAnswers restore(QMessageBox::Yes);

        QVERIFY(windows.start_with(mission.path(), Editor::map_settings).ok());
        set_environment("XDG_STATE_HOME", previous_state);

        QCOMPARE(restore.texts().size(), 1);
        QVERIFY2(restore.text().contains(QStringLiteral("backup 03.ota")),
                 qPrintable(restore.text()));
        QCOMPARE(windows.session()->document().line(19), std::string_view("\tgravity=90;"));
        QVERIFY(windows.session()->has_unsaved_changes());
        const MapSettingsDriver editor(*windows.map_settings_editor());
        QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
        QVERIFY(editor.window.isWindowModified());
    }

    // A mission deleted after an editor of it was ended: its changes are not lost unsaid.
    void changes_left_to_a_file_gone_since_are_offered_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("Save As") << QMessageBox::Save;
        QTest::newRow("Cancel") << QMessageBox::Cancel;
    }

    void changes_left_to_a_file_gone_since_are_offered() {
        QFETCH(QMessageBox::StandardButton, answer);
        MissionElsewhere mission;
        QTemporaryDir state;
        const std::optional<std::string> previous_state = environment("XDG_STATE_HOME");
        set_environment("XDG_STATE_HOME", state.path().toStdString());
        {
            // Ends without closing: its recovery file stays, as after a kill.
            MissionFile loaded;
            QVERIFY(loaded.load_file(mission.path()).ok());
            EditingSession killed(std::move(loaded));
            killed.change(
                [](MissionDocument& document) { document.set_line(19, "\tgravity=90;"); });
        }
        // Only the mission is removed. The recovery file left by the ended session stays in the
        // state folder.
        std::filesystem::remove(mission.path());
        const std::filesystem::path elsewhere =
            mission.folder.filePath(QStringLiteral("saved.ota")).toStdString();
        std::filesystem::path suggested;
        EditorWindows windows;
        MessageBoxAnswers answers(answer);

        // The callback receives the suggested path (the vanished one) and returns where the
        // recovered changes are saved.
        const Status opened = windows.start_with(mission.path(), Editor::map_settings,
                                                 [&](const std::filesystem::path& offered) {
                                                     suggested = offered;
                                                     return elsewhere;
                                                 });
        // The recovery files are listed under state/kestrel before XDG_STATE_HOME is set back.
        const QStringList recovery_files =
            QDir(state.path() + QStringLiteral("/kestrel")).entryList(QDir::Files);
        set_environment("XDG_STATE_HOME", previous_state);

        QCOMPARE(answers.texts().size(), 1);
        QVERIFY2(answers.text().contains(QStringLiteral("is no longer there")),
                 qPrintable(answers.text()));
        QVERIFY2(answers.text().contains(QDir::toNativeSeparators(state.path())),
                 qPrintable(answers.text()));
        // Save As opens the new path with nothing unsaved and removes the recovery file. Cancel
        // fails the start with a message naming the state folder, keeps one recovery file and
        // shows no window.
        if (answer == QMessageBox::Save) {
            QVERIFY2(opened.ok(), opened.message().c_str());
            QCOMPARE(suggested, mission.path());
            QCOMPARE(windows.session()->file(), elsewhere);
            QCOMPARE(windows.session()->document().line(19), std::string_view("\tgravity=90;"));
            QVERIFY(!windows.session()->has_unsaved_changes());
            QVERIFY2(recovery_files.isEmpty(), qPrintable(recovery_files.join(' ')));
        } else {
            QVERIFY(!opened.ok());
            QVERIFY2(opened.message().find("never saved are kept in \"" +
                                           state.path().toStdString()) != std::string::npos,
                     opened.message().c_str());
            QCOMPARE(recovery_files.size(), 1);
            QVERIFY(visible_windows().isEmpty());
        }
    }

    void a_file_that_cannot_be_read_opens_nothing() {
        QTemporaryDir folder;
        const std::filesystem::path missing =
            folder.filePath(QStringLiteral("Cc04.ota")).toStdString();
        EditorWindows windows;

        const Status opened = windows.start_with(missing, Editor::units);

        QVERIFY(!opened.ok());
        // The failure message is the loader's own message passed on unchanged, and neither a
        // session nor any editor is created.
        QCOMPARE(opened.message(), MissionFile().load_file(missing).message());
        QVERIFY(visible_windows().isEmpty());
        QCOMPARE(windows.session(), nullptr);
        QCOMPARE(windows.unit_editor(), nullptr);
        QCOMPARE(windows.map_settings_editor(), nullptr);
    }
};

QTEST_MAIN(EditorWindowsStartTest)
#include "editor_windows_start_test.moc"
