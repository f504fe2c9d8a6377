/*
 * Tests how typed text in the unit's fields is checked, shown and written by Save Changes, Return,
 * auto save and Ctrl+S. Text that is not a number in a number field is tinted and noted in the
 * tooltip, yet written without a question. Values the game would misread are tinted and asked
 * about with "Write Them" or "Cancel". Numbers typed beside a slider move the slider within its
 * range, and a typed position moves the marker. A save rewrites only the lines of fields changed
 * since the unit was filled or last saved. line_of reads the table the saves edit, and
 * answer_boxes answers and records any box raised during a call.
 */
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The file's lines as a list, kept so mission_with_odd_lines can change single lines before
// joining them.
const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);
// Text that must appear in a field's tooltip when the field holds no number, and must be gone once
// it does.
const QString not_a_number = QStringLiteral("It is not a number");

// Same lookup as in the other tests: a line of the fixture's document, where Save Changes writes.
QByteArray line_of(const UnitEditorDriver& editor, int index) {
    return QByteArray::fromStdString(std::string(editor.fixture->document().line(index)));
}

// A field counts as marked when its Base colour differs from its parent widget's.
bool tinted(const QLineEdit* field) {
    return field->palette().color(QPalette::Base) !=
           field->parentWidget()->palette().color(QPalette::Base);
}

// Unit 1 as a game's own file may write it: keys in other cases, values the sliders cannot show,
// a blank after a ";".
QByteArray mission_with_odd_lines() {
    // List indices sit one below the document line numbers used by line_of: easy_unit1 + 6 is the
    // y line there, so its entry here is easy_unit1 + 5.
    QList<QByteArray> odd = lines;
    odd[standard::easy_unit1 + 6 - 1] = "\t\t\tYPos=4150; ";
    odd[standard::easy_unit1 + 8 - 1] = "\t\t\tHealth=63.6;";
    odd[standard::easy_unit1 + 9 - 1] = "\t\t\tAngle=12.5;";
    return crlf_lines(odd);
}

} // namespace

class UnitEditorTypingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void a_typed_position_moves_the_marker() {
        UnitEditorDriver editor(mission);
        editor.retype(editor.x_position(), QStringLiteral("1500"));
        // "3e3" counts as a number: it is not tinted, it moves the marker, and it is written as
        // typed, not as 3000.
        editor.retype(editor.y_position(), QStringLiteral("3e3"));
        // Corner at 750, 1500 twips.
        QCOMPARE(editor.marker()->pos(), QPoint(50, 100));
        QVERIFY(!tinted(editor.x_position()) && !tinted(editor.y_position()));

