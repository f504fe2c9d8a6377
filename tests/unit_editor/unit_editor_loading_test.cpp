/*
 * Qt Test suite for how the unit editor window fills its fields from a mission document, using
 * UnitEditorDriver to type, pick difficulties and show the window. verify_shown compares every
 * field and both sliders with a Shown record. A slider's mirror box is expected to hold the
 * slider's number unless the record gives the file's own text. QSignalSpy on unitShown counts
 * lookups, and each recorded call carries the header line found. initTestCase sets the editor font
 * before any test builds a window.
 */
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// One CRLF-joined mission is shared by every test, and each test builds its own driver over it, so
// edits made in one test never reach another.
const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

// Aggregate order matters: six texts, then the two slider values, then the optional mirrors, so a
// ninth initialiser is health_mirror.
struct Shown {
    QString unit_type, x, height, y, owner, kills;
    int health, angle;
    // A value other than the slider's whole number stands in its box as the file has it.
    QString health_mirror = {}, angle_mirror = {};
};

void verify_shown(const UnitEditorDriver& editor, const Shown& expected) {
    QCOMPARE(editor.unit_type()->text(), expected.unit_type);
    QCOMPARE(editor.x_position()->text(), expected.x);
    QCOMPARE(editor.height()->text(), expected.height);
    QCOMPARE(editor.y_position()->text(), expected.y);
    QCOMPARE(editor.owner()->text(), expected.owner);
    QCOMPARE(editor.health_slider()->value(), expected.health);
    // An empty mirror means the box should read the slider's number, e.g. health 100 expects
    // "100".
    QCOMPARE(editor.health_value()->text(), expected.health_mirror.isEmpty()
                                                ? QString::number(expected.health)
                                                : expected.health_mirror);
    QCOMPARE(editor.angle_slider()->value(), expected.angle);
    QCOMPARE(editor.angle_value()->text(), expected.angle_mirror.isEmpty()
                                               ? QString::number(expected.angle)
                                               : expected.angle_mirror);
    QCOMPARE(editor.kills()->text(), expected.kills);
}

// The file's health 87.5 puts the slider at 88 while its box keeps "87.5"; angle_mirror is left
// empty, so the box must read "90".
const Shown easy_unit1{"CORAK", "1000", "40", "500", "2", "3", 88, 90, "87.5"};

} // namespace

class UnitEditorLoadingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void every_keystroke_looks_the_unit_up() {
        UnitEditorDriver editor(mission);
        QSignalSpy header_lines(&editor.window, &UnitEditorWindow::unitShown);

