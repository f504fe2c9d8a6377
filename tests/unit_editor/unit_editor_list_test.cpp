#include "unit_editor_driver.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);

} // namespace

class UnitEditorListTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void the_list_holds_the_units_of_the_difficulty() {
        UnitEditorDriver editor(mission);
        const QAbstractItemModel* rows = editor.unit_list()->model();
        QStringList headers;
        for (int column = 0; column < rows->columnCount(); ++column)
            headers << rows->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"No.", "Type", "X", "Y", "Owner", "Health"}));
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"0", "1", "12"}));
        QCOMPARE(editor.list_column(UnitListModel::type),
                 (QStringList{"ARMCOM", "CORAK", "CORSTORM"}));
        QCOMPARE(editor.list_column(UnitListModel::x_position),
                 (QStringList{"200", "1000", "3000"}));
        QCOMPARE(editor.list_column(UnitListModel::y_position),
                 (QStringList{"100", "500", "4000"}));
        QCOMPARE(editor.list_column(UnitListModel::owner), (QStringList{"1", "2", "1"}));
        QCOMPARE(editor.list_column(UnitListModel::health), (QStringList{"100", "87.5", "150"}));

        // At once, with the difficulty's own unit of the number.
        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.list_column(UnitListModel::type), QStringList{"ARMPW"});
        QCOMPARE(editor.selected_unit(), "1");
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);

        // A unit cut short by the end of the file: what lies past the end is empty. A difficulty
        // typed otherwise is read as the lookup reads it.
        editor.choose_difficulty(QStringLiteral("anything"));
        QCOMPARE(editor.list_column(UnitListModel::type), QStringList{"CORGATOR"});
        QCOMPARE(editor.list_column(UnitListModel::x_position), QStringList{QString()});
    }

    // The furthest-east unit is one click away.
    void one_click_on_x_puts_the_furthest_east_unit_first() {
        UnitEditorDriver editor(mission);
        editor.click_list_header(UnitListModel::x_position);
        QCOMPARE(editor.list_column(UnitListModel::number).value(0), "12");
        // Sorting is no choice of a unit.
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.selected_unit(), "1");
    }

    // Two clicks on a header sort by its column both ways, numbers by their value: as text,
    // "1000" would come before "200", and "87.5" after "150".
    void a_header_sorts_numbers_as_numbers_data() {
        QTest::addColumn<int>("column");
        // The unit numbers top to bottom, highest value first.
        QTest::addColumn<QStringList>("highest_first");
        QTest::newRow("X") << int(UnitListModel::x_position) << QStringList{"12", "1", "0"};
        QTest::newRow("Y") << int(UnitListModel::y_position) << QStringList{"12", "1", "0"};
        QTest::newRow("Health") << int(UnitListModel::health) << QStringList{"12", "0", "1"};
    }

    void a_header_sorts_numbers_as_numbers() {
        QFETCH(int, column);
        QFETCH(QStringList, highest_first);
        QStringList lowest_first = highest_first;
        std::reverse(lowest_first.begin(), lowest_first.end());
        UnitEditorDriver editor(mission);
        const auto header = static_cast<UnitListModel::Column>(column);

        editor.click_list_header(header);
        const QStringList first = editor.list_column(UnitListModel::number);
        editor.click_list_header(header);
        const QStringList second = editor.list_column(UnitListModel::number);

        QVERIFY2((first == highest_first && second == lowest_first) ||
                     (first == lowest_first && second == highest_first),
                 qPrintable(first.join(' ') + " / " + second.join(' ')));
    }

    void ctrl_and_a_column_place_sort_as_a_click_on_its_title_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Ctrl+1, No.") << int(UnitListModel::number) << Qt::Key_1;
        QTest::newRow("Ctrl+2, Type") << int(UnitListModel::type) << Qt::Key_2;
        QTest::newRow("Ctrl+3, X") << int(UnitListModel::x_position) << Qt::Key_3;
        QTest::newRow("Ctrl+6, Health") << int(UnitListModel::health) << Qt::Key_6;
    }

    // From the keyboard, in the list: the first order of a click, then the other one.
    void ctrl_and_a_column_place_sort_as_a_click_on_its_title() {
        QFETCH(int, column);
        QFETCH(Qt::Key, key);
        UnitEditorDriver clicked(mission);
        const auto header = static_cast<UnitListModel::Column>(column);
        clicked.click_list_header(header);
        const QStringList first_click = clicked.list_column(UnitListModel::number);
        clicked.click_list_header(header);
        const QStringList second_click = clicked.list_column(UnitListModel::number);

        UnitEditorDriver keyed(mission);
        keyed.unit_list()->setFocus();
        QTest::keyClick(keyed.unit_list(), key, Qt::ControlModifier);
        QCOMPARE(keyed.list_column(UnitListModel::number), first_click);
        QTest::keyClick(keyed.unit_list(), key, Qt::ControlModifier);
        QCOMPARE(keyed.list_column(UnitListModel::number), second_click);
        // Sorting is no choice of a unit.
        QCOMPARE(keyed.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(keyed.selected_unit(), "1");
    }

    void choosing_a_row_shows_its_unit_as_a_typed_number_would() {
        UnitEditorDriver editor(mission);
        QSignalSpy shown(&editor.window, &UnitEditorWindow::unitShown);
        editor.unit_list()->sortByColumn(UnitListModel::x_position, Qt::DescendingOrder);

        editor.click_list_row(0);
        QCOMPARE(editor.unit_number()->text(), "12");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.unit_type()->text(), "CORSTORM");
        QCOMPARE(editor.selected_unit(), "12");
        QCOMPARE(shown.count(), 1);

        // The keys of the list choose as well.
        editor.unit_list()->setFocus();
        QTest::keyClick(editor.unit_list(), Qt::Key_Down);
        QCOMPARE(editor.unit_number()->text(), "1");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);

        // Auto save saves the unit left, as it does for a typed number; its row follows.
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.owner(), QStringLiteral("5"));
        editor.click_list_row(2);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit0);
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 7), "\t\t\towner=5;");
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"12", "1", "0"}));
        QCOMPARE(editor.list_column(UnitListModel::owner), (QStringList{"1", "5", "1"}));
        QCOMPARE(editor.selected_unit(), "0");
    }

    // Another difficulty's unit of the same number as the unit shown: the number field already
    // says it, yet the row shows that unit.
    void a_row_of_another_difficulty_shows_its_unit() {
        UnitEditorDriver editor(mission);
        editor.difficulty()->setCurrentIndex(1);
        editor.click_list_row(0);
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(editor.unit_type()->text(), "ARMPW");
        QCOMPARE(editor.selected_unit(), "1");
    }

    void the_row_of_the_unit_shown_is_selected() {
        UnitEditorDriver editor(mission);
        QCOMPARE(editor.selected_unit(), "1");
        editor.show_unit(QStringLiteral("12"));
        QCOMPARE(editor.selected_unit(), "12");
        // A number not found leaves the unit shown, and its row.
        editor.type_unit_number(QStringLiteral("3"));
        QCOMPARE(editor.selected_unit(), "12");

        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.selected_unit(), QString());
        editor.show_unit(QStringLiteral("1"));
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(editor.selected_unit(), "1");
    }

    void the_list_follows_the_table() {
        UnitEditorDriver editor(mission);
        editor.unit_list()->sortByColumn(UnitListModel::x_position, Qt::DescendingOrder);
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"12", "1", "0"}));

        // Typed edits are not the table's yet.
        editor.retype(editor.unit_type(), QStringLiteral("CORTHUD"));
        editor.retype(editor.x_position(), QStringLiteral("5000"));
        QCOMPARE(editor.list_column(UnitListModel::type),
                 (QStringList{"CORSTORM", "CORAK", "ARMCOM"}));

        // Saved, the row changes and takes its place in the order.
        editor.press(editor.save_changes_button());
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"1", "12", "0"}));
        QCOMPARE(editor.list_column(UnitListModel::type),
                 (QStringList{"CORTHUD", "CORSTORM", "ARMCOM"}));
        QCOMPARE(editor.selected_unit(), "1");

        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(editor.list_column(UnitListModel::number), (QStringList{"12", "1", "0"}));
        QCOMPARE(editor.list_column(UnitListModel::type),
                 (QStringList{"CORSTORM", "CORAK", "ARMCOM"}));
        QCOMPARE(editor.selected_unit(), "1");

        editor.redo();
        QCOMPARE(editor.list_column(UnitListModel::x_position),
                 (QStringList{"5000", "3000", "200"}));
    }

    // Where the lookup runs past the end of the difficulty's units, or the difficulty is none of
    // the three, the label says whose unit is shown.
    void the_label_says_whose_unit_is_shown_data() {
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("header_line");
        QTest::addColumn<QString>("said");
        QTest::newRow("one of the difficulty's units")
            << "Easy"
            << "12" << standard::easy_unit12 << QString();
        QTest::newRow("Hard's unit") << "Hard"
                                     << "3" << standard::hard_unit3 << QString();
        QTest::newRow("past the end of Easy")
            << "Easy"
            << "3" << standard::hard_unit3
            << "Shown: unit 3 of the Hard units (the Easy units have no unit 3).";
        QTest::newRow("past the end of Medium, a number written otherwise")
            << "Medium"
            << "3.0" << standard::hard_unit3
            << "Shown: unit 3 of the Hard units (the Medium units have no unit 3).";
        QTest::newRow("a difficulty none of the three")
            << "easy"
            << "3" << standard::hard_unit3
            << "Shown: unit 3 of the Hard units (\"easy\" is read as Hard).";
    }

    void the_label_says_whose_unit_is_shown() {
        QFETCH(QString, difficulty);
        QFETCH(QString, number);
        QFETCH(int, header_line);
        QFETCH(QString, said);
        UnitEditorDriver editor(mission);
        editor.choose_difficulty(difficulty);
        editor.show_unit(number);
        QCOMPARE(editor.window.shown_header_line(), header_line);
        QCOMPARE(editor.shown_from()->text(), said);

        // A unit of the chosen difficulty again: nothing to say.
        editor.choose_difficulty(QStringLiteral("Hard"));
        editor.show_unit(QStringLiteral("3"));
        QCOMPARE(editor.shown_from()->text(), QString());
    }

    // The unit of a "[unit04]" header, though its number typed would be looked up as "[unit4]",
    // is shown from its row and its mark on the map.
    void a_row_and_a_mark_show_their_own_unit_data() {
        QTest::addColumn<bool>("from_the_map");
        QTest::newRow("list row") << false;
        QTest::newRow("mark on the map") << true;
    }

    void a_row_and_a_mark_show_their_own_unit() {
        QFETCH(bool, from_the_map);
        QList<QByteArray> lines{"[Schema 0]"};
        lines += qt_lines(unit_block(1, {"ARMCOM", "200", "10", "100", "1", "100", "0", "0"}));
        QList<QByteArray> unit4 =
            qt_lines(unit_block(4, {"CORAK", "3000", "12", "4000", "1", "50", "0", "0"}));
        unit4[0] = "\t\t[unit04]";
        lines += unit4;
        UnitEditorDriver editor(crlf_lines(lines));
        const int unit4_header = 13;

        if (from_the_map) {
            const std::vector<OtherUnitMark> marks = editor.placement_map()->other_units()->marks();
            QCOMPARE(marks.size(), std::size_t{1});
            QCOMPARE(marks.front().label, "Unit 04: CORAK");
            editor.click_map(marks.front().centre);
        } else {
            editor.click_list_row(
                static_cast<int>(editor.list_column(UnitListModel::number).indexOf("04")));
        }
        QCOMPARE(editor.window.shown_header_line(), unit4_header);
        QCOMPARE(editor.unit_type()->text(), "CORAK");
        QCOMPARE(editor.unit_number()->text(), "04");
        QCOMPARE(editor.selected_unit(), "04");
        QCOMPARE(editor.unit_number()->toolTip().contains("was not found"), false);
    }

    // Another difficulty without a unit of the number leaves the unit shown, and names it.
    void the_label_follows_the_difficulty_chosen() {
        UnitEditorDriver editor(mission);
        QCOMPARE(editor.shown_from()->text(), QString());
        // Hard has no unit 1: the unit shown stays, and the label says whose it is.
        editor.difficulty()->setCurrentIndex(2);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        const QString said = editor.shown_from()->text();
        QVERIFY2(said.startsWith("Shown: unit 1 of the Easy units"), qPrintable(said));
        QVERIFY2(!said.contains("have no unit"), qPrintable(said));

        editor.difficulty()->setCurrentIndex(0);
        QCOMPARE(editor.shown_from()->text(), QString());
    }
};

QTEST_MAIN(UnitEditorListTest)
#include "unit_editor_list_test.moc"
