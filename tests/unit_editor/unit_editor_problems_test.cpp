/*
 * Checks the unit editor's problems pane. It covers the list of findings about the fixture mission
 * and the count in the pane's title. It also covers what choosing a row does: show the unit and
 * focus its field, hand a map setting to the other editor, or keep earlier edits as an undo step.
 * Other tests cover unit types learnt from other missions in a folder, which feed the type field's
 * completer and an unknown-type warning. LearntFromFolder writes such a mission to a temporary
 * folder and waits until LearntUnitTypes signals that it has learnt from it; the window then takes
 * those types through use_unit_types.
 */
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"
#include "window_support/learnt_unit_types.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

// Another mission of the game's folder: it knows every type of the fixture but CORSTORM, and one
// more, ARMFLASH.
QByteArray other_mission() {
    Lines lines = map_settings_lines();
    lines.insert(lines.end(), {"\t[Schema 0]", "\t{"});
    for (const char* type : {"ARMCOM", "CORAK", "ARMPW", "CORGATOR", "ARMFLASH"}) {
        // The growing line count serves as the unit number, so each of the five blocks gets a
        // different one.
        const Lines block = unit_block(static_cast<int>(lines.size()),
                                       {type, "100", "0", "100", "1", "100", "0", "0"});
        lines.insert(lines.end(), block.begin(), block.end());
    }
    lines.insert(lines.end(), {"\t}"});
    return crlf_lines(qt_lines(lines));
}

// The types learnt from a folder holding the other mission.
class LearntFromFolder {
  public:
    // Writes the mission as other.ota, then starts LearntUnitTypes on the folder and blocks until
    // it emits learnt.
    LearntFromFolder() {
        QFile file(folder.filePath(QStringLiteral("other.ota")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other_mission());
        file.close();
        // The spy exists before start, so an emission that comes at once is not missed.
        QSignalSpy learnt(&types, &LearntUnitTypes::learnt);
        types.start({std::filesystem::path(folder.path().toStdString()), {}});
        // wait spins the event loop until the signal arrives, and the test fails if it does not
        // come within QSignalSpy's default timeout.
        QVERIFY(learnt.wait());
    }

    // Declared before types, so the folder outlives the learner, since members are destroyed in
    // reverse order.
    QTemporaryDir folder;
    LearntUnitTypes types;
};

// The text of the pane's title caption, which the tests compare against "Problems (n)".
QString title_text(const ProblemsPane& pane) {
    return caption_text(pane.title());
}

} // namespace

class UnitEditorProblemsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void the_list_shows_the_missions_findings_and_counts_them() {
        UnitEditorDriver editor(mission);
        // Each row reads as severity | line | place | message, as the expected strings show.
        const QStringList rows = editor.problem_rows();
        QVERIFY2(rows.contains("Warning | 36 | Easy unit 12, Health | Easy unit 12: Health 150 is "
                               "outside 0 to 100 percent. Write a health from 0 to 100."),
                 qPrintable(rows.join('\n')));
        QVERIFY(editor.problem_row_holding("Hard unit 3") >= 0);
        // The count in the title equals the number of rows.
        QCOMPARE(title_text(*editor.problems()), QStringLiteral("Problems (%1)").arg(rows.size()));
    }

    void choosing_a_problem_shows_its_unit_and_field_data() {
        QTest::addColumn<QString>("row_text");
        QTest::addColumn<bool>("by_key");
        QTest::addColumn<int>("header_line");
        QTest::addColumn<QString>("difficulty");
        QTest::addColumn<LineEditOf>("focused");
        // The click row and the Return row reach the same health problem; the last column names
        // the driver accessor of the field that should get focus.
        QTest::newRow("click") << "Easy unit 12, Health" << false << standard::easy_unit12 << "Easy"
                               << &UnitEditorDriver::health_value;
        QTest::newRow("Return") << "Easy unit 12, Health" << true << standard::easy_unit12 << "Easy"
                                << &UnitEditorDriver::health_value;
        // A unit of another difficulty, and a problem of the unit as a whole.
        QTest::newRow("other difficulty") << "Hard unit 3 |" << false << standard::hard_unit3
                                          << "Hard" << &UnitEditorDriver::unit_number;
    }

    void choosing_a_problem_shows_its_unit_and_field() {
        QFETCH(QString, row_text);
        QFETCH(bool, by_key);
        QFETCH(int, header_line);
        QFETCH(QString, difficulty);
        QFETCH(LineEditOf, focused);
        UnitEditorDriver editor(mission);
        const int row = editor.problem_row_holding(row_text);
        QVERIFY2(row >= 0, qPrintable(editor.problem_rows().join('\n')));
        if (by_key) {
            // Return acts on the list's current item, so the list takes focus and the row is made
            // current first.
            editor.problem_list()->setFocus();
            editor.problem_list()->setCurrentItem(editor.problem_list()->topLevelItem(row));
            QTest::keyClick(editor.problem_list(), Qt::Key_Return);
        } else {
            editor.click_problem_row(row);
        }
        QCOMPARE(editor.window.shown_header_line(), header_line);
        QCOMPARE(editor.difficulty()->currentText(), difficulty);
        // The selection follows the unit shown.
        QCOMPARE(editor.selected_unit(), editor.unit_number()->text());
        // std::invoke calls the member pointer from the data row on this driver.
        QCOMPARE(QApplication::focusWidget(), std::invoke(focused, editor));
    }

    // The fixture's map settings lines hold units: the map settings editor shows them.
    void a_map_settings_problem_goes_to_the_other_editor() {
        UnitEditorDriver editor(mission);
        QSignalSpy asked(&editor.window, &UnitEditorWindow::mapSettingRequested);
        editor.click_problem_row(editor.problem_row_holding("Map settings, Gravity"));
        QCOMPARE(asked.size(), 1);
        // The first argument of the only emission is the setting's line, here the last of
        // setting_field_lines.
        QCOMPARE(asked.front().front().toInt(), setting_field_lines.back());
        // The unit window hides and still has unit 1 shown.
        QVERIFY(!editor.window.isVisible());
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
    }

    // The edits to the unit shown before stay behind as a step, as when a unit is looked up.
    void choosing_a_problem_keeps_typed_edits_as_a_step() {
        UnitEditorDriver editor(mission);
        // Kills is typed but not saved before the jump.
        editor.retype(editor.kills(), QStringLiteral("5"));
        editor.click_problem_row(editor.problem_row_holding("Easy unit 12, Health"));
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        // One undo returns to unit 1 with the typed 5 still in its field, so the pending edit was
        // kept as the step.
        editor.undo();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.kills()->text(), "5");
    }

    void the_list_follows_an_edit_that_fixes_a_problem_and_its_undo() {
        UnitEditorDriver editor(mission);
        // The row count before the fix, to check that the list shrinks by exactly one.
        const int before = editor.problem_list()->topLevelItemCount();
        editor.click_problem_row(editor.problem_row_holding("Easy unit 12, Health"));
        editor.retype(editor.health_value(), QStringLiteral("100"));
        // Health 100 lies within 0 to 100, so saving removes the warning.
        editor.press(editor.save_changes_button());
        QCOMPARE(editor.problem_list()->topLevelItemCount(), before - 1);
        QCOMPARE(editor.problem_row_holding("Easy unit 12, Health"), -1);
        QCOMPARE(title_text(*editor.problems()), QStringLiteral("Problems (%1)").arg(before - 1));

        // Undoing the save brings the warning back.
        editor.undo();
        QCOMPARE(editor.problem_list()->topLevelItemCount(), before);
    }

    void the_unit_type_completes_from_the_learnt_types() {
        LearntFromFolder learnt;
        UnitEditorDriver editor(mission);
        // The window learns the folder's types only here, and the completer below draws on them.
        editor.window.use_unit_types(learnt.types);
        QCompleter* completer = editor.unit_type()->completer();
        QVERIFY(completer);
        editor.unit_type()->setFocus();
        // Lower-case input completes to the upper-case type that only the other mission has.
        editor.retype(editor.unit_type(), QStringLiteral("armf"));
        QCOMPARE(completer->currentCompletion(), "ARMFLASH");
        QVERIFY(completer->popup()->isVisible());
    }

    void an_unknown_type_is_marked_and_listed() {
        LearntFromFolder learnt;
        UnitEditorDriver editor(mission);
        // Before the learnt types are given, no row names CORSTORM, because the warning depends on
        // them.
        QCOMPARE(editor.problem_row_holding("CORSTORM"), -1);
        editor.window.use_unit_types(learnt.types);
        // The fixture's own CORSTORM, known to no other mission.
        QVERIFY(editor.problem_row_holding("Warning | 30 | Easy unit 12, Unit type | Easy unit "
                                           "12: Unit type \"CORSTORM\"") >= 0);
        // Unit 12's type field carries the mark as a tooltip and as a base colour unlike an
        // unmarked field's.
        editor.show_unit(QStringLiteral("12"));
        QVERIFY2(editor.unit_type()->toolTip().contains("\"CORSTORM\" is in neither"),
                 qPrintable(editor.unit_type()->toolTip()));
        const QColor marked = editor.unit_type()->palette().color(QPalette::Base);
        // X is an unmarked field, so its Base colour is the baseline.
        QVERIFY(marked != editor.x_position()->palette().color(QPalette::Base));

        // A known type typed over it takes the mark away.
        editor.retype(editor.unit_type(), QStringLiteral("ARMFLASH"));
        // ARMFLASH is known from the other mission.
        QVERIFY(!editor.unit_type()->toolTip().contains("is in neither"));
        QCOMPARE(editor.unit_type()->palette().color(QPalette::Base),
                 editor.x_position()->palette().color(QPalette::Base));
    }
};

QTEST_MAIN(UnitEditorProblemsTest)
#include "unit_editor_problems_test.moc"
