#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "other_case_mission.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QList<QByteArray> sample_lines = qt_lines(map_settings_lines());

// The sample mission with one line (numbered from 1) replaced.
QByteArray sample_with(int line, const QByteArray& text) {
    QList<QByteArray> lines = sample_lines;
    lines[line - 1] = text;
    return crlf_lines(lines);
}

void make_read_only(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void make_writable(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

// The controls that save_writes_the_edited_settings edits.
enum class Control { line_of_sight, min_wind_speed, gravity, win_game, lose_game };

QWidget* control_of(const MapSettingsDriver& editor, Control control) {
    switch (control) {
    case Control::line_of_sight:
        return editor.line_of_sight();
    case Control::min_wind_speed:
        return editor.min_wind_speed();
    case Control::gravity:
        return editor.gravity();
    case Control::win_game:
        return editor.win_game();
    case Control::lose_game:
        return editor.lose_game();
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Control)

class MapSettingsSavingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }
    void save_writes_the_edited_settings_data();
    void save_writes_the_edited_settings();
    void save_writes_the_loaded_mission_even_unchanged();
    void pasted_line_break_cannot_split_a_line();
    void end_condition_other_than_0_or_1();
    void short_block_keeps_its_other_lines();
    void failed_save_keeps_file_and_fields();
    void two_editors_on_one_mission();
};

void MapSettingsSavingTest::save_writes_the_edited_settings_data() {
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("gravity 90") << Control::gravity << "90" << 19 << QByteArray("\tgravity=90;");
    QTest::newRow("gravity 1000") << Control::gravity << "1000" << 19
                                  << QByteArray("\tgravity=1000;");
    QTest::newRow("gravity emptied") << Control::gravity << "" << 19 << QByteArray("\tgravity=;");
    QTest::newRow("line of sight as typed")
        << Control::line_of_sight << " 2 x" << 10 << QByteArray("\tlineofsight= 2 x;");
    QTest::newRow("min wind") << Control::min_wind_speed << "500" << 17
                              << QByteArray("\tminwindspeed=500;");
    QTest::newRow("Win Game unchecked")
        << Control::win_game << QString() << 24 << QByteArray("\tDestroyAllUnits=0;");
    QTest::newRow("Lose Game checked")
        << Control::lose_game << QString() << 25 << QByteArray("\tKillCommander=1;");
}

void MapSettingsSavingTest::save_writes_the_edited_settings() {
    QFETCH(Control, control);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QByteArray, written);

    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    QWidget* edited = control_of(editor, control);
    if (typed.isNull())
        editor.press(qobject_cast<QCheckBox*>(edited));
    else
        editor.retype(qobject_cast<QLineEdit*>(edited), typed);
    editor.save_changes();

    QCOMPARE(mission.on_disk(), sample_with(line, written));
    QVERIFY(!mission.session.has_unsaved_changes());
    mission.verify_neighbours_untouched();
}

void MapSettingsSavingTest::save_writes_the_loaded_mission_even_unchanged() {
    QList<QByteArray> lines = sample_lines;
    // Longer than a line edit takes by default.
    lines[9] = "\tlineofsight=" + QByteArray(40000, '7') + ";";
    QByteArray bytes = crlf_lines(lines);
    bytes.chop(2);
    OtherCaseMission mission(bytes);
    const auto an_hour_ago =
        std::filesystem::last_write_time(mission.file()) - std::chrono::hours(1);
    std::filesystem::last_write_time(mission.file(), an_hour_ago);
    MapSettingsDriver editor(mission.session);
    editor.save_changes();
    // Written anew, byte for byte, the last line still without a line end.
    QVERIFY(std::filesystem::last_write_time(mission.file()) != an_hour_ago);
    QCOMPARE(mission.on_disk(), bytes);
    mission.verify_neighbours_untouched();
}

void MapSettingsSavingTest::pasted_line_break_cannot_split_a_line() {
    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    QLineEdit* gravity = editor.gravity();
    gravity->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9\r\n0\r5"));
    QTest::keyClick(gravity, Qt::Key_V, Qt::ControlModifier);
    editor.save_changes();

    QCOMPARE(mission.on_disk(), sample_with(19, "\tgravity=905;"));
}

void MapSettingsSavingTest::end_condition_other_than_0_or_1() {
    QList<QByteArray> lines = sample_lines;
    lines[23] = "\tDestroyAllUnits=2;";
    lines[24] = "\tKillCommander=-1;";
    OtherCaseMission mission(crlf_lines(lines));
    MapSettingsDriver editor(mission.session);
    QCheckBox* win = editor.win_game();
    QCheckBox* lose = editor.lose_game();
    QCOMPARE(win->checkState(), Qt::PartiallyChecked);
    QCOMPARE(lose->checkState(), Qt::PartiallyChecked);

    editor.retype(editor.gravity(), QStringLiteral("90"));
    editor.save_changes();
    lines[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));

    // A click settles the box; the user cannot click it back to partial.
    editor.press(win);
    const Qt::CheckState settled = win->checkState();
    QVERIFY(settled != Qt::PartiallyChecked);
    editor.press(win);
    QVERIFY(win->checkState() != Qt::PartiallyChecked);
    QVERIFY(win->checkState() != settled);
    editor.save_changes();
    lines[23] = win->isChecked() ? "\tDestroyAllUnits=1;" : "\tDestroyAllUnits=0;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));
}

