#include "app/editor_windows.hpp"
#include "document/mission_document.hpp"
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_support/mission_recovery.hpp"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::visible_windows;
using Editor = EditorWindows::Editor;

namespace {

// A mission in a folder of its own, outside any Wine prefix.
struct MissionElsewhere {
    MissionElsewhere() {
        QFile file(path());
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(kestrel::testing::crlf_lines(kestrel::testing::sample_mission_lines())) < 0)
            qFatal("cannot write the mission");
    }

    [[nodiscard]] QString path() const { return folder.filePath(QStringLiteral("backup 03.ota")); }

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
        QTest::newRow("units") << Editor::units << "Form1"
                               << "The Kestrom Unit Editor by Quillamor";
        QTest::newRow("map settings") << Editor::map_settings << "Form2"
                                      << "The Kestrom Level Settings Editor by Quillamor";
    }

    void a_file_opens_in_the_editor_asked_for() {
        QFETCH(Editor, editor);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        MissionElsewhere mission;
        MissionDocument document;
        EditorWindows windows(document);

        QVERIFY(windows.start_with(mission.path().toStdString(), editor).ok());

        QCOMPARE(visible_windows(), QStringList{window});
        QWidget& shown = editor == Editor::units ? static_cast<QWidget&>(windows.unit_editor())
                                                 : windows.map_settings_editor();
        QCOMPARE(shown.windowTitle(), caption + QStringLiteral(" \u2014 backup 03.ota[*]"));
        QCOMPARE(document.line(19), std::string("\tgravity=112;"));
    }

    // Opened from the command line, a mission is opened for editing as the chooser opens it.
    void changes_an_ended_run_left_are_offered_first() {
        MissionElsewhere mission;
        QTemporaryDir state;
        const QByteArray previous_state = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        {
            MissionDocument killed;
            QVERIFY(killed.load_file(mission.path().toStdString()).ok());
            killed.set_line(19, "\tgravity=90;");
            table_changed(nullptr, killed);
        }
        MissionDocument document;
        EditorWindows windows(document);
        kestrel::testing::MessageBoxAnswers restore(QMessageBox::Yes);

        QVERIFY(windows.start_with(mission.path().toStdString(), Editor::map_settings).ok());
        qputenv("XDG_STATE_HOME", previous_state);

        QCOMPARE(restore.texts().size(), 1);
        QVERIFY2(restore.text().contains(QStringLiteral("backup 03.ota")),
                 qPrintable(restore.text()));
        QCOMPARE(document.line(19), std::string("\tgravity=90;"));
        QVERIFY(document.has_unsaved_changes());
        auto* gravity = windows.map_settings_editor().findChild<QLineEdit*>("Text7");
        QCOMPARE(gravity->text(), QStringLiteral("90"));
        QVERIFY(windows.map_settings_editor().isWindowModified());
    }

    void a_file_that_cannot_be_read_opens_nothing() {
        QTemporaryDir folder;
        const std::string missing = folder.filePath(QStringLiteral("Cc04.ota")).toStdString();
        MissionDocument document;
        EditorWindows windows(document);

        const Status opened = windows.start_with(missing, Editor::units);

        QVERIFY(!opened.ok());
        QCOMPARE(opened.message(), MissionDocument().load_file(missing).message());
        QVERIFY(visible_windows().isEmpty());
        QCOMPARE(document.line_count(), 0);
    }
};

QTEST_MAIN(EditorWindowsStartTest)
#include "editor_windows_start_test.moc"
