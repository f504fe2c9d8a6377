/*
 * Drives the unit editor window through Form1Driver and checks how edits travel from its fields
 * into the mission table in memory, and from there to disk. Save Changes (Savebutton) copies the
 * shown unit's fields into the table. Auto save does the same before each unit lookup. Save to
 * File (Savefile) writes the table out. Each test compares the table line by line, or the file's
 * bytes, with the standard mission, so it fixes both what changes and what must stay as it was.
 * Offsets such as standard::easy_unit1 + 2 name a setting's line counted from the unit's block
 * start.
 */
#include "form1_driver.hpp"
#include "message_box_answers.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

// The standard mission split into lines without line ends; every expected table below starts as a
// copy of it.
const QList<QByteArray> lines = standard_mission_lines();
// The same mission joined with CR LF line ends, as it lies on disk before any test writes.
const QByteArray mission = crlf_lines(lines);

// The document counts lines from 1, so list index i holds document line i + 1; that is why the
// expectations below subtract 1 from a document line number.
QList<QByteArray> table_of(const MissionDocument& document) {
    QList<QByteArray> table;
    for (int index = 1; index <= document.line_count(); ++index)
        table << QByteArray::fromStdString(std::string(document.line(index)));
    return table;
}

void press(const Form1Driver& editor, const char* button) {
    QTest::mouseClick(editor.button(button), Qt::LeftButton);
}

} // namespace

class Form1SavingTest : public QObject {
    Q_OBJECT

  private slots:
    // Set before any window is built, so every test lays out its controls with the editor's own
    // font.
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Worked case: End then Space turns the type "CORAK" into "CORAK " with its trailing space
    // kept. Home puts health at 0, and fifteen Page Up steps of 5 bring it to 75.
    void save_changes_writes_the_fields_into_the_unit_lines() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text7", QStringLiteral("1"));
        QTest::keyClick(editor.text("Text3"), Qt::Key_End);
        QTest::keyClick(editor.text("Text3"), Qt::Key_Space);
        QSlider* health = editor.slider("Slider2");
        health->setFocus();
        QTest::keyClick(health, Qt::Key_Home);
        for (int step = 0; step < 15; ++step)
            QTest::keyClick(health, Qt::Key_PageUp);
        QCOMPARE(health->value(), 75);

        press(editor, "Savebutton");

