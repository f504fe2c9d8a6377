#include "app/editor_windows.hpp"
#include "document/mission_document.hpp"
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_support/mission_recovery.hpp"
#include "wine_prefix.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::visible_windows;
using kestrel::testing::WinePrefix;

namespace {

void click(QWidget& window, const char* button) {
    auto* found = window.findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(found);
    QTest::mouseClick(found, Qt::LeftButton);
}

// The program's event loop until it quits by itself; 1 when it had to be stopped.
int run_until_quit() {
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QApplication::exit(1); });
    stop.start(10000);
    return QApplication::exec();
}

// A run with the sample mission as Core mission 01.
struct Run {
    Run() {
        prefix.put(QStringLiteral("Cc01.ota"),
                   kestrel::testing::crlf_lines(kestrel::testing::sample_mission_lines()));
        windows.start();
    }

    WinePrefix prefix;
    MissionDocument document;
    EditorWindows windows{document};
};

} // namespace

class EditorWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void starts_with_only_the_chooser();
    void edit_units_shows_the_unit_editor();
    void map_settings_lead_on_to_the_unit_editor();
    void unit_editor_request_shows_map_settings();
    void closing_the_visible_window_ends_the_run_data();
    void closing_the_visible_window_ends_the_run();
    void discarding_changes_on_close_asks_once();
    void changes_an_ended_run_left_are_offered_before_the_editor_shows();
};

void EditorWindowsTest::starts_with_only_the_chooser() {
    Run run;
    QVERIFY(run.windows.unit_editor().isHidden());
    QVERIFY(run.windows.map_settings_editor().isHidden());
    QCOMPARE(visible_windows(), QStringList{"Form3"});
    QCOMPARE(run.document.line_count(), 0);
    QCOMPARE(run.windows.unit_editor().placement_mode(), 0);
}

void EditorWindowsTest::edit_units_shows_the_unit_editor() {
    Run run;
    click(run.windows.chooser(), "Command1");
    QCOMPARE(visible_windows(), QStringList{"Form1"});
    QCOMPARE(run.document.mission_path(), std::string("c:\\cavedog\\totala\\maps\\Cc01.ota"));
}

void EditorWindowsTest::map_settings_lead_on_to_the_unit_editor() {
    Run run;
    click(run.windows.chooser(), "Command2");
    QCOMPARE(visible_windows(), QStringList{"Form2"});
    auto* gravity = run.windows.map_settings_editor().findChild<QLineEdit*>("Text7");
    QCOMPARE(gravity->text(), QStringLiteral("112"));
    gravity->setText(QStringLiteral("90"));

    click(run.windows.map_settings_editor(), "Command2");
    QCOMPARE(visible_windows(), QStringList{"Form1"});
    // Hidden, not destroyed: the field keeps what the user typed.
    QCOMPARE(gravity->text(), QStringLiteral("90"));
}

void EditorWindowsTest::unit_editor_request_shows_map_settings() {
    Run run;
    click(run.windows.chooser(), "Command1");
    emit run.windows.unit_editor().editMapSettingsRequested();
    QVERIFY(run.windows.map_settings_editor().isVisible());
}

void EditorWindowsTest::closing_the_visible_window_ends_the_run_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("chooser") << QStringList{};
    QTest::newRow("unit editor") << QStringList{"Form3:Command1"};
    QTest::newRow("map settings editor") << QStringList{"Form3:Command2"};
    QTest::newRow("unit editor after map settings")
        << QStringList{"Form3:Command2", "Form2:Command2"};
}

// Hidden windows must not keep the program running.
void EditorWindowsTest::closing_the_visible_window_ends_the_run() {
    QFETCH(QStringList, buttons);
    Run run;
    for (const QString& step : buttons) {
        const QStringList parts = step.split(QLatin1Char(':'));
        QWidget& window = parts[0] == QLatin1String("Form3")
                              ? static_cast<QWidget&>(run.windows.chooser())
                              : run.windows.map_settings_editor();
        click(window, qPrintable(parts[1]));
    }
    const QStringList visible = visible_windows();
    QCOMPARE(visible.size(), 1);

    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                widget->close();
    });
    QCOMPARE(run_until_quit(), 0);
}

// The hidden unit editor shares the table, but the user answered for it already.
void EditorWindowsTest::discarding_changes_on_close_asks_once() {
    Run run;
    click(run.windows.chooser(), "Command2");
    run.document.set_line(19, "\tgravity=90;");

    MessageBoxAnswers answers(QMessageBox::Discard);
    QTimer::singleShot(0, [&run] { run.windows.map_settings_editor().close(); });
    QCOMPARE(run_until_quit(), 0);
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(run.prefix.contents(QStringLiteral("Cc01.ota")),
             kestrel::testing::crlf_lines(kestrel::testing::sample_mission_lines()));
}

void EditorWindowsTest::changes_an_ended_run_left_are_offered_before_the_editor_shows() {
    Run run;
    {
        // A run that was killed after it saved a change into its table.
        MissionDocument killed;
        QVERIFY(killed.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok());
        killed.set_line(19, "\tgravity=90;");
        kestrel::table_changed(nullptr, killed);
    }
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

    click(run.windows.chooser(), "Command2");
    QCOMPARE(shown_while_asked, QStringList{"Form3"});
    QCOMPARE(visible_windows(), QStringList{"Form2"});
    auto* gravity = run.windows.map_settings_editor().findChild<QLineEdit*>("Text7");
    QCOMPARE(gravity->text(), QStringLiteral("90"));
    QVERIFY(run.document.has_unsaved_changes());
    QCOMPARE(run.prefix.contents(QStringLiteral("Cc01.ota")),
             kestrel::testing::crlf_lines(kestrel::testing::sample_mission_lines()));
}

QTEST_MAIN(EditorWindowsTest)
#include "editor_windows_test.moc"
