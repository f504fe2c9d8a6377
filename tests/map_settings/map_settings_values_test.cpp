/*
 * Checks how the map settings fields mark values the game would misread, when saving stops to ask,
 * and which bytes a save writes. A field counts as tinted when its Base palette colour differs
 * from the frame's. A marked value also gets its problem appended to the field's tooltip on a new
 * line. Saving a typed value that has such a problem opens one message box that names only the
 * settings with problems. Cancel, or closing the box with its default, leaves the file, the
 * session document and the field as they were. Values read from the file, plain non-numeric text
 * and Latin-1 letters are marked but never asked about.
 */
#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "other_case_mission.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The sample mission's lines, converted once and shared by every test, which copy them before
// changing anything.
const QList<QByteArray> sample_lines = qt_lines(map_settings_lines());

// The line number is 1-based: sample_with(10, ...) replaces index 9, the line of sight line.
QByteArray sample_with(int line, const QByteArray& text) {
    QList<QByteArray> lines = sample_lines;
    lines[line - 1] = text;
    return crlf_lines(lines);
}

// Compares the field's Base colour with the frame's, so tinting is judged against the window's own
// palette rather than a fixed colour.
bool tinted(const MapSettingsDriver& editor, const QLineEdit* field) {
    return field->palette().color(QPalette::Base) !=
           editor.frame()->palette().color(QPalette::Base);
}

// Expected word for word inside the tooltip and the prompt.
const QString semicolon_problem =
    QStringLiteral("It holds \";\": the game ends the value there. Take the \";\" out.");
// Matched only as a substring, because the text around it is not fixed here.
const QString not_held_problem = QStringLiteral("which a mission file cannot hold");

} // namespace

class MapSettingsValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void typed_values_the_game_would_misread_are_marked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        // An empty problem means no tint and a tooltip exactly as before.
        QTest::newRow("a number") << "90" << QString();
        QTest::newRow(";") << "5;" << semicolon_problem;
        // Text after the ";" would read as a second setting.
        QTest::newRow("; and =") << "5;mapping=2"
                                 << "more than one setting";
        QTest::newRow("beyond Latin-1") << QStringLiteral("9\u03a9") << not_held_problem;
        QTest::newRow("Latin-1, not a number")
            << QStringLiteral("9\u00e9") << QStringLiteral("It is not a number: it reads as 9.");
    }

    void typed_values_the_game_would_misread_are_marked() {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        QLineEdit* gravity = editor.gravity();
        const QString tooltip = gravity->toolTip();

        editor.retype(gravity, typed);
        QCOMPARE(tinted(editor, gravity), !problem.isEmpty());
        if (problem.isEmpty())
            QCOMPARE(gravity->toolTip(), tooltip);
        else
            QVERIFY2(gravity->toolTip().startsWith(tooltip + QLatin1Char('\n')) &&
                         gravity->toolTip().contains(problem),
                     qPrintable(gravity->toolTip()));

        // Typing a valid value again must clear both the tint and the appended tooltip line.
        editor.retype(gravity, QStringLiteral("112"));
        QVERIFY(!tinted(editor, gravity));
        QCOMPARE(gravity->toolTip(), tooltip);
    }

    // Each of the settings holds a number, as gravity does: text is marked, and written as typed
    // without a question.
    void every_setting_marks_text_where_a_number_belongs() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        // "lots" is plain text, so every setting field is tinted and told that it is not a number.
        for (QLineEdit* field : editor.setting_fields()) {
            const QString help = field->toolTip();
            editor.retype(field, QStringLiteral("lots"));
            QVERIFY2(tinted(editor, field), qPrintable(field->objectName()));
            QVERIFY2(field->toolTip().startsWith(help + QLatin1Char('\n')) &&
                         field->toolTip().contains(QStringLiteral("It is not a number")),
                     qPrintable(field->toolTip()));
        }
        // Cancel is set so that any prompt would stop the save; answered() being false together
        // with "lots" reaching the disk shows that plain text is written without asking.
        MessageBoxAnswers none(QMessageBox::Cancel);
        editor.save_changes();
        QVERIFY2(!none.answered(), qPrintable(none.text()));
        QVERIFY(mission.on_disk().contains("\tgravity=lots;\r\n"));
    }

    void save_asks_before_writing_misread_values_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("by_ctrl_s");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        // A nonempty value is the exact line expected at gravity's place in the file.
        QTest::addColumn<QByteArray>("written"); // empty: nothing written

        QTest::newRow("; Cancel") << "5;" << false << QMessageBox::Cancel << true << QByteArray();
        // NoButton closes the prompt with its default, which must act like Cancel and write
        // nothing.
        QTest::newRow("; the default")
            << "5;" << false << QMessageBox::NoButton << true << QByteArray();
        QTest::newRow("; Write Them")
            << "5;" << false << QMessageBox::Save << true << QByteArray("\tgravity=5;;");
        QTest::newRow("; by Ctrl+S, Cancel")
            << "5;" << true << QMessageBox::Cancel << true << QByteArray();
        QTest::newRow("beyond Latin-1, Write Them")
            << QStringLiteral("9\u03a9") << false << QMessageBox::Save << true
            << QByteArray("\tgravity=9?;");
        QTest::newRow("Latin-1: nothing asked")
            << QStringLiteral("9\u00e9") << true << QMessageBox::Cancel << false
            << QByteArray("\tgravity=9\xe9;");
    }

    void save_asks_before_writing_misread_values() {
        QFETCH(QString, typed);
        QFETCH(bool, by_ctrl_s);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(QByteArray, written);
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        editor.retype(editor.gravity(), typed);
        // Tidal strength gets a valid change as well, so the prompt must leave it out, and a write
        // must include its line.
        editor.retype(editor.tidal_strength(), QStringLiteral("25"));

        MessageBoxAnswers answers(answer);
        if (by_ctrl_s)
            editor.press_on_window(QKeySequence::Save);
        else
            editor.save_changes();

        QCOMPARE(answers.answered(), asked);
        if (asked) {
            QCOMPARE(answers.texts().size(), 1);
            QVERIFY2(answers.text().contains(QStringLiteral("Gravity: It holds")),
                     qPrintable(answers.text()));
            // Only the value with a problem is named.
            QVERIFY2(!answers.text().contains(QStringLiteral("Tidal")), qPrintable(answers.text()));
        }
        // When nothing is written, the file on disk and the session's bytes both stay original,
        // and the field keeps what was typed.
        if (written.isEmpty()) {
            QCOMPARE(mission.on_disk(), mission.original);
            QCOMPARE(mission.session.document().bytes(), mission.original.toStdString());
            QCOMPARE(editor.gravity()->text(), typed);
            QVERIFY(mission.session.has_unsaved_changes());
        } else {
            QList<QByteArray> lines = sample_lines;
            lines[18] = written;
            lines[11] = "\ttidalstrength=25;";
            QCOMPARE(mission.on_disk(), crlf_lines(lines));
            QVERIFY(!mission.session.has_unsaved_changes());
        }
    }

    // A value the file already holds is marked as well, but left alone and never asked about
    // while the user does not change it.
    void a_misread_value_from_the_file_is_marked_and_kept() {
        const QByteArray bytes = sample_with(10, "\tlineofsight=0;1; ");
        OtherCaseMission mission(bytes);
        MapSettingsDriver editor(mission.session);
        QCOMPARE(editor.line_of_sight()->text(), QStringLiteral("0;1;"));
        QVERIFY(tinted(editor, editor.line_of_sight()));

        editor.retype(editor.gravity(), QStringLiteral("90"));
        MessageBoxAnswers answers(QMessageBox::Cancel);
        editor.save_changes();
        // The user changed only gravity, so the line of sight value is not asked about and its
        // line is written back unchanged.
        QVERIFY2(!answers.answered(), qPrintable(answers.text()));
        QList<QByteArray> lines = sample_lines;
        lines[9] = "\tlineofsight=0;1; ";
        lines[18] = "\tgravity=90;";
        QCOMPARE(mission.on_disk(), crlf_lines(lines));
    }

    // Only the lines of the settings the user changed are written; every other line keeps its
    // bytes and each line its own line end, the last one none.
    void untouched_lines_keep_their_bytes() {
        QByteArray bytes;
        // Even indexes end in CR and odd ones in CR LF, and the last line gets no end, so a
        // rewrite that normalised line ends would fail the comparison.
        for (int index = 0; index < sample_lines.size(); ++index) {
            QByteArray line = sample_lines[index];
            if (index == 9)
                line = "\tlineofsight = 0 ;\t// a note";
            if (index == 10)
                line = "\tmapping=1";
            if (index == 16)
                line = "\tMinWindSpeed=01000;";
            // Gravity's line (19) ends in CR, KillCommander's (25) in CR LF: both are written.
            // An LF alone is text of its line in a file that holds CR: one inside line 4 moves
            // no line after it.
            if (index == 3)
                line = "\tmissiondescription=Test\nmission;";
            const char* const ends[] = {"\r", "\r\n"};
            const char* const end = ends[index % 2];
            bytes += line + (index + 1 == sample_lines.size() ? "" : end);
        }
        OtherCaseMission mission(bytes);
        MapSettingsDriver editor(mission.session);
        editor.retype(editor.gravity(), QStringLiteral("90"));
        editor.press(editor.lose_game());
        // Typed, then typed back: no change.
        editor.retype(editor.min_wind_speed(), QStringLiteral("2"));
        // Typing the original text back counts as no change, so the MinWindSpeed line must keep
        // "01000" and its odd case.
        editor.retype(editor.min_wind_speed(), QStringLiteral("01000"));
        editor.save_changes();

        QByteArray expected = bytes;
        // Only these two substrings change; every other byte, including each line end, must match
        // the input.
        expected.replace("\tgravity=112;", "\tgravity=90;");
        expected.replace("\tKillCommander=0;", "\tKillCommander=1;");
        QCOMPARE(mission.on_disk(), expected);
        mission.verify_neighbours_untouched();
    }
};

QTEST_MAIN(MapSettingsValuesTest)
#include "map_settings_values_test.moc"