        QList<QByteArray> expected = lines;
        expected[standard::easy_unit1 + 2 - 1] = "\t\t\ttype=CORAK ;";
        expected[standard::easy_unit1 + 7 - 1] = "\t\t\towner=1;";
        expected[standard::easy_unit1 + 8 - 1] = "\t\t\thealth=75;";
        QCOMPARE(table_of(editor.fixture.document), expected);
        // Save Changes touches only the table, so the file on disk still holds the original bytes.
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
    }

    // Two cases with nowhere to write: no unit shown at all, and a unit header that ends the file
    // with no setting lines after it.
    void save_changes_without_room_for_the_unit_changes_nothing_data() {
        QTest::addColumn<QByteArray>("mission_bytes");
        QTest::addColumn<QString>("unit_number");
        QTest::newRow("no unit shown") << mission << QString();
        QTest::newRow("header is the last line")
            << crlf_lines({"[Schema 0]", "\t[unit1]"}) << QStringLiteral("1");
    }

    void save_changes_without_room_for_the_unit_changes_nothing() {
        QFETCH(QByteArray, mission_bytes);
        QFETCH(QString, unit_number);
        Form1Driver editor(mission_bytes);
        if (!unit_number.isEmpty())
            editor.show_unit(unit_number);
        editor.retype("Text3", QStringLiteral("NEW"));
        editor.retype("Text2", QStringLiteral("9"));

        press(editor, "Savebutton");

        // Typing and pressing Save must leave both the unsaved flag and every table line
        // untouched.
        QVERIFY(!editor.fixture.document.has_unsaved_changes());
        QCOMPARE(crlf_lines(table_of(editor.fixture.document)), mission_bytes);
    }

    // With auto save on, each lookup first writes the shown unit's fields into the table and only
    // then shows the unit found.
    void auto_save_saves_the_unit_shown_before_each_lookup() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        QVERIFY(editor.auto_save()->isChecked());

        editor.retype("Text3", QStringLiteral("FIRST"));
        editor.type_unit_number(QStringLiteral("2"));
        // FIRST reached unit 1's type line before the lookup replaced the fields with the next
        // unit's type.
        QCOMPARE(editor.fixture.document.line(standard::easy_unit1 + 2), "\t\t\ttype=FIRST;");
        QCOMPARE(editor.text("Text3")->text(), "CORSTORM");

        // A number that is not there saves the unit shown again and keeps it shown.
        editor.retype("Text3", QStringLiteral("SECOND"));
        editor.type_unit_number(QStringLiteral("9"));
        QCOMPARE(editor.fixture.document.line(standard::easy_unit12 + 2), "\t\t\ttype=SECOND;");
        // The hidden Text10 still holds standard::easy_unit12, so the block shown is the same one
        // that just received SECOND.
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit12));
        QCOMPARE(editor.text("Text3")->text(), "SECOND");
    }

    // Carriage returns go when the table takes the text, line feeds as they are pasted.
    void a_pasted_line_break_cannot_split_a_line() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text3", QString());
        // Worked case: the paste drops the LF, leaving "CORE\rAK\rX" in the field; the table then
        // drops both CRs, giving COREAKX.
        QApplication::clipboard()->setText(QStringLiteral("CORE\r\nAK\rX"));
        QTest::keyClick(editor.text("Text3"), Qt::Key_V, Qt::ControlModifier);

        press(editor, "Savebutton");
        press(editor, "Savefile");

        MissionDocument reloaded;
        QVERIFY(reloaded.load("c:\\cavedog\\totala\\maps\\Cc01.ota").ok());
        // An unchanged line count after reloading shows that no line break reached the file and
        // split the type line.
        QCOMPARE(reloaded.line_count(), lines.size());
        QCOMPARE(reloaded.line(standard::easy_unit1 + 2), "\t\t\ttype=COREAKX;");
    }

    // A unit block shorter than usual: its closing brace and the next unit's header stand where
    // settings were expected. Save Changes leaves them, so unit 2 can still be found.
    void a_short_unit_block_keeps_its_other_lines() {
        QList<QByteArray> short_mission{"[Schema 0]", "\t[unit1]", "\t{",           "\ttype=CORAK;",
                                        "\ttag=;",    "\tx=100;",  "\theight=5;",   "\t}",
                                        "\t[unit2]",  "\t{",       "\ttype=ARMPW;", "\t}"};
        const QByteArray bytes = crlf_lines(short_mission);
        Form1Driver editor(bytes);
        editor.show_unit(QStringLiteral("1"));
        // Each field whose expected line is not a setting is struck out, and its tooltip says so.
        for (const char* name : {"Text8", "Text7", "Text9"}) {
            QLineEdit* field = editor.text(name);
            QVERIFY2(field->font().strikeOut(), name);
            QVERIFY2(field->toolTip().contains(QStringLiteral("holds no \"=\"")), name);
        }
        QVERIFY(!editor.text("Text7")->isEnabled());
        // The note follows what the tooltip says of the field anyway.
        QVERIFY2(editor.text("Text7")->toolTip().startsWith(QStringLiteral("Owning player")),
                 qPrintable(editor.text("Text7")->toolTip()));
        QVERIFY(!editor.slider("Slider2")->isEnabled());
        QVERIFY(editor.text("Text3")->isEnabled() && !editor.text("Text3")->font().strikeOut());

        // Auto save is turned on only after typing, so it is the lookup of unit 2 below that
        // writes CORE into the table.
        editor.retype("Text3", QStringLiteral("CORE"));
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.show_unit(QStringLiteral("2"));
        QCOMPARE(editor.text("Text3")->text(), QStringLiteral("ARMPW"));
        QVERIFY2(editor.text("Text7")->isEnabled(), "a field whose line is a setting again");
        QVERIFY(!editor.text("Text7")->font().strikeOut());
        QVERIFY2(!editor.text("Text7")->toolTip().contains(QStringLiteral("holds no")),
                 qPrintable(editor.text("Text7")->toolTip()));
        press(editor, "Savefile");

        // Only the type line differs; the brace and unit 2's header, standing where owner and
        // health were expected, are written back unchanged.
        short_mission[3] = "\ttype=CORE;";
        QCOMPARE(editor.fixture.bytes_on_disk(), crlf_lines(short_mission));
    }

    // Health 150 and angle -20 lie outside the sliders: browsing with auto save, or saving the
    // unit, leaves them as they are until the user moves the slider.
    void slider_values_it_cannot_show_stay_until_it_is_moved() {
        Form1Driver editor(mission);
        // With auto save on, every show_unit below first saves the unit shown, so leaving unit 1
        // writes its health too.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.show_unit(QStringLiteral("12"));
        editor.show_unit(QStringLiteral("1"));
        editor.show_unit(QStringLiteral("12"));
        press(editor, "Savebutton");
        // Unit 1's health 87.5 is one the slider shows: saved as a whole number.
        QList<QByteArray> expected = lines;
        expected[standard::easy_unit1 + 8 - 1] = "\t\t\thealth=88;";
        QCOMPARE(table_of(editor.fixture.document), expected);

        // End moves health to its maximum of 100. Only this move lets Save Changes replace unit
        // 12's own value.
        QSlider* health = editor.slider("Slider2");
        health->setFocus();
        QTest::keyClick(health, Qt::Key_End);
        QCOMPARE(health->value(), 100);
        QCOMPARE(editor.text("Text9")->text(), QStringLiteral("100"));
        press(editor, "Savebutton");
        expected[standard::easy_unit12 + 8 - 1] = "\t\t\thealth=100;";
        QCOMPARE(table_of(editor.fixture.document), expected);
    }

    // Without auto save, a lookup just replaces the fields, so the typed type never reaches the
    // table.
    void without_auto_save_changing_the_unit_drops_the_edits() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text3", QStringLiteral("LOST"));
        editor.type_unit_number(QStringLiteral("2"));
        QCOMPARE(table_of(editor.fixture.document), lines);
    }

    void save_to_file_writes_the_table_with_crlf_line_ends() {
        // Lone CR line ends and a last line without an end come back as CR LF.
        QByteArray bytes = mission;
        // The [Mission] line now ends in a lone CR, and chop removes the final CR LF, so the file
        // loads with both irregular endings.
        bytes.replace(QByteArray("[Mission]\r\n"), QByteArray("[Mission]\r"));
        bytes.chop(2);
        Form1Driver editor(bytes);
        QVERIFY(editor.fixture.loaded());

        press(editor, "Savefile");
        // Saving the unchanged table gives back the standard bytes exactly.
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);

        editor.show_unit(QStringLiteral("1"));
        // Text2 holds kills: the kills line goes from 3 to 12.
        editor.retype("Text2", QStringLiteral("12"));
        press(editor, "Savebutton");
        press(editor, "Savefile");

        // The sliders write whole numbers: health 87.5 comes back as 88.
        QByteArray expected = mission;
        expected.replace(QByteArray("\t\t\tkills=3;"), QByteArray("\t\t\tkills=12;"));
        expected.replace(QByteArray("\t\t\thealth=87.5;"), QByteArray("\t\t\thealth=88;"));
        QCOMPARE(editor.fixture.bytes_on_disk(), expected);
        // A successful write clears the unsaved flag.
        QVERIFY(!editor.fixture.document.has_unsaved_changes());
    }

    void a_failed_save_to_file_says_why_and_keeps_table_and_file() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text2", QStringLiteral("12"));
        press(editor, "Savebutton");
        {
            // While full_disk lives the write fails, as the message checked below shows; the inner
            // scope ends it before the retry.
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Ok);
            press(editor, "Savefile");
            QCOMPARE(answers.texts().size(), 1);
            const QString message = answers.texts().first();
            QVERIFY2(message.contains("Cc01.ota") && message.contains("too large"),
                     qPrintable(message));
        }
        // After the failure the file keeps its old bytes, and the table keeps kills=12 and its
        // unsaved flag, so the edit is not lost.
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
        QCOMPARE(editor.fixture.document.line(standard::easy_unit1 + 10), "\t\t\tkills=12;");
        QVERIFY(editor.fixture.document.has_unsaved_changes());

        // With the limit gone, the same table now writes out.
        press(editor, "Savefile");
        QVERIFY(editor.fixture.bytes_on_disk().contains("\t\t\tkills=12;\r\n"));
    }
};

QTEST_MAIN(Form1SavingTest)
#include "form1_saving_test.moc"