        editor.press(editor.save_changes_button());
        QCOMPARE(line_of(editor, standard::easy_unit1 + 4), "\t\t\tx=1500;");
        QCOMPARE(line_of(editor, standard::easy_unit1 + 6), "\t\t\ty=3e3;");
    }

    // Text that is not a number is kept as typed and leaves the marker where it was.
    void a_position_that_is_not_a_number_is_kept_and_marked() {
        UnitEditorDriver editor(mission);
        const QPoint shown_at = editor.marker()->pos();
        QLineEdit* x = editor.x_position();
        editor.retype(x, QStringLiteral("east"));
        QCOMPARE(x->text(), "east");
        QCOMPARE(editor.marker()->pos(), shown_at);
        QVERIFY(tinted(x));
        QVERIFY2(x->toolTip().contains(not_a_number), qPrintable(x->toolTip()));
        // The note is added to the field's own help, which still opens the tooltip.
        QVERIFY2(x->toolTip().startsWith("X position"), qPrintable(x->toolTip()));

        // No question: written as it stands.
        const std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Cancel");
        // No box: a number field holding text is written without a question. It stays tinted after
        // the save because its text is still not a number.
        QVERIFY(asked.empty());
        QCOMPARE(line_of(editor, standard::easy_unit1 + 4), "\t\t\tx=east;");
        QVERIFY(tinted(x));

        // A number clears the tint and the note, and it moves the marker again.
        editor.retype(x, QStringLiteral("2000"));
        QVERIFY(!tinted(x));
        QVERIFY2(!x->toolTip().contains(not_a_number), qPrintable(x->toolTip()));
        QCOMPARE(editor.marker()->pos(), QPoint(67, 17));
    }

    // Columns: the field, its line's offset from easy_unit1, and whether it holds a number. The
    // type field holds text, so "lots" is neither tinted nor noted there.
    void every_field_that_holds_a_number_marks_text_data() {
        QTest::addColumn<LineEditOf>("field_of");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("holds_a_number");
        QTest::newRow("height") << &UnitEditorDriver::height << 5 << true;
        QTest::newRow("owner") << &UnitEditorDriver::owner << 7 << true;
        QTest::newRow("kills") << &UnitEditorDriver::kills << 10 << true;
        QTest::newRow("unit type, text") << &UnitEditorDriver::unit_type << 2 << false;
    }

    // As X and Y do: marked, written as typed without a question, unmarked once a number.
    void every_field_that_holds_a_number_marks_text() {
        QFETCH(LineEditOf, field_of);
        QFETCH(int, offset);
        QFETCH(bool, holds_a_number);
        UnitEditorDriver editor(mission);
        QLineEdit* field = std::invoke(field_of, editor);
        // The help is taken before typing, so the test can check that marking appends to it and
        // that a number restores it exactly.
        const QString help = field->toolTip();

        editor.retype(field, QStringLiteral("lots"));
        QCOMPARE(tinted(field), holds_a_number);
        QCOMPARE(field->toolTip().contains(not_a_number), holds_a_number);
        QVERIFY2(field->toolTip().startsWith(help), qPrintable(field->toolTip()));
        const std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Cancel");
        QVERIFY(asked.empty());
        // Written without a question whether tinted or not; the line's key differs by field, so
        // only its end is compared.
        QVERIFY(line_of(editor, standard::easy_unit1 + offset).endsWith("=lots;"));

        editor.retype(field, QStringLiteral("12"));
        QVERIFY(!tinted(field));
        QCOMPARE(field->toolTip(), help);
    }

    // Each row gives the slider, its box, the typed text, the slider position expected and whether
    // it is a number. Worked cases: "050" gives 50; "150" stops at the top, 100; "-20" stops at 0;
    // 12.5 rounds to 13; "&H5A" is hexadecimal 5A, 90; "full" leaves the slider at 0 and is
    // tinted.
    void a_number_typed_beside_a_slider_moves_it_data() {
        QTest::addColumn<SliderOf>("slider_of");
        QTest::addColumn<LineEditOf>("box_of");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("a_number");
        const auto health = &UnitEditorDriver::health_slider;
        const auto health_box = &UnitEditorDriver::health_value;
        const auto angle = &UnitEditorDriver::angle_slider;
        const auto angle_box = &UnitEditorDriver::angle_value;
        QTest::newRow("health") << health << health_box << "42" << 42 << true;
        QTest::newRow("health with a leading 0") << health << health_box << "050" << 50 << true;
        QTest::newRow("health above the range") << health << health_box << "150" << 100 << true;
        QTest::newRow("health, not a number") << health << health_box << "full" << 0 << false;
        QTest::newRow("angle, half a degree") << angle << angle_box << "12.5" << 13 << true;
        QTest::newRow("angle below the range") << angle << angle_box << "-20" << 0 << true;
        QTest::newRow("angle, hexadecimal") << angle << angle_box << "&H5A" << 90 << true;
    }

    // The box keeps what was typed, and Save Changes writes it so.
    void a_number_typed_beside_a_slider_moves_it() {
        QFETCH(SliderOf, slider_of);
        QFETCH(LineEditOf, box_of);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(bool, a_number);
        UnitEditorDriver editor(mission);
        const QSlider* slider = std::invoke(slider_of, editor);
        QLineEdit* box = std::invoke(box_of, editor);

        editor.retype(box, typed);
        QCOMPARE(slider->value(), position);
        QCOMPARE(box->text(), typed);
        QCOMPARE(tinted(box), !a_number);
        QCOMPARE(box->toolTip().contains(not_a_number), !a_number);

        editor.press(editor.save_changes_button());
        // Health is written on line easy_unit1 + 8 and angle on + 9. Either line holds the typed
        // text, not the slider's whole number.
        const bool health = box == editor.health_value();
        QCOMPARE(line_of(editor, standard::easy_unit1 + (health ? 8 : 9)),
                 (health ? "\t\t\thealth=" : "\t\t\tangle=") + typed.toLatin1() + ";");
        QCOMPARE(box->text(), typed);
    }

    // Each row gives the field, the typed text, the reason expected in the tooltip and the box,
    // and the bytes written after "Write Them". A ";" inside the text makes the game end the value
    // early. The euro sign is outside Latin-1 and is written as "?".
    void values_the_game_would_misread_are_marked_and_asked_about_data() {
        QTest::addColumn<LineEditOf>("field_of");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("a second setting") << &UnitEditorDriver::unit_type << "TANK;Player=1"
                                          << "the game would read it as more than one setting"
                                          << QByteArray("\t\t\ttype=TANK;Player=1;");
        QTest::newRow("a value cut short")
            << &UnitEditorDriver::kills << "5;"
            << "the game ends the value there" << QByteArray("\t\t\tkills=5;;");
        QTest::newRow("a position cut short")
            << &UnitEditorDriver::x_position << "1500;2"
            << "the game ends the value there" << QByteArray("\t\t\tx=1500;2;");
        QTest::newRow("a character a mission file cannot hold")
            << &UnitEditorDriver::unit_type << QStringLiteral("TANK\u20ac")
            << QStringLiteral("It holds \u20ac, which a mission file cannot hold")
            << QByteArray("\t\t\ttype=TANK?;");
    }

    void values_the_game_would_misread_are_marked_and_asked_about() {
        QFETCH(LineEditOf, field_of);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        QFETCH(QByteArray, written);
        UnitEditorDriver editor(mission);
        QLineEdit* field = std::invoke(field_of, editor);
        editor.retype(field, typed);
        QVERIFY(tinted(field));
        QVERIFY2(field->toolTip().contains(reason), qPrintable(field->toolTip()));

        // Save Changes raises exactly one box, titled "Values the game would misread". It has just
        // two buttons, and Cancel is the default.
        std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Cancel");
        QCOMPARE(asked.size(), std::size_t{1});
        QCOMPARE(asked[0].title, "Values the game would misread");
        QVERIFY2(asked[0].text.contains(reason), qPrintable(asked[0].text));
        QCOMPARE(asked[0].buttons.size(), 2);
        QVERIFY(asked[0].buttons.contains("Write Them") && asked[0].buttons.contains("Cancel"));
        QCOMPARE(asked[0].default_button, "Cancel");
        // Cancel writes nothing and keeps what was typed.
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(field->text(), typed);
        QVERIFY(editor.window.isWindowModified());

        // "Write Them" writes the value as given, with the line ending its CRLF.
        asked = answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Write Them");
        QCOMPARE(asked.size(), std::size_t{1});
        QVERIFY2(editor.fixture->table_bytes().contains(written + "\r\n"),
                 editor.fixture->table_bytes().constData());
    }

    // Keys give a field no control characters, but pasting does; the game does not read them as
    // text, nor a value longer than any of its own files hold.
    void pasted_values_the_game_would_misread_are_marked_and_asked_about_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a NUL") << QStringLiteral("TA") + QChar(0) + QStringLiteral("NK")
                               << "It holds control characters (U+0000)";
        QTest::newRow("escape and a tab")
            << QStringLiteral("\x1b[31mTANK\t") << "It holds control characters (U+001B, U+0009)";
        QTest::newRow("a megabyte")
            << QString(1 << 20, QLatin1Char('A')) << "It is longer than 4096 bytes";
    }

    void pasted_values_the_game_would_misread_are_marked_and_asked_about() {
        QFETCH(QString, pasted);
        QFETCH(QString, reason);
        UnitEditorDriver editor(mission);
        QApplication::clipboard()->setText(pasted);
        // The field takes focus first, so Ctrl+A selects its text and Ctrl+V replaces all of it
        // with the clipboard.
        editor.unit_type()->setFocus();
        QTest::keyClick(editor.unit_type(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor.unit_type(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.unit_type()->text(), pasted);
        QVERIFY(tinted(editor.unit_type()));
        QVERIFY2(editor.unit_type()->toolTip().contains(reason),
                 qPrintable(editor.unit_type()->toolTip()));

        std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Cancel");
        QCOMPARE(asked.size(), std::size_t{1});
        QVERIFY2(asked[0].text.contains(reason), qPrintable(asked[0].text));
        QCOMPARE(editor.fixture->table_bytes(), mission);
        // After "Write Them" the line holds the pasted text converted to Latin-1 bytes.
        asked = answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Write Them");
        QCOMPARE(asked.size(), std::size_t{1});
        QCOMPARE(line_of(editor, standard::easy_unit1 + 2),
                 "\t\t\ttype=" + pasted.toLatin1() + ";");
    }

    // Characters of Latin-1 are a mission file's own: written as their bytes, without a question.
    void latin_1_characters_are_written_as_their_bytes() {
        UnitEditorDriver editor(mission);
        // U+00E9 is in Latin-1, so it is not tinted, raises no box, and is written as the single
        // byte 0xE9.
        editor.retype(editor.unit_type(), QStringLiteral("COR\u00e9"));
        QVERIFY(!tinted(editor.unit_type()));
        const std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.press(editor.save_changes_button()); }, "Cancel");
        QVERIFY(asked.empty());
        QCOMPARE(line_of(editor, standard::easy_unit1 + 2), "\t\t\ttype=COR\xe9;");
    }

    // Ctrl+S asks as Save Changes does; Cancel writes neither the table nor the file.
    void ctrl_s_asks_before_writing_a_misread_value() {
        // Two pending edits, one that needs a question: Cancel keeps both fields as typed, and
        // neither the table nor the disk changes.
        UnitEditorDriver editor(mission);
        editor.retype(editor.owner(), QStringLiteral("7"));
        editor.retype(editor.unit_type(), QStringLiteral("TANK;Player=1"));
        const std::vector<AnsweredBox> asked = answer_boxes(
            [&] { QTest::keyClick(editor.owner(), Qt::Key_S, Qt::ControlModifier); }, "Cancel");
        QCOMPARE(asked.size(), std::size_t{1});
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(editor.owner()->text(), "7");
    }

    // Only the fields changed since the unit was filled or last saved are written; every other
    // line keeps its bytes, however the unit is saved.
    void saving_leaves_the_lines_of_fields_not_changed_data() {
        // The four ways a save can happen. Auto save saves by moving to another unit.
        QTest::addColumn<QString>("how");
        QTest::newRow("Save Changes") << "button";
        QTest::newRow("Return in a field") << "Return";
        QTest::newRow("auto save") << "auto save";
        QTest::newRow("Ctrl+S") << "Ctrl+S";
    }

    void saving_leaves_the_lines_of_fields_not_changed() {
        QFETCH(QString, how);
        // The odd lines check that untouched lines keep their own case, values and trailing blank.
        const QByteArray odd = mission_with_odd_lines();
        UnitEditorDriver editor(odd);
        // Read as the game reads it: all after "=" but the last character.
        QCOMPARE(editor.y_position()->text(), "4150;");
        QCOMPARE(editor.health_value()->text(), "63.6");
        if (how == "auto save")
            QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.kills(), QStringLiteral("4"));
        editor.retype(editor.x_position(), QStringLiteral("1030"));
        // Typed over with the same text: no change.
        editor.retype(editor.owner(), QStringLiteral("2"));

        // Y holds a ";" as read from the file: not the user's, so not asked about.
        const std::vector<AnsweredBox> asked = answer_boxes(
            [&] {
                // Only the auto save branch leaves unit 1, by showing unit 12.
                if (how == "button")
                    editor.press(editor.save_changes_button());
                else if (how == "Return")
                    QTest::keyClick(editor.kills(), Qt::Key_Return);
                else if (how == "auto save")
                    editor.show_unit(QStringLiteral("12"));
                else
                    QTest::keyClick(editor.kills(), Qt::Key_S, Qt::ControlModifier);
            },
            "Cancel");
        QVERIFY(asked.empty());

        // Only the kills and x lines change, and both are rewritten in the lower-case form.
        QByteArray expected = odd;
        expected.replace("\t\t\tkills=3;", "\t\t\tkills=4;");
        expected.replace("\t\t\tx=1000;", "\t\t\tx=1030;");
        QCOMPARE(editor.fixture->table_bytes(), expected);
        // Ctrl+S also writes the file, so the disk must match the table.
        if (how == "Ctrl+S")
            QCOMPARE(editor.fixture->bytes_on_disk(), expected);

        // Saved once, a field is written again only when changed again.
        if (how != "auto save") {
            editor.retype(editor.kills(), QStringLiteral("4"));
            editor.retype(editor.height(), QStringLiteral("41"));
            editor.press(editor.save_changes_button());
            expected.replace("\t\t\theight=40;", "\t\t\theight=41;");
            QCOMPARE(editor.fixture->table_bytes(), expected);
        }
    }

    // An arrow moves the marker along one axis: the other position is not the user's change.
    void an_arrow_key_leaves_the_other_position_as_it_was() {
        // One Right arrow moves x from 1000 to 1030. Y keeps the text read from the file, and only
        // the x line is rewritten.
        const QByteArray odd = mission_with_odd_lines();
        UnitEditorDriver editor(odd);
        editor.placement_map()->setFocus();
        QTest::keyClick(editor.placement_map(), Qt::Key_Right);
        QCOMPARE(editor.x_position()->text(), "1030");
        QCOMPARE(editor.y_position()->text(), "4150;");
        editor.press(editor.save_changes_button());
        QByteArray expected = odd;
        expected.replace("\t\t\tx=1000;", "\t\t\tx=1030;");
        QCOMPARE(editor.fixture->table_bytes(), expected);
    }
};

QTEST_MAIN(UnitEditorTypingTest)
#include "unit_editor_typing_test.moc"
