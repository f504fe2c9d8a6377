#include "unit_editor_driver.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

#include <vector>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

// The mark of a unit at those map positions: the middle its marker would have, in area pixels,
// and what names the unit.
OtherUnitMark mark_for(int x, int y, bool own, int header_line, const QString& number,
                       const QString& type) {
    return {QPoint(qRound(x / 2.0 / 15) + 4, qRound(y / 2.0 / 15) + 4), own, header_line,
            QStringLiteral("Unit %1: %2").arg(number, type), number};
}

std::vector<OtherUnitMark> marks(const UnitEditorDriver& editor) {
    return editor.placement_map()->other_units()->marks();
}

void press_escape(UnitEditorDriver& editor) {
    QTest::keyClick(&editor.window, Qt::Key_Escape);
}

} // namespace

class UnitEditorMapViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void escape_puts_the_carried_marker_back() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        const QPoint picked_up_at = editor.marker()->pos();
        QCOMPARE(editor.placement_map()->cursor().shape(), Qt::ArrowCursor);

        editor.click_map();
        QCOMPARE(editor.placement_map()->cursor().shape(), Qt::ClosedHandCursor);
        editor.move_pointer_to_twips(300, 150);
        QCOMPARE(editor.x_position()->text(), "600");

        press_escape(editor);
        QVERIFY(!editor.window.marker_carried());
        QCOMPARE(editor.marker()->pos(), picked_up_at);
        QCOMPARE(editor.x_position()->text(), "1000");
        QCOMPARE(editor.y_position()->text(), "500");
        QCOMPARE(editor.placement_map()->cursor().shape(), Qt::ArrowCursor);
        // Placement has ended: the pointer no longer moves the marker.
        editor.move_pointer_to_twips(900, 900);
        QCOMPARE(editor.marker()->pos(), picked_up_at);

        // Put down by a click, the marker stays where it was put.
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        editor.click_map(QPoint(20, 10));
        press_escape(editor);
        QCOMPARE(editor.x_position()->text(), "600");
    }

    void escape_after_a_lookup_while_carried_puts_back_the_unit_found() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        editor.type_unit_number(QStringLiteral("2"));
        editor.move_pointer_to_twips(600, 600);

        press_escape(editor);
        // Unit 12 stands at 3000, 4000.
        QCOMPARE(editor.x_position()->text(), "3000");
        QCOMPARE(editor.y_position()->text(), "4000");
        QCOMPARE(editor.marker()->pos(), QPoint(100, 133));
    }

    void the_pointer_over_the_border_stands_at_the_inner_edge() {
        UnitEditorDriver editor(mission);
        editor.click_map();
        const QRect inside = editor.placement_map()->contentsRect();

        // On the left border, 4 pixels below the inner area's top (QTest takes 0, 0 for the
        // middle of the widget).
        QTest::mouseMove(editor.placement_map(), QPoint(0, inside.top() + 4));
        QCOMPARE(editor.x_position()->text(), "0");
        QCOMPARE(editor.y_position()->text(), "120");
        QCOMPARE(editor.marker()->pos(), QPoint(0, 4));

        QTest::mouseMove(editor.placement_map(), QPoint(editor.placement_map()->width() - 1,
                                                        editor.placement_map()->height() - 1));
        QCOMPARE(editor.x_position()->text(), QString::number((inside.width() - 1) * 15 * 2));
        QCOMPARE(editor.y_position()->text(), QString::number((inside.height() - 1) * 15 * 2));
    }

    void the_other_units_of_the_difficulty_stand_around_the_unit() {
        UnitEditorDriver editor(mission);
        QCOMPARE(
            marks(editor),
            (std::vector{mark_for(200, 100, true, standard::easy_unit0, "0", "ARMCOM"),
                         mark_for(3000, 4000, true, standard::easy_unit12, "12", "CORSTORM")}));

        // They follow the difficulty at once, even while the number finds no unit of it and the
        // unit shown stays.
        editor.type_unit_number(QStringLiteral("5"));
        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(marks(editor),
                 std::vector{mark_for(64, 32, true, standard::medium_unit1, "1", "ARMPW")});
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
    }

    void the_other_units_follow_save_changes() {
        // Unit 2's header stands where unit 1's unused +3 line would: unit 1's owner line is
        // unit 2's X line, so saving unit 1 moves unit 2.
        QList<QByteArray> lines{"[Schema 0]", "[unit1]",   "{",       "type=A;",
                                "[unit2]",    "{",         "type=B;", "tag=;",
                                "x=100;",     "height=0;", "y=200;",  "owner=1;"};
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(marks(editor), std::vector{mark_for(100, 200, true, 5, "2", "B")});

        editor.retype(editor.owner(), QStringLiteral("3000"));
        QCOMPARE(marks(editor), std::vector{mark_for(100, 200, true, 5, "2", "B")});
        editor.press(editor.save_changes_button());
        QCOMPARE(marks(editor), std::vector{mark_for(3000, 200, true, 5, "2", "B")});
    }
};

QTEST_MAIN(UnitEditorMapViewTest)
#include "unit_editor_map_view_test.moc"
