#include "caption_fit.hpp"
#include "document/mission_document.hpp"
#include "map_settings/form2.hpp"
#include "message_box_answers.hpp"
#include "sample_missions.hpp"
#include "window_controls.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/twips.hpp"
#include "wine_prefix.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::control;
using kestrel::testing::crlf_lines;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::sample_mission_lines;
using kestrel::testing::WinePrefix;

namespace {

QLineEdit* field(Form2& window, const char* name) {
    return control<QLineEdit>(window, name);
}
QCheckBox* check_box(Form2& window, const char* name) {
    return control<QCheckBox>(window, name);
}

void click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void save_changes(Form2& window) {
    click(control<QPushButton>(window, "Command1"));
}

void type_into(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    if (text.isEmpty())
        field->clear();
}

void make_read_only(const QString& file) {
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

void make_writable(const QString& file) {
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
}

// Core mission 05 in folders spelled in other case, with its neighbours, loaded into a document.
struct LoadedMission {
    explicit LoadedMission(const QByteArray& bytes = crlf_lines(sample_mission_lines()))
        : original(bytes) {
        prefix.put(file_name, bytes);
        prefix.put(QStringLiteral("Cc06.ota"), neighbour);
        prefix.put(QStringLiteral("Ac05.ota"), neighbour);
        files_before = prefix.file_names();
        const Status loaded = document.load("c:\\cavedog\\totala\\maps\\Cc05.ota");
        if (!loaded.ok())
            qFatal("%s", loaded.message().c_str());
    }

    [[nodiscard]] QByteArray on_disk() const { return prefix.contents(file_name); }
    [[nodiscard]] QString path() const { return prefix.file(file_name); }

    // Nothing but the loaded mission was touched.
    void verify_neighbours_untouched() const {
        QCOMPARE(prefix.file_names(), files_before);
        QCOMPARE(prefix.contents(QStringLiteral("Cc06.ota")), neighbour);
        QCOMPARE(prefix.contents(QStringLiteral("Ac05.ota")), neighbour);
    }

    const QString file_name = QStringLiteral("CC05.OTA");
    const QByteArray neighbour = "neighbour=1;\r\n";
    WinePrefix prefix{QStringLiteral("Cavedog/TotalA/MAPS")};
    QByteArray original;
    QStringList files_before;
    MissionDocument document;
};

} // namespace

class Form2Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }
    void every_caption_fits_its_control();
    void starts_with_the_controls_in_place();
    void tab_order_runs_top_to_bottom();
    void fills_from_the_mission_once();
    void short_mission_keeps_initial_planet_and_empty_fields();
    void save_writes_the_edited_settings_data();
    void save_writes_the_edited_settings();
    void save_writes_the_loaded_mission_even_unchanged();
    void pasted_line_break_cannot_split_a_line();
    void end_condition_other_than_0_or_1();
    void failed_save_keeps_file_and_fields();
    void edit_units_hides_the_window();
    void close_asks_about_unsaved_changes_data();
    void close_asks_about_unsaved_changes();
    void close_asks_about_typed_settings_data();
    void close_asks_about_typed_settings();
    void short_block_keeps_its_other_lines();
    void two_editors_on_one_mission();
};

