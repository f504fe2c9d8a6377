/*
 * Checks how the unit editor writes. Save Changes turns the shown unit's fields into its lines in
 * the mission table without touching the file, and Save to File then writes the table to disk.
 * With auto save on, changing the unit first saves the unit shown before. Tests compare the whole
 * table, read through table_of, or the bytes on disk against the fixture, so any stray change
 * fails. Other cases cover units missing setting lines, slider values the slider cannot show,
 * pasted line breaks, mixed line ends and a failed write.
 */
#include "file_size_limit.hpp"
#include "message_box_answers.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The fixture as a list and as CRLF bytes; expected tables are copies of lines with single entries
// replaced.
const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);

// Copies every document line, numbered 1 to line_count, into a zero-based list that compares
// directly with lines.
QList<QByteArray> table_of(const MissionDocument& document) {
    QList<QByteArray> table;
    for (int index = 1; index <= document.line_count(); ++index)
        table << QByteArray::fromStdString(std::string(document.line(index)));
    return table;
}

} // namespace

class UnitEditorSavingTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the tests, so every window uses the editor font.
    void initTestCase() { QApplication::setFont(editor_font()); }

    void save_changes_writes_the_fields_into_the_unit_lines() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.owner(), QStringLiteral("1"));
        // End then Space appends a blank to CORAK, and the table keeps it as "CORAK ;".
        QTest::keyClick(editor.unit_type(), Qt::Key_End);
        QTest::keyClick(editor.unit_type(), Qt::Key_Space);
        QSlider* health = editor.health_slider();
        health->setFocus();
        // Home moves the slider to its lowest value, 0. Fifteen PageUp presses then reach 75, five
        // per press.
        QTest::keyClick(health, Qt::Key_Home);
        for (int step = 0; step < 15; ++step)
            QTest::keyClick(health, Qt::Key_PageUp);
        QCOMPARE(health->value(), 75);

        editor.press(editor.save_changes_button());

        QList<QByteArray> expected = lines;
        // Type, owner and health sit 2, 7 and 8 lines under the header; the minus one turns a
        // document line number into a list index.
        expected[standard::easy_unit1 + 2 - 1] = "\t\t\ttype=CORAK ;";
        expected[standard::easy_unit1 + 7 - 1] = "\t\t\towner=1;";
        expected[standard::easy_unit1 + 8 - 1] = "\t\t\thealth=75;";
        QCOMPARE(table_of(editor.fixture->document()), expected);
        // Save Changes alone leaves the file on disk as it was loaded.
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
    }

    void save_changes_without_room_for_the_unit_changes_nothing_data() {
        QTest::addColumn<QByteArray>("mission_bytes");
        QTest::addColumn<QString>("unit_number");
        // The window opens on unit 1, and there is none.
        QTest::newRow("no unit shown")
            << crlf_lines(QList<QByteArray>{"[Schema 0]"} +
                          qt_lines(unit_block(2, {"T", "0", "0", "0", "1", "0", "0", "0"})))
            << QString();
        // A header with no lines after it leaves no unit lines to write into.
        QTest::newRow("header is the last line")
            << crlf_lines(QList<QByteArray>{"[Schema 0]", "\t[unit1]"}) << QStringLiteral("1");
    }

    void save_changes_without_room_for_the_unit_changes_nothing() {
        QFETCH(QByteArray, mission_bytes);
        QFETCH(QString, unit_number);
        UnitEditorDriver editor(mission_bytes);
        // The first row relies on the unit the window opens on, so it looks nothing up.
        if (!unit_number.isEmpty())
            editor.show_unit(unit_number);
        editor.retype(editor.unit_type(), QStringLiteral("NEW"));
        editor.retype(editor.kills(), QStringLiteral("9"));

        editor.press(editor.save_changes_button());

        // Nothing was written, so the session has no unsaved changes and the table still matches
        // the input bytes.
        QVERIFY(!editor.fixture->session.has_unsaved_changes());
        QCOMPARE(crlf_lines(table_of(editor.fixture->document())), mission_bytes);
    }

    void auto_save_saves_the_unit_shown_before_each_lookup() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        // The click turns auto save on.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        QVERIFY(editor.auto_save()->isChecked());

        editor.retype(editor.unit_type(), QStringLiteral("FIRST"));
        // After this number the shown unit is the one at easy_unit12, typed CORSTORM, and unit 1
        // has had FIRST saved into it.
        editor.type_unit_number(QStringLiteral("2"));
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 2), "\t\t\ttype=FIRST;");
        QCOMPARE(editor.unit_type()->text(), "CORSTORM");

        // A number that is not there saves the unit shown again and keeps it shown.
        editor.retype(editor.unit_type(), QStringLiteral("SECOND"));
        editor.type_unit_number(QStringLiteral("9"));
        QCOMPARE(editor.fixture->document().line(standard::easy_unit12 + 2), "\t\t\ttype=SECOND;");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        // The saved text stays in the field.
        QCOMPARE(editor.unit_type()->text(), "SECOND");
    }

    // Carriage returns go when the table takes the text, line feeds as they are pasted.
    void a_pasted_line_break_cannot_split_a_line() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.unit_type(), QString());
        // The field is emptied first, then the paste brings a CR LF and a lone CR inside the text.
        QApplication::clipboard()->setText(QStringLiteral("CORE\r\nAK\rX"));
        QTest::keyClick(editor.unit_type(), Qt::Key_V, Qt::ControlModifier);

        editor.press(editor.save_changes_button());
        // Save Changes puts the text into the table, and Save to File then writes it.
        editor.press(editor.save_to_file_button());

        // Loading the written file afresh checks the bytes on disk, not the editor's table.
        MissionFile reloaded;
        QVERIFY(reloaded.load(fixture_game_path).ok());
        // The line count matches the fixture, so no break from the paste became a new line.
        QCOMPARE(reloaded.document().line_count(), lines.size());
        QCOMPARE(reloaded.document().line(standard::easy_unit1 + 2), "\t\t\ttype=COREAKX;");
    }

    // A unit block shorter than usual: its closing brace and the next unit's header stand where
    // settings were expected. Save Changes leaves them, so unit 2 can still be found.
    void a_short_unit_block_keeps_its_other_lines() {
        // Unit 1 lacks the usual y, owner and health lines. Its closing brace, unit 2's header and
        // unit 2's opening brace stand 6, 7 and 8 lines under its header, where those settings
        // would be.
        QList<QByteArray> short_mission{"[Schema 0]", "\t[unit1]", "\t{",           "\ttype=CORAK;",
                                        "\ttag=;",    "\tx=100;",  "\theight=5;",   "\t}",
                                        "\t[unit2]",  "\t{",       "\ttype=ARMPW;", "\t}"};
        const QByteArray bytes = crlf_lines(short_mission);
        UnitEditorDriver editor(bytes);
        editor.show_unit(QStringLiteral("1"));
        // Each of those fields is struck out, and its tooltip says its line holds no "=".
        for (const QLineEdit* field :
             {editor.y_position(), editor.owner(), editor.health_value()}) {
            QVERIFY2(field->font().strikeOut(), qPrintable(field->objectName()));
            QVERIFY2(field->toolTip().contains(QStringLiteral("holds no \"=\"")),
                     qPrintable(field->objectName()));
        }
        // Owner and the health slider cannot be edited, while type, whose line is a real setting,
        // can.
        QVERIFY(!editor.owner()->isEnabled());
        // The note follows what the tooltip says of the field anyway.
        QVERIFY2(editor.owner()->toolTip().startsWith(QStringLiteral("Owning player")),
                 qPrintable(editor.owner()->toolTip()));
        QVERIFY(!editor.health_slider()->isEnabled());
        QVERIFY(editor.unit_type()->isEnabled() && !editor.unit_type()->font().strikeOut());

        // Auto save, turned on after the edit, saves CORE into unit 1 as unit 2 is looked up.
        editor.retype(editor.unit_type(), QStringLiteral("CORE"));
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.show_unit(QStringLiteral("2"));
        QCOMPARE(editor.unit_type()->text(), QStringLiteral("ARMPW"));
        // Moving on to unit 2 clears unit 1's marks from the owner field.
        QVERIFY2(editor.owner()->isEnabled(), "a field whose line is a setting again");
        QVERIFY(!editor.owner()->font().strikeOut());
        QVERIFY2(!editor.owner()->toolTip().contains(QStringLiteral("holds no")),
                 qPrintable(editor.owner()->toolTip()));
        editor.press(editor.save_to_file_button());

        // Only unit 1's type line, at index 3, differs from the input; the brace and header lines
        // stay.
        short_mission[3] = "\ttype=CORE;";
        QCOMPARE(editor.fixture->bytes_on_disk(), crlf_lines(short_mission));
    }

    // Health 150 and angle -20 lie outside the sliders, health 87.5 between two of its steps:
    // browsing with auto save, or saving the unit, leaves them as they are until the user moves
    // the slider.
    void slider_values_it_cannot_show_stay_until_it_is_moved() {
        UnitEditorDriver editor(mission);
        // Auto save is on, so each lookup also saves the unit shown before.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.show_unit(QStringLiteral("12"));
        editor.show_unit(QStringLiteral("1"));
        editor.show_unit(QStringLiteral("12"));
        // Unit 12 is left, revisited and saved, and the table is still exactly the fixture.
        editor.press(editor.save_changes_button());
        QList<QByteArray> expected = lines;
        QCOMPARE(table_of(editor.fixture->document()), expected);

        QSlider* health = editor.health_slider();
        health->setFocus();
        // End moves the slider to its top, 100, and that value now replaces the stored one on
        // save.
        QTest::keyClick(health, Qt::Key_End);
        QCOMPARE(health->value(), 100);
        QCOMPARE(editor.health_value()->text(), QStringLiteral("100"));
        editor.press(editor.save_changes_button());
        expected[standard::easy_unit12 + 8 - 1] = "\t\t\thealth=100;";
        QCOMPARE(table_of(editor.fixture->document()), expected);
    }

    void without_auto_save_changing_the_unit_drops_the_edits() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.unit_type(), QStringLiteral("LOST"));
        editor.type_unit_number(QStringLiteral("2"));
        // The edit typed into unit 1 never reaches the table.
        QCOMPARE(table_of(editor.fixture->document()), lines);
    }

    void save_to_file_keeps_each_line_end() {
        // Lone CR line ends, an LF inside a line, and a last line without an end, come back as
        // they were, on lines left alone and on lines changed alike.
        QByteArray bytes = mission;
        // Gives the file lone CR ends, an LF inside the name line, and two lines that will be
        // edited ending in a lone CR.
        bytes.replace(QByteArray("[Mission]\r\n"), QByteArray("[Mission]\r"));
        bytes.replace(QByteArray("\tname=Fixture;\r\n"), QByteArray("\tname=\nFixture;\r\n"));
        bytes.replace(QByteArray("\t\t\tkills=3;\r\n"), QByteArray("\t\t\tkills=3;\r"));
        bytes.replace(QByteArray("\t\t\towner=2;\r\n"), QByteArray("\t\t\towner=2;\r"));
        // The file ends after the Hard unit's type, without a line end.
        bytes.chop(qsizetype(sizeof "\r\n\t\t\ttag=;\r\n") - 1);
        QVERIFY(bytes.endsWith("\t\t\ttype=CORGATOR;"));
        UnitEditorDriver editor(bytes);
        // The mixed line ends must still load.
        QVERIFY(editor.fixture->loaded());

        // A save with nothing changed writes back the very bytes that were read.
        editor.press(editor.save_to_file_button());
        QCOMPARE(editor.fixture->bytes_on_disk(), bytes);

        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.kills(), QStringLiteral("12"));
        // Both edited lines end in a lone CR.
        editor.retype(editor.owner(), QStringLiteral("4"));
        editor.press(editor.save_changes_button());
        // Ctrl+A selects the difficulty text, so typing Hard replaces it.
        QTest::keyClick(editor.difficulty_field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.difficulty_field(), QStringLiteral("Hard"));
        // Hard unit 3's type line is the one that ends the file without a line end.
        editor.show_unit(QStringLiteral("3"));
        editor.retype(editor.unit_type(), QStringLiteral("CORE"));
        editor.press(editor.save_changes_button());
        editor.press(editor.save_to_file_button());

        // Each changed line keeps its own ending, and all other bytes stay as they were.
        QByteArray expected = bytes;
        expected.replace(QByteArray("\t\t\tkills=3;\r"), QByteArray("\t\t\tkills=12;\r"));
        expected.replace(QByteArray("\t\t\towner=2;\r"), QByteArray("\t\t\towner=4;\r"));
        expected.replace(QByteArray("\t\t\ttype=CORGATOR;"), QByteArray("\t\t\ttype=CORE;"));
        QCOMPARE(editor.fixture->bytes_on_disk(), expected);
        // After the write, nothing is unsaved.
        QVERIFY(!editor.fixture->session.has_unsaved_changes());
    }

    void a_failed_save_to_file_says_why_and_keeps_table_and_file() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.kills(), QStringLiteral("12"));
        editor.press(editor.save_changes_button());
        {
            // While full_disk and answers are in scope, the save fails and the message box is
            // answered with Ok; the texts shown are kept for the checks.
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Ok);
            editor.press(editor.save_to_file_button());
            QCOMPARE(answers.texts().size(), 1);
            const QString message = answers.texts().first();
            // The message names the mission file and says it is too large.
            QVERIFY2(message.contains("Cc01.ota") && message.contains("too large"),
                     qPrintable(message));
        }
        // The failed save left the file as loaded, while the table keeps the saved kills line and
        // the changes stay unsaved.
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 10), "\t\t\tkills=12;");
        QVERIFY(editor.fixture->session.has_unsaved_changes());

        // Once the block has closed, the same save goes through and writes the kept line with CR
        // LF.
        editor.press(editor.save_to_file_button());
        QVERIFY(editor.fixture->bytes_on_disk().contains("\t\t\tkills=12;\r\n"));
    }
};

QTEST_MAIN(UnitEditorSavingTest)
#include "unit_editor_saving_test.moc"