        // Clearing the number looks up unit 0 of Easy, which is the first lookup the spy records.
        editor.clear_unit_number();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit0);
        verify_shown(editor, {"ARMCOM", "200", "10", "100", "1", "0", 100, 0});
        QCOMPARE(editor.unit_type()->cursorPosition(), 0); // a long type shows from its start

        // Typing "12" key by key looks up "1" and then "12", so the spy holds three calls: entries
        // 1 and 2 carry unit 1's and unit 12's header lines.
        editor.type_unit_number(QStringLiteral("12"));
        QCOMPARE(header_lines.count(), 3);
        QCOMPARE(header_lines[1][0].toInt(), standard::easy_unit1);
        QCOMPARE(header_lines[2][0].toInt(), standard::easy_unit12);
        // Health 150 and angle -20 lie outside the sliders: they stand at the nearer end, and
        // their mirrors show the values.
        verify_shown(editor, {"CORSTORM", "3000", "12", "4000", "1", "abc", 100, 0, "150", "-20"});
    }

    void opens_on_unit_1_of_the_difficulty_chosen_first() {
        // A hidden start does no lookup, so the difficulty chosen here emits nothing until show()
        // looks up unit 1 of Medium once.
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        QSignalSpy header_lines(&editor.window, &UnitEditorWindow::unitShown);
        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(header_lines.count(), 0);

        editor.show();
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(header_lines.count(), 1);
        verify_shown(editor, {"ARMPW", "64", "0", "32", "1", "1", 50, 360});
    }

    // The fields never hold one difficulty's unit while another is chosen.
    void another_difficulty_looks_the_unit_up_again() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        verify_shown(editor, easy_unit1);

        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        verify_shown(editor, {"ARMPW", "64", "0", "32", "1", "1", 50, 360});

        editor.difficulty()->setCurrentIndex(0);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        verify_shown(editor, easy_unit1);
    }

    void a_header_near_the_end_fills_only_the_fields_whose_lines_exist() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));

        // Ctrl+A selects the difficulty's text so that typing "Hard" replaces it rather than
        // appending to it.
        QTest::keyClick(editor.difficulty_field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.difficulty_field(), QStringLiteral("Hard"));
        editor.show_unit(QStringLiteral("3"));

        // Hard unit 3's header stands so near the end that only its type line follows, so every
        // other field keeps unit 1's values.
        QCOMPARE(editor.window.shown_header_line(), standard::hard_unit3);
        Shown expected = easy_unit1;
        expected.unit_type = "CORGATOR";
        verify_shown(editor, expected);
    }

    void a_number_not_found_keeps_the_unit_shown() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.height(), QStringLiteral("77"));

        // The "5" is appended to "1", giving "15", and no unit has that number, so unit 1 and its
        // unsaved height of 77 stay shown.
        editor.type_unit_number(QStringLiteral("5"));

        QCOMPARE(editor.unit_number()->text(), "15");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        Shown expected = easy_unit1;
        expected.height = "77";
        verify_shown(editor, expected);

        editor.press(editor.save_changes_button());
        // The height line is the header line plus 5, and Save Changes still writes to the unit
        // that is shown.
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 5), "\t\t\theight=77;");
    }

    void finding_the_unit_shown_again_keeps_the_fields_as_edited() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype(editor.unit_type(), QStringLiteral("EDITED"));
        QSignalSpy shown(&editor.window, &UnitEditorWindow::unitShown);

        // Appending "." still finds unit 1, the unit already shown, so nothing is signalled and
        // the edited type stays.
        editor.type_unit_number(QStringLiteral("."));

        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(editor.unit_type()->text(), "EDITED");
    }

    void slider_values_from_the_file_data() {
        QTest::addColumn<QByteArray>("health_text");
        QTest::addColumn<QByteArray>("angle_text");
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("health_mirror");
        QTest::addColumn<QString>("angle_mirror");
        QTest::newRow("in range") << QByteArray("42") << QByteArray("270") << 42 << 270
                                  << QStringLiteral("42") << QStringLiteral("270");
        // Fractions go to the nearest whole number: 99.4 gives 99 and 10.5 gives 11. The boxes
        // keep the text as written.
        QTest::newRow("fractions round") << QByteArray("99.4") << QByteArray("10.5") << 99 << 11
                                         << QStringLiteral("99.4") << QStringLiteral("10.5");
        QTest::newRow("ends of the range") << QByteArray("100") << QByteArray("360") << 100 << 360
                                           << QStringLiteral("100") << QStringLiteral("360");
        QTest::newRow("above the range") << QByteArray("1e9") << QByteArray("361") << 100 << 360
                                         << QStringLiteral("1e9") << QStringLiteral("361");
        QTest::newRow("below the range") << QByteArray("-5") << QByteArray("-1") << 0 << 0
                                         << QStringLiteral("-5") << QStringLiteral("-1");
        QTest::newRow("not numbers")
            << QByteArray("abc") << QByteArray("") << 0 << 0 << QStringLiteral("abc") << QString();
        // "&H20" reads as 32 and "&O10" as 8 on the sliders, while the boxes keep the literal
        // text.
        QTest::newRow("hexadecimal") << QByteArray("&H20") << QByteArray("&O10") << 32 << 8
                                     << QStringLiteral("&H20") << QStringLiteral("&O10");
    }

    void slider_values_from_the_file() {
        QFETCH(QByteArray, health_text);
        QFETCH(QByteArray, angle_text);
        QFETCH(int, health);
        QFETCH(int, angle);
        QFETCH(QString, health_mirror);
        QFETCH(QString, angle_mirror);
        QList<QByteArray> lines{"[Schema 0]"};
        // unit_block takes type, x, height, y, owner, health, angle and kills in that order, so
        // the row's texts fill the sixth and seventh places.
        lines += qt_lines(unit_block(1, {"T", "0", "0", "0", "1", health_text.toStdString(),
                                         angle_text.toStdString(), "0"}));
        // The hidden start keeps unit 1 from loading until show(), which comes after the sliders
        // are moved to 50.
        UnitEditorDriver editor(crlf_lines(lines), UnitEditorDriver::Start::hidden);
        // Sliders that stood elsewhere before, so that every row moves them.
        editor.health_slider()->setValue(50);
        editor.angle_slider()->setValue(50);

        editor.show();

        QCOMPARE(editor.health_slider()->value(), health);
        QCOMPARE(editor.health_value()->text(), health_mirror);
        QCOMPARE(editor.angle_slider()->value(), angle);
        QCOMPARE(editor.angle_value()->text(), angle_mirror);
    }

    void mirrors_follow_the_sliders() {
        UnitEditorDriver editor(mission);
        // Drags the thumb from the start towards the far end.
        QSlider* angle = editor.angle_slider();
        // Pressing at the slider's vertical middle keeps the drag on the groove. Starting 4 pixels
        // in means the drag begins near value 0.
        const int middle = angle->height() / 2;
        QTest::mousePress(angle, Qt::LeftButton, {}, QPoint(4, middle));
        QTest::mouseMove(angle, QPoint(angle->width() / 2, middle));
        QTest::mouseRelease(angle, Qt::LeftButton, {}, QPoint(angle->width() / 2, middle));
        QVERIFY(angle->value() > 0);
        QCOMPARE(editor.angle_value()->text(), QString::number(angle->value()));

        QSlider* health = editor.health_slider();
        health->setFocus();
        // End takes health to 100 and Left steps it to 99, so the box shows "99" only if it
        // follows each slider change.
        QTest::keyClick(health, Qt::Key_End);
        QTest::keyClick(health, Qt::Key_Left);
        QCOMPARE(editor.health_value()->text(), "99");
    }
};

QTEST_MAIN(UnitEditorLoadingTest)
#include "unit_editor_loading_test.moc"
