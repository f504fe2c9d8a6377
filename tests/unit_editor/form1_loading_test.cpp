#include "form1_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

const QByteArray mission = crlf_lines(standard_mission_lines());

struct Shown {
    QString unit_type, x, height, y, owner, kills;
    int health, angle;
    // A value a slider cannot show stands in its mirror as the file has it.
    QString health_mirror = {}, angle_mirror = {};
};

void verify_shown(const Form1Driver& editor, const Shown& expected) {
    QCOMPARE(editor.text("Text3")->text(), expected.unit_type);
    QCOMPARE(editor.text("Text5")->text(), expected.x);
    QCOMPARE(editor.text("Text6")->text(), expected.height);
    QCOMPARE(editor.text("Text8")->text(), expected.y);
    QCOMPARE(editor.text("Text7")->text(), expected.owner);
    QCOMPARE(editor.slider("Slider2")->value(), expected.health);
    QCOMPARE(editor.text("Text9")->text(), expected.health_mirror.isEmpty()
                                               ? QString::number(expected.health)
                                               : expected.health_mirror);
    QCOMPARE(editor.slider("Slider1")->value(), expected.angle);
    QCOMPARE(editor.text("Text1")->text(), expected.angle_mirror.isEmpty()
                                               ? QString::number(expected.angle)
                                               : expected.angle_mirror);
    QCOMPARE(editor.text("Text2")->text(), expected.kills);
}

const Shown easy_unit1{"CORAK", "1000", "40", "500", "2", "3", 88, 90};

} // namespace

class Form1LoadingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void every_keystroke_looks_the_unit_up() {
        Form1Driver editor(mission);
        QSignalSpy base_lines(editor.text("Text10"), &QLineEdit::textChanged);

        editor.clear_unit_number();
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit0));
        verify_shown(editor, {"ARMCOM", "200", "10", "100", "1", "0", 100, 0});
        QCOMPARE(editor.text("Text3")->cursorPosition(), 0); // a long type shows from its start

        editor.type_unit_number(QStringLiteral("12"));
        QCOMPARE(base_lines.count(), 3);
        QCOMPARE(base_lines[1][0].toString(), QString::number(standard::easy_unit1));
        QCOMPARE(base_lines[2][0].toString(), QString::number(standard::easy_unit12));
        // Health 150 and angle -20 lie outside the sliders: they stand at the nearer end, and
        // their mirrors show the values.
        verify_shown(editor, {"CORSTORM", "3000", "12", "4000", "1", "abc", 100, 0, "150", "-20"});
    }

    void difficulty_is_read_when_the_number_changes() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        verify_shown(editor, easy_unit1);

        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit1));
        verify_shown(editor, easy_unit1);

        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::medium_unit1));
        verify_shown(editor, {"ARMPW", "64", "0", "32", "1", "1", 50, 360});
    }

    void a_header_near_the_end_fills_only_the_fields_whose_lines_exist() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));

        QTest::keyClick(editor.difficulty()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.difficulty()->lineEdit(), QStringLiteral("Hard"));
        editor.show_unit(QStringLiteral("3"));

        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::hard_unit3));
        Shown expected = easy_unit1;
        expected.unit_type = "CORGATOR";
        verify_shown(editor, expected);
    }

    void a_number_not_found_keeps_the_unit_shown() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text6", QStringLiteral("77"));

        editor.type_unit_number(QStringLiteral("5"));

        QCOMPARE(editor.text("Text12")->text(), "15");
        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit1));
        Shown expected = easy_unit1;
        expected.height = "77";
        verify_shown(editor, expected);

        QTest::mouseClick(editor.button("Savebutton"), Qt::LeftButton);
        QCOMPARE(editor.fixture.document.line(standard::easy_unit1 + 5), "\t\t\theight=77;");
    }

    void finding_the_unit_shown_again_keeps_the_fields_as_edited() {
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.retype("Text3", QStringLiteral("EDITED"));

        editor.type_unit_number(QStringLiteral("."));

        QCOMPARE(editor.text("Text10")->text(), QString::number(standard::easy_unit1));
        QCOMPARE(editor.text("Text3")->text(), "EDITED");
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
        QTest::newRow("fractions round") << QByteArray("99.4") << QByteArray("10.5") << 99 << 11
                                         << QStringLiteral("99") << QStringLiteral("11");
        QTest::newRow("ends of the range") << QByteArray("100") << QByteArray("360") << 100 << 360
                                           << QStringLiteral("100") << QStringLiteral("360");
        QTest::newRow("above the range") << QByteArray("1e9") << QByteArray("361") << 100 << 360
                                         << QStringLiteral("1e9") << QStringLiteral("361");
        QTest::newRow("below the range") << QByteArray("-5") << QByteArray("-1") << 0 << 0
                                         << QStringLiteral("-5") << QStringLiteral("-1");
        QTest::newRow("not numbers")
            << QByteArray("abc") << QByteArray("") << 0 << 0 << QStringLiteral("abc") << QString();
        QTest::newRow("hexadecimal") << QByteArray("&H20") << QByteArray("&O10") << 32 << 8
                                     << QStringLiteral("32") << QStringLiteral("8");
    }

    void slider_values_from_the_file() {
        QFETCH(QByteArray, health_text);
        QFETCH(QByteArray, angle_text);
        QFETCH(int, health);
        QFETCH(int, angle);
        QFETCH(QString, health_mirror);
        QFETCH(QString, angle_mirror);
        QList<QByteArray> lines{"[Schema 0]"};
        lines += unit_block(1, {"T", "0", "0", "0", "1", health_text, angle_text, "0"});
        Form1Driver editor(crlf_lines(lines));
        // Sliders that stood elsewhere before, so that every row moves them.
        editor.slider("Slider2")->setValue(50);
        editor.slider("Slider1")->setValue(50);

        editor.show_unit(QStringLiteral("1"));

        QCOMPARE(editor.slider("Slider2")->value(), health);
        QCOMPARE(editor.text("Text9")->text(), health_mirror);
        QCOMPARE(editor.slider("Slider1")->value(), angle);
        QCOMPARE(editor.text("Text1")->text(), angle_mirror);
    }

    void mirrors_follow_the_sliders() {
        Form1Driver editor(mission);
        // Drags the thumb from the start towards the far end.
        QSlider* angle = editor.slider("Slider1");
        const int middle = angle->height() / 2;
        QTest::mousePress(angle, Qt::LeftButton, {}, QPoint(4, middle));
        QTest::mouseMove(angle, QPoint(angle->width() / 2, middle));
        QTest::mouseRelease(angle, Qt::LeftButton, {}, QPoint(angle->width() / 2, middle));
        QVERIFY(angle->value() > 0);
        QCOMPARE(editor.text("Text1")->text(), QString::number(angle->value()));

        QSlider* health = editor.slider("Slider2");
        health->setFocus();
        QTest::keyClick(health, Qt::Key_End);
        QTest::keyClick(health, Qt::Key_Left);
        QCOMPARE(editor.text("Text9")->text(), "99");
    }
};

QTEST_MAIN(Form1LoadingTest)
#include "form1_loading_test.moc"
