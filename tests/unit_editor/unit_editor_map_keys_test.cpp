/*
 * Tests the unit editor's placement map, both with the mouse and with the keyboard. A click on
 * another unit's mark shows that unit unless the marker is being carried, in which case the click
 * puts the marker down there. Hovering a mark gives a tooltip and a pointing-hand cursor, and
 * focus paints the map's edges in the highlight colour. With the map focused, the arrow keys move
 * the marker 30 map units, or 300 with Shift. Space and Return pick the marker up and put it down,
 * and Escape returns it to where it was picked up. marker_at and mark_of turn map positions and
 * unit numbers into the pixels the assertions compare.
 */
#include "unit_editor_driver.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolTip>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);

// The marker's top-left corner for a unit at these map positions: two map units a twip.
QPoint marker_at(double x, double y) {
    // For example, 1000, 500 gives 1000 / 30 ≈ 33.3 → 33 and 500 / 30 ≈ 16.7 → 17, i.e. 15 twips a
    // pixel times 2 map units a twip.
    return {qRound(x / 30), qRound(y / 30)};
}

QPoint mark_of(const UnitEditorDriver& editor, const QString& number) {
    for (const OtherUnitMark& mark : editor.placement_map()->other_units()->marks())
        if (mark.number == number)
            return mark.centre;
    // Stops the whole run when no mark has that number, since no meaningful point could be
    // returned.
    qFatal("no mark of unit %s", qPrintable(number));
}

QByteArray line_of(const UnitEditorDriver& editor, int index) {
    return QByteArray::fromStdString(std::string(editor.fixture->document().line(index)));
}

} // namespace

class UnitEditorMapKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void a_click_on_another_units_mark_shows_that_unit() {
        UnitEditorDriver editor(mission);
        editor.click_map(mark_of(editor, "12"));
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(editor.unit_number()->text(), "12");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        // Unit 12 stands at 3000, 4000, so the marker's corner moves to (100, 133).
        QCOMPARE(editor.marker()->pos(), marker_at(3000, 4000));
        QCOMPARE(editor.selected_unit(), "12");