void Form2Test::starts_with_the_controls_in_place() {
    MissionDocument document;
    Form2 window(document);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("The Kestrom Level Settings Editor by Quillamor"));
    QCOMPARE(window.size(), QSize(pixels_from_twips(3630), pixels_from_twips(5115)));
    QCOMPARE(window.pos(), QPoint(pixels_from_twips(5865), pixels_from_twips(2070)));

    struct Expected {
        const char* name;
        const char* text;
        QRect twips;
    };
    const Expected expected[] = {
        {"Frame1", nullptr, {0, 0, 3615, 5055}},
        {"Label1", "Planet Type:", {240, 360, 975, 255}},
        {"Label2", "exam", {2040, 360, 1215, 255}},
        {"Label3", "Line Of Sight Settings:", {240, 720, 1695, 255}},
        {"Text1", "Text1", {2040, 720, 1215, 285}},
        {"Label4", "Mapping Settings:", {240, 1080, 1335, 255}},
        {"Text2", "Text2", {2040, 1050, 1215, 285}},
        {"Label5", "Tidal Strength:", {240, 1440, 1095, 255}},
        {"Text3", "Text3", {2040, 1440, 1215, 285}},
        {"Label6", "Sun Strength:", {240, 1800, 1095, 255}},
        {"Text4", "Text4", {2040, 1800, 1215, 285}},
        {"Label7", "Min. Wind Speed:", {240, 2160, 1455, 255}},
        {"Text5", "Text5", {2040, 2160, 1215, 285}},
        {"Label8", "Max. Wind Speed:", {240, 2520, 1455, 255}},
        {"Text6", "Text6", {2040, 2520, 1215, 285}},
        {"Label9", "Gravity:", {240, 2880, 735, 255}},
        {"Text7", "Text7", {2040, 2880, 1215, 285}},
        {"Label10", "All Enemies Destroyed:", {240, 3240, 1695, 255}},
        {"Check1", "Win Game", {2040, 3240, 1215, 255}},
        {"Label11", "Commander Destroyed:", {240, 3600, 1695, 255}},
        {"Check2", "Lose Game", {2040, 3600, 1215, 255}},
        {"Command1", "Save Changes", {1200, 4080, 1215, 375}},
        {"Command2", "Edit units", {1200, 4440, 1215, 375}},
    };
    for (const Expected& each : expected) {
        auto* widget = control<QWidget>(window, each.name);
        QCOMPARE(widget->geometry(), rect_from_twips(each.twips.x(), each.twips.y(),
                                                     each.twips.width(), each.twips.height()));
        if (each.text)
            QCOMPARE(widget->property("text").toString(), QString::fromLatin1(each.text));
    }
    QCOMPARE(window.focusWidget(), field(window, "Text1"));
}

void Form2Test::tab_order_runs_top_to_bottom() {
    MissionDocument document;
    Form2 window(document);
    const QStringList expected{"Frame1", "Label1",  "Label2", "Label3",   "Text1",   "Label4",
                               "Text2",  "Label5",  "Text3",  "Label6",   "Text4",   "Label7",
                               "Text5",  "Label8",  "Text6",  "Label9",   "Text7",   "Label10",
                               "Check1", "Label11", "Check2", "Command1", "Command2"};
    QCOMPARE(kestrel::testing::focus_chain_among(window, expected), expected);
}

void Form2Test::fills_from_the_mission_once() {
    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), field(window, "Text1"));

    QCOMPARE(control<QLabel>(window, "Label2")->text(), QStringLiteral("Green Planet"));
    const std::pair<const char*, const char*> fields[] = {
        {"Text1", "0"},    {"Text2", "1"},    {"Text3", "20"}, {"Text4", "30"},
        {"Text5", "1000"}, {"Text6", "3000"}, {"Text7", "112"}};
    for (const auto& [name, value] : fields) {
        QCOMPARE(field(window, name)->text(), QString::fromLatin1(value));
        QCOMPARE(field(window, name)->cursorPosition(), 0); // a long value shows from its start
    }
    QCOMPARE(check_box(window, "Check1")->checkState(), Qt::Checked);
    QCOMPARE(check_box(window, "Check2")->checkState(), Qt::Unchecked);

    window.hide();
    mission.document.set_line(19, "\tgravity=5;");
    window.show();
    QCOMPARE(field(window, "Text7")->text(), QStringLiteral("112"));
}

