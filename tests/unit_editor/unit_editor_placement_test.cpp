/*
 * Checks the unit editor's placement map through UnitEditorDriver. Clicking the map, or the marker
 * on it, picks the unit marker up or drops it. A carried marker follows the pointer and rewrites
 * the X and Y fields, but only Save Changes carries those fields into the mission table. The tests
 * also check that the marker is drawn where the shown unit's X and Y put it, and that its colour
 * comes from the owner field. Each test builds a fresh driver from the same fixture bytes, so no
 * placement state passes from one test or data row to the next.
 */
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The standard fixture turned into CRLF bytes once; every test below loads these bytes.
const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));
// Expected marker fills: the owner rows below give blue only for owner text exactly "1", and red
// for anything else.
const QColor blue{0, 0, 255};
const QColor red{255, 0, 0};

} // namespace

class UnitEditorPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the tests, so every window is laid out with the editor font.
    void initTestCase() { QApplication::setFont(editor_font()); }

    // An odd number of clicks leaves the marker carried, and an even number drops it again.
    void every_click_on_the_map_toggles_placement_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("carried");
        QTest::newRow("one") << 1 << true;
        QTest::newRow("two") << 2 << false;
        QTest::newRow("three") << 3 << true;
    }

    void every_click_on_the_map_toggles_placement() {
        QFETCH(int, clicks);
        QFETCH(bool, carried);
        UnitEditorDriver editor(mission);
        // Clicks on the marker itself count as clicks on the map.
        const QPoint on_marker = editor.marker()->geometry().center();
        // Even-numbered clicks hit the marker's centre and odd ones an empty spot, so the rows
        // show that both kinds of click toggle alike.
        for (int click = 0; click < clicks; ++click)
            editor.click_map(click % 2 == 0 ? on_marker : QPoint(150, 120));
        QCOMPARE(editor.window.marker_carried(), carried);
    }

    void the_picked_up_marker_follows_the_pointer() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        // The marker's place before any pick-up, used to show that a pointer move alone does not
        // shift it.
        const QPoint shown_at = editor.marker()->pos();

        editor.move_pointer_to_twips(300, 150);
        QCOMPARE(editor.marker()->pos(), shown_at);
        QCOMPARE(editor.x_position()->text(), "1000");

        // With no point given, this click picks the marker up, and pointer moves drive it from
        // here on.
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        // The expectations fit 15 twips per pixel, with field values twice the twips: 300, 150
        // twips land at pixel 20, 10 and read X 600, Y 300.
        QCOMPARE(editor.marker()->pos(), QPoint(20, 10));
        QCOMPARE(editor.x_position()->text(), "600");
        QCOMPARE(editor.y_position()->text(), "300");
        // The table learns the new place only through Save Changes.
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 4), "\t\t\tx=1000;");

        // A second click drops the marker where it stands, so the larger move below changes
        // neither the marker nor X.
        editor.click_map(QPoint(20, 10));
        editor.move_pointer_to_twips(1500, 1500);
        QCOMPARE(editor.marker()->pos(), QPoint(20, 10));
        QCOMPARE(editor.x_position()->text(), "600");

        // Only now are the table's x and y lines, four and six lines under unit 1's header,
        // rewritten.
        editor.press(editor.save_changes_button());
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 4), "\t\t\tx=600;");
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 6), "\t\t\ty=300;");
    }

    // Typing another unit number keeps the marker carried. X first shows the stored 3000 of the
    // unit found, and takes the pointer's value only on the next move.
    void placement_stays_on_while_another_unit_is_looked_up() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.click_map();
        editor.type_unit_number(QStringLiteral("2"));
        QVERIFY(editor.window.marker_carried());
        QCOMPARE(editor.x_position()->text(), "3000");

        editor.move_pointer_to_twips(45, 60);
        // The 45 and 60 twips double to 90 and 120.
        QCOMPARE(editor.x_position()->text(), "90");
        QCOMPARE(editor.y_position()->text(), "120");
    }

    void the_marker_shows_where_the_unit_stands() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        // X 1000, Y 500: corner at 500, 250 twips.
        QCOMPARE(editor.marker()->pos(), QPoint(33, 17));
        QCOMPARE(editor.marker()->fill_colour(), red);

        editor.type_unit_number(QStringLiteral("2"));
        // X 3000, Y 4000: corner at 1500, 2000 twips.
        QCOMPARE(editor.marker()->pos(), QPoint(100, 133));
        QCOMPARE(editor.marker()->fill_colour(), blue);
    }

    // "x=1000; " with a blank after the ";" reads as "1000;": the game reads 1000, and so does
    // the marker. Typed text that is not a number leaves the marker where it stands.
    void a_position_with_text_after_its_number_places_the_marker() {
        QList<QByteArray> lines = qt_lines(unit_mission_lines());
        // The list is zero-based while document lines count from 1, hence the minus one.
        lines[standard::easy_unit1 + 4 - 1] = "\t\t\tx=1000; ";
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("12"));
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.x_position()->text(), "1000;");
        QCOMPARE(editor.marker()->pos(), QPoint(33, 17));

        editor.retype(editor.x_position(), QStringLiteral("3000"));
        // Only X moves: 3000 halves to 1500 twips, which is 100 pixels, while Y keeps its 17.
        QCOMPARE(editor.marker()->pos(), QPoint(100, 17));
        editor.retype(editor.x_position(), QStringLiteral("about 1500;"));
        QCOMPARE(editor.marker()->pos(), QPoint(100, 17));
    }

    void a_position_far_outside_the_map_stays_out_of_view() {
        QList<QByteArray> lines{"[Schema 0]"};
        // X 1e300 and Y -1e300 lie far off the map; the sign checks show the marker sits off to
        // the right and above, not wrapped back into view.
        lines += qt_lines(unit_block(1, {"T", "1e300", "0", "-1e300", "1", "0", "0", "0"}));
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QVERIFY(!editor.placement_map()->area()->rect().intersects(editor.marker()->geometry()));
        QVERIFY(editor.marker()->x() > 0 && editor.marker()->y() < 0);
    }

    void the_owner_sets_the_marker_colour_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QColor>("colour");
        // Only the exact text "1" gives blue. Zero, other numbers, empty text, a leading zero and
        // surrounding blanks all give red, so the owner text is not trimmed or read as a number.
        QTest::newRow("1") << "1" << blue;
        QTest::newRow("0") << "0" << red;
        QTest::newRow("2") << "2" << red;
        QTest::newRow("empty") << "" << red;
        QTest::newRow("01") << "01" << red;
        QTest::newRow("blank before 1") << " 1" << red;
        QTest::newRow("1 and a blank") << "1 " << red;
    }

    void the_owner_sets_the_marker_colour() {
        QFETCH(QString, owner);
        QFETCH(QColor, colour);
        UnitEditorDriver editor(mission);
        // Typing 1 then 2 turns the marker blue and back to red, so each row's value is typed over
        // an owner whose colour has just changed.
        editor.retype(editor.owner(), QStringLiteral("1"));
        editor.retype(editor.owner(), QStringLiteral("2"));
        QCOMPARE(editor.marker()->fill_colour(), red);

        editor.retype(editor.owner(), owner);
        QCOMPARE(editor.marker()->fill_colour(), colour);
    }
};

QTEST_MAIN(UnitEditorPlacementTest)
#include "unit_editor_placement_test.moc"