// A map settings block shorter than usual: a brace and a section header stand where settings
// were expected. They stay as they are, byte for byte, and their fields show they are no
// settings.
void MapSettingsSavingTest::short_block_keeps_its_other_lines() {
    QList<QByteArray> lines = sample_lines;
    lines[16] = "\t}";
    lines[17] = "[Schema 0]";
    lines[24] = "\t{";
    OtherCaseMission mission(crlf_lines(lines));
    MapSettingsDriver editor(mission.session);

    const std::vector<QWidget*> no_settings{editor.min_wind_speed(), editor.max_wind_speed(),
                                            editor.lose_game()};
    for (const QWidget* control : no_settings) {
        const QByteArray name = control->objectName().toLatin1();
        QVERIFY2(!control->isEnabled(), name);
        QVERIFY2(control->font().strikeOut(), name);
        QVERIFY2(control->toolTip().contains(QStringLiteral("holds no \"=\"")), name);
    }
    const std::vector<QWidget*> settings{editor.line_of_sight(), editor.gravity(),
                                         editor.win_game()};
    for (const QWidget* control : settings) {
        const QByteArray name = control->objectName().toLatin1();
        QVERIFY2(control->isEnabled() && !control->font().strikeOut(), name);
        QVERIFY2(!control->toolTip().contains(QStringLiteral("holds no")), name);
    }

    editor.retype(editor.gravity(), QStringLiteral("90"));
    editor.press(editor.win_game());
    editor.save_changes();
    lines[18] = "\tgravity=90;";
    lines[23] = "\tDestroyAllUnits=0;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));
}

void MapSettingsSavingTest::failed_save_keeps_file_and_fields() {
    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    editor.retype(editor.gravity(), QStringLiteral("90"));
    make_read_only(mission.file());
    {
        MessageBoxAnswers answer(QMessageBox::Ok);
        editor.save_changes();
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(mission.path()), qPrintable(answer.text()));
        QVERIFY2(answer.text().contains(QStringLiteral("read-only")), qPrintable(answer.text()));
    }
    QCOMPARE(mission.on_disk(), mission.original);
    QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
    QCOMPARE(mission.session.document().line(19), std::string_view("\tgravity=90;"));
    QVERIFY(mission.session.has_unsaved_changes());
    mission.verify_neighbours_untouched();

    make_writable(mission.file());
    editor.save_changes();
    QCOMPARE(mission.on_disk(), sample_with(19, "\tgravity=90;"));
}

// Each save looks at the file first: the later of two editors is asked before it overwrites the
// other's save, and Cancel keeps its table for another try.
void MapSettingsSavingTest::two_editors_on_one_mission() {
    OtherCaseMission mission;
    EditingSession second_session(loaded_mission(OtherCaseMission::game_path));
    QVERIFY(!second_session.file().empty());
    MapSettingsDriver first(mission.session);
    MapSettingsDriver second(second_session);

    first.retype(first.gravity(), QStringLiteral("90"));
    first.save_changes();
    const QByteArray firsts = sample_with(19, "\tgravity=90;");
    QCOMPARE(mission.on_disk(), firsts);

    second.retype(second.tidal_strength(), QStringLiteral("25"));
    {
        MessageBoxAnswers cancel(QMessageBox::Cancel);
        second.save_changes();
        QCOMPARE(cancel.texts().size(), 1);
        QVERIFY2(cancel.text().contains(QStringLiteral("has changed on disk since it was read")),
                 qPrintable(cancel.text()));
        QVERIFY2(cancel.text().contains(mission.path()), qPrintable(cancel.text()));
    }
    QCOMPARE(mission.on_disk(), firsts);
    QVERIFY(second_session.has_unsaved_changes());
    QCOMPARE(second_session.document().line(12), std::string_view("\ttidalstrength=25;"));

    const QByteArray seconds = sample_with(12, "\ttidalstrength=25;");
    {
        MessageBoxAnswers overwrite(QMessageBox::Save);
        second.save_changes();
        QCOMPARE(overwrite.texts().size(), 1);
    }
    QCOMPARE(mission.on_disk(), seconds);
    MessageBoxAnswers asked_again(QMessageBox::Cancel);
    first.save_changes();
    QCOMPARE(asked_again.texts().size(), 1);
    QCOMPARE(mission.on_disk(), seconds);
}

QTEST_MAIN(MapSettingsSavingTest)
#include "map_settings_saving_test.moc"