void Form2Test::short_mission_keeps_initial_planet_and_empty_fields() {
    LoadedMission mission("one\r\ntwo=2;\r\nthree\rfour");
    Form2 window(mission.document);
    window.show();

    QCOMPARE(control<QLabel>(window, "Label2")->text(), QStringLiteral("exam"));
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"})
        QVERIFY(field(window, name)->text().isEmpty());
    QCOMPARE(check_box(window, "Check1")->checkState(), Qt::Unchecked);
    QCOMPARE(check_box(window, "Check2")->checkState(), Qt::Unchecked);

    type_into(field(window, "Text7"), QStringLiteral("90"));
    check_box(window, "Check1")->setChecked(true);
    save_changes(window);
    QCOMPARE(mission.on_disk(), QByteArray("one\r\ntwo=2;\r\nthree\r\nfour\r\n"));
    mission.verify_neighbours_untouched();
}

void Form2Test::save_writes_the_edited_settings_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("gravity 90") << "Text7"
                                << "90" << 19 << QByteArray("\tgravity=90;");
    QTest::newRow("gravity 1000") << "Text7"
                                  << "1000" << 19 << QByteArray("\tgravity=1000;");
    QTest::newRow("gravity emptied") << "Text7"
                                     << "" << 19 << QByteArray("\tgravity=;");
    QTest::newRow("line of sight as typed") << "Text1"
                                            << " 2 x" << 10 << QByteArray("\tlineofsight= 2 x;");
    QTest::newRow("min wind") << "Text5"
                              << "500" << 17 << QByteArray("\tminwindspeed=500;");
    QTest::newRow("Win Game unchecked")
        << "Check1" << QString() << 24 << QByteArray("\tDestroyAllUnits=0;");
    QTest::newRow("Lose Game checked")
        << "Check2" << QString() << 25 << QByteArray("\tKillCommander=1;");
}

void Form2Test::save_writes_the_edited_settings() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QByteArray, written);

    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    if (typed.isNull())
        click(check_box(window, qPrintable(control)));
    else
        type_into(field(window, qPrintable(control)), typed);
    save_changes(window);

    QList<QByteArray> expected = sample_mission_lines();
    expected[line - 1] = written;
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
    QVERIFY(!mission.document.has_unsaved_changes());
    mission.verify_neighbours_untouched();
}

void Form2Test::save_writes_the_loaded_mission_even_unchanged() {
    QList<QByteArray> lines = sample_mission_lines();
    // Longer than a line edit takes by default.
    lines[9] = "\tlineofsight=" + QByteArray(40000, '7') + ";";
    QByteArray bytes = crlf_lines(lines);
    bytes.chop(2);
    LoadedMission mission(bytes);
    Form2 window(mission.document);
    window.show();
    save_changes(window);
    // The last line gains its CR LF: the file was written.
    QCOMPARE(mission.on_disk(), crlf_lines(lines));
    mission.verify_neighbours_untouched();
}

void Form2Test::pasted_line_break_cannot_split_a_line() {
    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    QLineEdit* gravity = field(window, "Text7");
    gravity->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("9\r\n0\r5"));
    QTest::keyClick(gravity, Qt::Key_V, Qt::ControlModifier);
    save_changes(window);

    QList<QByteArray> expected = sample_mission_lines();
    expected[18] = "\tgravity=905;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

void Form2Test::end_condition_other_than_0_or_1() {
    QList<QByteArray> lines = sample_mission_lines();
    lines[23] = "\tDestroyAllUnits=2;";
    lines[24] = "\tKillCommander=-1;";
    LoadedMission mission(crlf_lines(lines));
    Form2 window(mission.document);
    window.show();
    QCheckBox* win = check_box(window, "Check1");
    QCheckBox* lose = check_box(window, "Check2");
    QCOMPARE(win->checkState(), Qt::PartiallyChecked);
    QCOMPARE(lose->checkState(), Qt::PartiallyChecked);

    type_into(field(window, "Text7"), QStringLiteral("90"));
    save_changes(window);
    lines[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));

    // A click settles the box; the user cannot click it back to partial.
    click(win);
    const Qt::CheckState settled = win->checkState();
    QVERIFY(settled != Qt::PartiallyChecked);
    click(win);
    QVERIFY(win->checkState() != Qt::PartiallyChecked);
    QVERIFY(win->checkState() != settled);
    save_changes(window);
    lines[23] = win->isChecked() ? "\tDestroyAllUnits=1;" : "\tDestroyAllUnits=0;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));
}

