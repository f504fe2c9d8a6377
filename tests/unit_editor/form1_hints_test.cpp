#include "form1_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

const QByteArray mission = crlf_lines(standard_mission_lines());
const QString unit_number_tooltip =
    QStringLiteral("Number of the unit to show, looked up in the chosen difficulty as you type");

QColor base_colour(const QLineEdit* field) {
    return field->palette().color(QPalette::Base);
}

} // namespace

class Form1HintsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void a_number_not_found_shows_in_its_field_until_one_is_found() {
        Form1Driver editor(mission);
        QLineEdit* unit_number = editor.text("Text12");
        const QColor usual = base_colour(unit_number);
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(base_colour(unit_number), usual);

        editor.type_unit_number(QStringLiteral("5"));
        QVERIFY(base_colour(unit_number) != usual);
        QCOMPARE(unit_number->toolTip(),
                 "Unit 15 was not found among the Easy units; the fields are as they were.");
        // The unit shown stays, as a lookup that finds nothing leaves it.
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit1));

        // Another difficulty alone does not look up again; the next keystroke does.
        editor.difficulty()->setCurrentIndex(1);
        editor.type_unit_number(QStringLiteral("0"));
        QVERIFY(unit_number->toolTip().contains("Unit 150 was not found among the Medium units"));

        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(base_colour(unit_number), usual);
        QCOMPARE(unit_number->toolTip(), unit_number_tooltip);
    }

    void tooltips_name_what_a_field_holds_its_key_and_its_range() {
        Form1Driver editor(mission);
        QCOMPARE(editor.text("Text12")->toolTip(), unit_number_tooltip);
        QCOMPARE(editor.difficulty()->toolTip(),
                 "Difficulty whose units are shown\nRange: Easy, Medium or Hard");
        // No unit, no line to take a key from.
        QCOMPARE(editor.text("Text3")->toolTip(), "Unit type");

        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.text("Text3")->toolTip(), "Unit type\nKey in the file: type");
        QCOMPARE(editor.slider("Slider2")->toolTip(),
                 "Health in percent\nKey in the file: health\nRange: 0 to 100");
        QCOMPARE(editor.text("Text9")->toolTip(), editor.slider("Slider2")->toolTip());
        QCOMPARE(editor.text("Text1")->toolTip(),
                 "Facing angle in degrees\nKey in the file: angle\nRange: 0 to 360");
        QCOMPARE(editor.text("Text5")->toolTip(),
                 "X position on the map, in map units; it moves with the marker\n"
                 "Key in the file: x\nRange: 0 to 5550 on the map");
        for (const char* field : {"Text6", "Text8", "Text7", "Text2"})
            QVERIFY2(editor.text(field)->toolTip().contains("\nKey in the file: "), field);
    }

    void tooltip_keys_come_from_the_lines_of_the_unit_shown() {
        QList<QByteArray> lines{"[Schema 0]"};
        lines += unit_block(1, {"T", "0", "0", "0", "1", "0", "0", "0"});
        lines[1 + 2] = "\t\t\tUnitName=ARMCOM;";
        // Unit 2's header is the last line: its lines below are missing.
        lines << "\t\t[unit2]";
        Form1Driver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.text("Text3")->toolTip(), "Unit type\nKey in the file: UnitName");

        editor.show_unit(QStringLiteral("2"));
        QCOMPARE(editor.text("Text3")->toolTip(), "Unit type");
    }

    void a_click_that_leaves_a_slider_still_shows_its_value_data() {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("mirror");
        QTest::newRow("angle") << "Slider1"
                               << "Text1";
        QTest::newRow("health") << "Slider2"
                                << "Text9";
    }

    void a_click_that_leaves_a_slider_still_shows_its_value() {
        QFETCH(QString, slider);
        QFETCH(QString, mirror);
        Form1Driver editor(mission);
        QSlider* control = editor.slider(qPrintable(slider));
        QCOMPARE(editor.text(qPrintable(mirror))->text(), QString());

        // The slider stands at 0, its start: a click before its thumb cannot move it lower.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(1, control->height() / 2));

        QCOMPARE(control->value(), 0);
        QCOMPARE(editor.text(qPrintable(mirror))->text(), "0");
    }
};

QTEST_MAIN(Form1HintsTest)
#include "form1_hints_test.moc"