        // Within a few pixels of it counts: a mark is small.
        editor.click_map(mark_of(editor, "1") + QPoint(3, -2));
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);

        // Medium has no unit 12: the unit shown stays among the Medium units' marks.
        editor.show_unit(QStringLiteral("12"));
        editor.difficulty()->setCurrentIndex(1);
        editor.click_map(mark_of(editor, "1"));
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(editor.unit_type()->text(), "ARMPW");
    }

    // While the marker is carried, a click puts it down, on a mark as anywhere else.
    void a_carried_marker_is_put_down_over_a_mark() {
        UnitEditorDriver editor(mission);
        const QPoint on_unit0 = mark_of(editor, "0");
        // A click away from every mark picks the marker up instead of choosing a unit.
        editor.click_map({150, 120});
        QVERIFY(editor.window.marker_carried());
        editor.click_map(on_unit0);
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        // The position is the mark's centre pixel times 30, and unit 1 stays shown rather than
        // unit 0 being chosen.
        QCOMPARE(editor.x_position()->text(), QString::number(on_unit0.x() * 30));
        QCOMPARE(editor.y_position()->text(), QString::number(on_unit0.y() * 30));
    }

    void hovering_a_mark_names_its_unit() {
        UnitEditorDriver editor(mission);
        editor.hover_map(mark_of(editor, "12"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), "Unit 12: CORSTORM");
        QCOMPARE(editor.placement_map()->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!editor.window.marker_carried());

        editor.hover_map({150, 20});
        // The tooltip hides asynchronously, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(!QToolTip::isVisible());
        QCOMPARE(editor.placement_map()->cursor().shape(), Qt::ArrowCursor);
    }

    void the_map_shows_when_it_has_the_focus() {
        UnitEditorDriver editor(mission);
        // Focus can only move between widgets once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        PlacementMap* map = editor.placement_map();
        const QColor highlight = map->palette().color(QPalette::Highlight);
        QVERIFY(map->grab().toImage().pixelColor(0, 0) != highlight);

        editor.x_position()->setFocus();
        // At most three Tabs from the x field reach the map, and the loop stops as soon as the map
        // has focus.
        for (int step = 0; step < 3 && !map->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(map->hasFocus());
        const QImage focused = map->grab().toImage();
        // Both opposite corners must carry the highlight, so the whole edge is painted rather than
        // one spot.
        QCOMPARE(focused.pixelColor(0, 0), highlight);
        QCOMPARE(focused.pixelColor(map->width() - 1, map->height() - 1), highlight);
    }

    void the_arrow_keys_move_the_marker_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // One map pixel is 30 map units, and Shift goes ten.
        QTest::newRow("right") << Qt::Key_Right << Qt::KeyboardModifiers() << 1030 << 500;
        QTest::newRow("left") << Qt::Key_Left << Qt::KeyboardModifiers() << 970 << 500;
        // Up lowers y: 500 − 30 = 470. Shift+Up gives 500 − 300 = 200.
        QTest::newRow("up") << Qt::Key_Up << Qt::KeyboardModifiers() << 1000 << 470;
        QTest::newRow("down") << Qt::Key_Down << Qt::KeyboardModifiers() << 1000 << 530;
        QTest::newRow("Shift+right")
            << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1300 << 500;
        QTest::newRow("Shift+up") << Qt::Key_Up << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1000
                                  << 200;
    }

    void the_arrow_keys_move_the_marker() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, x);
        QFETCH(int, y);
        UnitEditorDriver editor(mission);
        // The key event goes to the map only while it has focus.
        editor.placement_map()->setFocus();

        QTest::keyClick(editor.placement_map(), key, modifiers);

        QCOMPARE(editor.x_position()->text(), QString::number(x));
        QCOMPARE(editor.y_position()->text(), QString::number(y));
        QCOMPARE(editor.marker()->pos(), marker_at(x, y));
        QVERIFY(!editor.window.marker_carried());
        editor.press(editor.save_changes_button());
        // Save writes x to the header plus 4 and y to the header plus 6.
        QCOMPARE(line_of(editor, standard::easy_unit1 + 4),
                 "\t\t\tx=" + QByteArray::number(x) + ";");
        QCOMPARE(line_of(editor, standard::easy_unit1 + 6),
                 "\t\t\ty=" + QByteArray::number(y) + ";");
    }

    // A position the arrows start from that is not a number counts as 0; a fraction stays.
    void the_arrows_add_to_the_position_as_it_stands() {
        UnitEditorDriver editor(mission);
        editor.retype(editor.x_position(), QStringLiteral("abc"));
        editor.retype(editor.y_position(), QStringLiteral("100.25"));
        editor.placement_map()->setFocus();
        QTest::keyClick(editor.placement_map(), Qt::Key_Right);
        QTest::keyClick(editor.placement_map(), Qt::Key_Down);
        // "abc" counts as 0, so Right gives 0 + 30 = 30, and Down gives 100.25 + 30 = 130.25.
        QCOMPARE(editor.x_position()->text(), "30");
        QCOMPARE(editor.y_position()->text(), "130.25");
    }

    void space_and_return_pick_up_and_put_down_as_a_click_does() {
        UnitEditorDriver editor(mission);
        PlacementMap* map = editor.placement_map();
        map->setFocus();

        QTest::keyClick(map, Qt::Key_Space);
        QVERIFY(editor.window.marker_carried());
        // While the marker is carried the cursor is a closed hand.
        QCOMPARE(map->cursor().shape(), Qt::ClosedHandCursor);
        QTest::keyClick(map, Qt::Key_Return);
        QVERIFY(!editor.window.marker_carried());
        // Return on the map is no Save Changes.
        QCOMPARE(line_of(editor, standard::easy_unit1 + 4), "\t\t\tx=1000;");

        // Carried, the arrows move it; Space puts it down where they left it.
        QTest::keyClick(map, Qt::Key_Space);
        QTest::keyClick(map, Qt::Key_Right, Qt::ShiftModifier);
        // Shift+Right while carried moves x from 1000 to 1300.
        QCOMPARE(editor.x_position()->text(), "1300");
        QCOMPARE(editor.marker()->pos(), marker_at(1300, 500));
        QTest::keyClick(map, Qt::Key_Space);
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(editor.marker()->pos(), marker_at(1300, 500));

        // Escape puts a carried marker back where it was picked up.
        QTest::keyClick(map, Qt::Key_Space);
        QTest::keyClick(map, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(map, Qt::Key_Escape);
        QVERIFY(!editor.window.marker_carried());
        // Escape undoes the Shift+Down that moved y to 800, bringing y back to 500. The x of 1300,
        // put down earlier, is kept.
        QCOMPARE(editor.y_position()->text(), "500");
        QCOMPARE(editor.marker()->pos(), marker_at(1300, 500));
    }
};

QTEST_MAIN(UnitEditorMapKeysTest)
#include "unit_editor_map_keys_test.moc"