void Form2Test::failed_save_keeps_file_and_fields() {
    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    type_into(field(window, "Text7"), QStringLiteral("90"));
    make_read_only(mission.path());
    {
        MessageBoxAnswers answer(QMessageBox::Ok);
        save_changes(window);
        QVERIFY(answer.answered());
        QVERIFY2(answer.text().contains(mission.path()), qPrintable(answer.text()));
        QVERIFY2(answer.text().contains(QStringLiteral("read-only")), qPrintable(answer.text()));
    }
    QCOMPARE(mission.on_disk(), mission.original);
    QCOMPARE(field(window, "Text7")->text(), QStringLiteral("90"));
    QCOMPARE(mission.document.line(19), std::string("\tgravity=90;"));
    QVERIFY(mission.document.has_unsaved_changes());
    mission.verify_neighbours_untouched();

    make_writable(mission.path());
    save_changes(window);
    QList<QByteArray> expected = sample_mission_lines();
    expected[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

void Form2Test::edit_units_hides_the_window() {
    LoadedMission mission;
    Form2 window(mission.document);
    QSignalSpy edit_units(&window, &Form2::editUnitsRequested);
    window.show();
    type_into(field(window, "Text7"), QStringLiteral("90"));
    click(control<QPushButton>(window, "Command2"));
    QVERIFY(window.isHidden());
    QCOMPARE(edit_units.count(), 1);
    QCOMPARE(field(window, "Text7")->text(), QStringLiteral("90"));
    QCOMPARE(mission.on_disk(), mission.original);
}

void Form2Test::close_asks_about_unsaved_changes_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    QTest::newRow("Save") << true << QMessageBox::Save << true << true;
    QTest::newRow("Discard") << true << QMessageBox::Discard << true << false;
    QTest::newRow("Cancel") << true << QMessageBox::Cancel << false << false;
    QTest::newRow("nothing unsaved: no question")
        << false << QMessageBox::NoButton << true << false;
}

void Form2Test::close_asks_about_unsaved_changes() {
    QFETCH(bool, unsaved);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    if (unsaved) {
        // A save that failed leaves the change in the table only.
        type_into(field(window, "Text7"), QStringLiteral("90"));
        make_read_only(mission.path());
        MessageBoxAnswers failure(QMessageBox::Ok);
        save_changes(window);
        QVERIFY(failure.answered());
        make_writable(mission.path());
    }

    MessageBoxAnswers question(answer);
    QCOMPARE(window.close(), closed);
    QCOMPARE(question.answered(), unsaved);
    QCOMPARE(window.isVisible(), !closed);
    QList<QByteArray> expected = sample_mission_lines();
    if (written)
        expected[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

void Form2Test::close_asks_about_typed_settings_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    QTest::newRow("Save") << QStringLiteral("90") << QMessageBox::Save << true << true;
    QTest::newRow("Discard") << QStringLiteral("90") << QMessageBox::Discard << true << false;
    QTest::newRow("Cancel") << QStringLiteral("90") << QMessageBox::Cancel << false << false;
    QTest::newRow("typed back as it was: no question")
        << QStringLiteral("112") << QMessageBox::NoButton << true << false;
}

// Text typed but not yet saved is an unsaved change; the prompt's Save is Save Changes.
void Form2Test::close_asks_about_typed_settings() {
    QFETCH(QString, typed);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    LoadedMission mission;
    Form2 window(mission.document);
    window.show();
    type_into(field(window, "Text7"), typed);

    MessageBoxAnswers question(answer);
    QCOMPARE(window.close(), closed);
    QCOMPARE(question.answered(), answer != QMessageBox::NoButton);
    QCOMPARE(field(window, "Text7")->text(), typed);
    QList<QByteArray> expected = sample_mission_lines();
    if (written)
        expected[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

// A map settings block shorter than usual: a brace and a section header stand where settings
// were expected. They stay as they are, byte for byte, and their fields show they are no
// settings.
void Form2Test::short_block_keeps_its_other_lines() {
    QList<QByteArray> lines = sample_mission_lines();
    lines[16] = "\t}";
    lines[17] = "[Schema 0]";
    lines[24] = "\t{";
    LoadedMission mission(crlf_lines(lines));
    Form2 window(mission.document);
    window.show();

    for (const char* name : {"Text5", "Text6", "Check2"}) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(!control->isEnabled(), name);
        QVERIFY2(control->font().strikeOut(), name);
        QVERIFY2(control->toolTip().contains(QStringLiteral("holds no \"=\"")), name);
    }
    for (const char* name : {"Text1", "Text7", "Check1"}) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control->isEnabled() && !control->font().strikeOut(), name);
        QVERIFY2(!control->toolTip().contains(QStringLiteral("holds no")), name);
    }

    type_into(field(window, "Text7"), QStringLiteral("90"));
    click(check_box(window, "Check1"));
    save_changes(window);
    lines[18] = "\tgravity=90;";
    lines[23] = "\tDestroyAllUnits=0;";
    QCOMPARE(mission.on_disk(), crlf_lines(lines));
}

// Each save looks at the file first: the later of two editors is asked before it overwrites the
// other's save, and Cancel keeps its table for another try.
void Form2Test::two_editors_on_one_mission() {
    LoadedMission mission;
    MissionDocument second_document;
    QVERIFY(second_document.load("c:\\cavedog\\totala\\maps\\Cc05.ota").ok());
    Form2 first(mission.document);
    Form2 second(second_document);
    first.show();
    second.show();

    type_into(field(first, "Text7"), QStringLiteral("90"));
    save_changes(first);
    QList<QByteArray> firsts = sample_mission_lines();
    firsts[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(firsts));

    type_into(field(second, "Text3"), QStringLiteral("25"));
    {
        MessageBoxAnswers cancel(QMessageBox::Cancel);
        save_changes(second);
        QCOMPARE(cancel.texts().size(), 1);
        QVERIFY2(cancel.text().contains(QStringLiteral("has changed on disk since it was read")),
                 qPrintable(cancel.text()));
        QVERIFY2(cancel.text().contains(QDir::toNativeSeparators(mission.path())),
                 qPrintable(cancel.text()));
    }
    QCOMPARE(mission.on_disk(), crlf_lines(firsts));
    QVERIFY(second_document.has_unsaved_changes());
    QCOMPARE(second_document.line(12), std::string_view("\ttidalstrength=25;"));

    QList<QByteArray> seconds = sample_mission_lines();
    seconds[11] = "\ttidalstrength=25;";
    {
        MessageBoxAnswers overwrite(QMessageBox::Save);
        save_changes(second);
        QCOMPARE(overwrite.texts().size(), 1);
    }
    QCOMPARE(mission.on_disk(), crlf_lines(seconds));
    MessageBoxAnswers asked_again(QMessageBox::Cancel);
    save_changes(first);
    QCOMPARE(asked_again.texts().size(), 1);
    QCOMPARE(mission.on_disk(), crlf_lines(seconds));
}

// Every font the editor may choose, on Windows as well, must leave every caption whole inside
// its given rectangle.
void Form2Test::every_caption_fits_its_control() {
    MissionDocument document;
    Form2 window(document);
    const QStringList cut_short = kestrel::testing::controls_cut_short(window);
    QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
}

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
