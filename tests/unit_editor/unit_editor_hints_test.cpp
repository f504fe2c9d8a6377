/*
 * Tests the unit editor's hints through the driver over a fixture mission. It checks how the unit
 * number field looks while a typed number finds no unit: its background colour and its tooltip. It
 * checks the tooltips that give a field's meaning, its key in the file and its range. It also
 * checks how a slider's text mirror follows a click that cannot move the slider. Each test builds
 * its own driver, so the only thing shared between tests is the application font set once at the
 * start.
 */
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The standard unit mission, shared by the tests that need no mission of their own.
const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));
// The unit number field's tooltip whenever the last lookup found a unit.
const QString unit_number_tooltip =
    QStringLiteral("Number of the unit to show, looked up in the chosen difficulty as you type");

// Read from the field's palette; it differs from the usual colour while a typed number finds no
// unit.
QColor base_colour(const QLineEdit* field) {
    return field->palette().color(QPalette::Base);
}

} // namespace

class UnitEditorHintsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void a_number_not_found_shows_in_its_field_until_one_is_found() {
        UnitEditorDriver editor(mission);
        QLineEdit* unit_number = editor.unit_number();
        const QColor usual = base_colour(unit_number);
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(base_colour(unit_number), usual);

        // Typed after the "1" already there, this makes 15, which the Easy units lack.
        editor.type_unit_number(QStringLiteral("5"));
        QVERIFY(base_colour(unit_number) != usual);
        QCOMPARE(unit_number->toolTip(),
                 "Unit 15 was not found among the Easy units; the fields are as they were.");
        // The unit shown stays, as a lookup that finds nothing leaves it.
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);

        // Another difficulty looks up again, as the next keystroke does.
        editor.difficulty()->setCurrentIndex(1);
        // The same 15 is looked up again in the new difficulty, so the message now names Medium.
        QVERIFY(unit_number->toolTip().contains("Unit 15 was not found among the Medium units"));
        editor.type_unit_number(QStringLiteral("0"));
        QVERIFY(unit_number->toolTip().contains("Unit 150 was not found among the Medium units"));

        // Clearing the field and typing 1 finds a unit again, which restores both the colour and
        // the tooltip.
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(base_colour(unit_number), usual);
        QCOMPARE(unit_number->toolTip(), unit_number_tooltip);
    }

    void tooltips_name_what_a_field_holds_its_key_and_its_range() {
        // Started hidden so the tooltips can be read before the first show fills the fields from a
        // unit.
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        QCOMPARE(editor.unit_number()->toolTip(), unit_number_tooltip);
        QCOMPARE(editor.difficulty()->toolTip(),
                 "Difficulty whose units are shown\nRange: Easy, Medium or Hard");
        // No unit before the first show, no line to take a key from.
        QCOMPARE(editor.unit_type()->toolTip(), "Unit type");

        editor.show();
        QCOMPARE(editor.unit_type()->toolTip(), "Unit type\nKey in the file: type");
        QCOMPARE(editor.health_slider()->toolTip(),
                 "Health in percent\nKey in the file: health\nRange: 0 to 100");
        QCOMPARE(editor.health_value()->toolTip(), editor.health_slider()->toolTip());
        QCOMPARE(editor.angle_value()->toolTip(),
                 "Facing angle in degrees\nKey in the file: angle\nRange: 0 to 360");
        QCOMPARE(editor.x_position()->toolTip(),
                 "X position on the map, in map units; it moves with the marker\n"
                 "Key in the file: x\nRange: 0 to 5550 on the map");
        // These fields are checked only for holding a key line; the object name says which one
        // failed.
        for (const QLineEdit* field :
             {editor.height(), editor.y_position(), editor.owner(), editor.kills()})
            QVERIFY2(field->toolTip().contains("\nKey in the file: "),
                     qPrintable(field->objectName()));
    }

    void tooltip_keys_come_from_the_lines_of_the_unit_shown() {
        QList<QByteArray> lines{"[Schema 0]"};
        lines += qt_lines(unit_block(1, {"T", "0", "0", "0", "1", "0", "0", "0"}));
        // Index 0 is the schema line and 1 is the unit's header, so 1 + 2 is its type line, given
        // another key that the tooltip must read from the file.
        lines[1 + 2] = "\t\t\tUnitName=ARMCOM;";
        // Unit 2's header is the last line: its lines below are missing.
        lines << "\t\t[unit2]";
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.unit_type()->toolTip(), "Unit type\nKey in the file: UnitName");

        // Unit 2 has no lines under its header, so its tooltip falls back to the bare description.
        editor.show_unit(QStringLiteral("2"));
        QCOMPARE(editor.unit_type()->toolTip(), "Unit type");
    }

    void a_click_that_leaves_a_slider_still_shows_its_value_data() {
        QTest::addColumn<SliderOf>("slider_of");
        QTest::addColumn<LineEditOf>("mirror_of");
        // Each row pairs a slider's accessor with its text mirror's, and the test calls both
        // through std::invoke on its driver.
        QTest::newRow("angle") << &UnitEditorDriver::angle_slider << &UnitEditorDriver::angle_value;
        QTest::newRow("health") << &UnitEditorDriver::health_slider
                                << &UnitEditorDriver::health_value;
    }

    void a_click_that_leaves_a_slider_still_shows_its_value() {
        QFETCH(SliderOf, slider_of);
        QFETCH(LineEditOf, mirror_of);
        QList<QByteArray> lines{"[Schema 0]"};
        // Angle and health of 0.4 leave the slider at 0 while its mirror shows the fraction.
        lines += qt_lines(unit_block(1, {"T", "0", "0", "0", "1", "0.4", "0.4", "0"}));
        UnitEditorDriver editor(crlf_lines(lines));
        QSlider* control = std::invoke(slider_of, editor);
        const QLineEdit* mirror = std::invoke(mirror_of, editor);
        QCOMPARE(mirror->text(), "0.4");

        // The slider stands at 0, its start: a click before its thumb cannot move it lower, yet
        // its whole number is now the value.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, control->height() / 2));

        QCOMPARE(control->value(), 0);
        QCOMPARE(mirror->text(), "0");
    }
};

QTEST_MAIN(UnitEditorHintsTest)
#include "unit_editor_hints_test.moc"
