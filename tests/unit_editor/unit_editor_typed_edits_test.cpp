#include "unit_editor_driver.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

#include <vector>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QList<QByteArray> lines = qt_lines(unit_mission_lines());
const QByteArray mission = crlf_lines(lines);
const QString dropped_note =
    QStringLiteral("The edits to the unit before were not saved; Ctrl+Z brings them back.");

QStringList unit_fields(const UnitEditorDriver& editor) {
    QStringList texts;
    for (const QLineEdit* field : {editor.unit_number(), editor.unit_type(), editor.x_position(),
                                   editor.height(), editor.y_position(), editor.owner(),
                                   editor.health_value(), editor.angle_value(), editor.kills()})
        texts << field->text();
    return texts;
}

// Typed edits in several fields of unit 1, none saved.
void type_edits(const UnitEditorDriver& editor) {
    editor.retype(editor.unit_type(), QStringLiteral("EDITED"));
    editor.retype(editor.x_position(), QStringLiteral("1500"));
    editor.retype(editor.health_value(), QStringLiteral("42"));
}

void choose_unit_12(const UnitEditorDriver& editor, const QString& how) {
    if (how == "number") {
        editor.type_unit_number(QStringLiteral("2"));
    } else if (how == "list") {
        editor.click_list_row(2);
    } else {
        // A copy: showing the unit replaces the marks.
        const std::vector<OtherUnitMark> marks = editor.placement_map()->other_units()->marks();
        for (const OtherUnitMark& mark : marks)
            if (mark.number == "12")
                editor.click_map(mark.centre);
    }
}

} // namespace

class UnitEditorTypedEditsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Typed edits count as changes not in the file: the mark shows them until they are saved,
    // taken back, or typed back as they were.
    void typed_edits_show_the_mark() {
        UnitEditorDriver editor(mission);
        QVERIFY(!editor.window.isWindowModified());
        editor.retype(editor.x_position(), QStringLiteral("1500"));
        QVERIFY(editor.window.isWindowModified());
        editor.retype(editor.x_position(), QStringLiteral("1000"));
        QVERIFY(!editor.window.isWindowModified());

        editor.health_slider()->setFocus();
        QTest::keyClick(editor.health_slider(), Qt::Key_Left);
        QVERIFY(editor.window.isWindowModified());
        editor.undo();
        QVERIFY(!editor.window.isWindowModified());
        QCOMPARE(editor.health_value()->text(), "87.5");
        QCOMPARE(editor.health_slider()->value(), 88);
    }

    // One Ctrl+Z takes back every field typed since the last save, marker with them; redo brings
    // them back. Then Ctrl+Z goes on to the table's changes.
    void the_first_undo_takes_back_all_typed_edits() {
        UnitEditorDriver editor(mission);
        editor.retype(editor.kills(), QStringLiteral("4"));
        editor.press(editor.save_changes_button());
        const QStringList saved = unit_fields(editor);
        const QPoint saved_marker = editor.marker()->pos();
        type_edits(editor);
        const QStringList typed = unit_fields(editor);
        const QPoint typed_marker = editor.marker()->pos();
        QVERIFY(typed_marker != saved_marker);

        editor.undo();
        QCOMPARE(unit_fields(editor), saved);
        QCOMPARE(editor.marker()->pos(), saved_marker);
        QCOMPARE(editor.health_slider()->value(), 88);
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 10), "\t\t\tkills=4;");

        editor.redo();
        QCOMPARE(unit_fields(editor), typed);
        QCOMPARE(editor.marker()->pos(), typed_marker);
        QCOMPARE(editor.health_slider()->value(), 42);
        QCOMPARE(editor.fixture->table_bytes().contains("EDITED"), false);

        editor.undo();
        editor.undo();
        QCOMPARE(editor.kills()->text(), "3");
        QCOMPARE(editor.fixture->table_bytes(), mission);
    }

    // A field's own typing is taken back in the field first; once it has none, Ctrl+Z there is
    // the window's.
    void ctrl_z_in_a_field_takes_back_its_own_typing_first() {
        UnitEditorDriver editor(mission);
        editor.retype(editor.kills(), QStringLiteral("4"));
        editor.press(editor.save_changes_button());
        // Filled by the program, the owner field has no typing of its own to take back.
        editor.show_unit(QStringLiteral("12"));
        editor.show_unit(QStringLiteral("1"));
        QLineEdit* owner = editor.owner();
        QVERIFY(!owner->isUndoAvailable());

        QTest::keyClick(owner, Qt::Key_End);
        QTest::keyClicks(owner, QStringLiteral("7"));
        QCOMPARE(owner->text(), "27");
        QTest::keyClick(owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(owner->text(), "2");
        QCOMPARE(editor.kills()->text(), "4");
        // Redo in the field makes its typing again, without the window's redo.
        QTest::keyClick(owner, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(owner->text(), "27");
        QTest::keyClick(owner, Qt::Key_Z, Qt::ControlModifier);

        QVERIFY(!owner->isUndoAvailable());
        QTest::keyClick(owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.kills()->text(), "3");
        QCOMPARE(editor.fixture->table_bytes(), mission);

        // Redo the same way: the field's own first.
        QTest::keyClick(owner, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(owner->text(), "27");
        QCOMPARE(editor.kills()->text(), "3");
        QTest::keyClick(owner, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.kills()->text(), "4");
        QCOMPARE(owner->text(), "27");
    }

    // Once a field's value went into the mission, Ctrl+Z there takes back that change whole,
    // never the field's part of it, which a save would then write as a mix that never was.
    void ctrl_z_after_a_save_takes_back_the_change_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Save Changes") << "button";
        QTest::newRow("Return") << "return";
        QTest::newRow("Ctrl+S") << "ctrl+s";
    }

    void ctrl_z_after_a_save_takes_back_the_change() {
        QFETCH(QString, how);
        UnitEditorDriver editor(mission);
        const QStringList before = unit_fields(editor);
        editor.retype(editor.x_position(), QStringLiteral("0"));
        editor.retype(editor.y_position(), QStringLiteral("0"));
        QLineEdit* health = editor.health_value();
        health->setFocus();
        editor.retype(health, QStringLiteral("29"));
        if (how == "button") {
            editor.press(editor.save_changes_button());
            health->setFocus();
        } else {
            QTest::keyClick(health, how == "return" ? Qt::Key_Return : Qt::Key_S,
                            how == "return" ? Qt::NoModifier : Qt::ControlModifier);
        }
        QVERIFY(editor.fixture->table_bytes() != mission);

        QTest::keyClick(health, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(unit_fields(editor), before);
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QTest::keyClick(health, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
    }

    // Edits dropped by a number typed come back with Ctrl+Z in the number field, not the typing
    // of the number alone.
    void ctrl_z_in_the_number_brings_back_the_edits_dropped() {
        UnitEditorDriver editor(mission);
        type_edits(editor);
        const QStringList typed = unit_fields(editor);
        editor.unit_number()->setFocus();
        editor.type_unit_number(QStringLiteral("2"));
        QCOMPARE(editor.note()->text(), dropped_note);

        QTest::keyClick(editor.unit_number(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(unit_fields(editor), typed);
    }

    // Going to another unit without auto save drops the typed edits, but says so, and Ctrl+Z
    // shows the unit again with them, whichever way the other unit was chosen.
    void edits_dropped_by_going_elsewhere_come_back_with_undo_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed number") << "number";
        QTest::newRow("list row") << "list";
        QTest::newRow("mark on the map") << "map";
    }

    void edits_dropped_by_going_elsewhere_come_back_with_undo() {
        QFETCH(QString, how);
        UnitEditorDriver editor(mission);
        type_edits(editor);
        const QStringList typed = unit_fields(editor);
        const QPoint typed_marker = editor.marker()->pos();
        QVERIFY(!editor.note()->isVisible());

        choose_unit_12(editor, how);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QVERIFY(editor.note()->isVisible());
        QCOMPARE(editor.note()->text(), dropped_note);
        QVERIFY(!editor.window.isWindowModified());

        editor.undo();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(unit_fields(editor), typed);
        QCOMPARE(editor.marker()->pos(), typed_marker);
        QCOMPARE(editor.selected_unit(), "1");
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.fixture->table_bytes(), mission);

        editor.redo();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.unit_type()->text(), "CORSTORM");
        QVERIFY(!editor.window.isWindowModified());

        // Brought back once more, they can be saved after all.
        editor.undo();
        editor.press(editor.save_changes_button());
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 2), "\t\t\ttype=EDITED;");
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 4), "\t\t\tx=1500;");
    }

    // Edits of a unit whose lines Save Changes cannot write are none: nothing to drop or say.
    void a_unit_without_setting_lines_drops_nothing() {
        QList<QByteArray> short_lines{"[Schema 0]"};
        short_lines += qt_lines(unit_block(2, {"T", "0", "0", "0", "1", "0", "0", "0"}));
        short_lines << "\t[unit1]";
        UnitEditorDriver editor(crlf_lines(short_lines));
        editor.retype(editor.kills(), QStringLiteral("9"));
        QVERIFY(!editor.window.isWindowModified());
        editor.show_unit(QStringLiteral("2"));
        QVERIFY(!editor.note()->isVisible());
    }

    void with_auto_save_the_edits_are_saved_before_going_elsewhere() {
        UnitEditorDriver editor(mission);
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        type_edits(editor);
        choose_unit_12(editor, "list");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 2), "\t\t\ttype=EDITED;");
        QVERIFY(!editor.note()->isVisible());

        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), mission);
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.unit_type()->text(), "CORAK");
    }

    // Another difficulty names another unit: it is looked up as a typed number is, the edits of
    // the unit before go as on any switch, and a save edits only the unit now shown.
    void choosing_another_difficulty_shows_its_unit_data() {
        QTest::addColumn<bool>("auto_save");
        QTest::newRow("edits dropped") << false;
        QTest::newRow("auto save") << true;
    }

    void choosing_another_difficulty_shows_its_unit() {
        QFETCH(bool, auto_save);
        UnitEditorDriver editor(mission);
        if (auto_save)
            QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.health_value(), QStringLiteral("42"));

        editor.difficulty()->setCurrentIndex(1);
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        QCOMPARE(editor.unit_type()->text(), "ARMPW");
        QCOMPARE(editor.health_value()->text(), "50");
        QCOMPARE(editor.note()->isVisible(), !auto_save);
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 8),
                 auto_save ? "\t\t\thealth=42;" : "\t\t\thealth=87.5;");

        editor.retype(editor.health_value(), QStringLiteral("7"));
        QTest::keyClick(editor.health_value(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.fixture->document().line(standard::medium_unit1 + 8), "\t\t\thealth=7;");
        QCOMPARE(editor.fixture->document().line(standard::easy_unit1 + 8),
                 auto_save ? "\t\t\thealth=42;" : "\t\t\thealth=87.5;");
        if (auto_save)
            return;

        // The edits dropped come back on the unit they were typed for, difficulty and all.
        editor.undo();
        editor.undo();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.difficulty()->currentText(), "Easy");
        QCOMPARE(editor.health_value()->text(), "42");
    }

    // The question for a misread value comes with auto save too; after its Cancel the edit is
    // dropped as without auto save: said, and brought back by undo.
    void auto_save_cancelled_at_the_question_keeps_the_edit() {
        UnitEditorDriver editor(mission);
        QTest::mouseClick(editor.auto_save(), Qt::LeftButton);
        editor.retype(editor.unit_type(), QStringLiteral("TANK;Player=1"));
        const std::vector<AnsweredBox> asked =
            answer_boxes([&] { editor.type_unit_number(QStringLiteral("2")); }, "Cancel");
        QCOMPARE(asked.size(), std::size_t{1});
        QCOMPARE(editor.fixture->table_bytes(), mission);

        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.note()->text(), dropped_note);
        editor.undo();
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.unit_type()->text(), "TANK;Player=1");
    }
};

QTEST_MAIN(UnitEditorTypedEditsTest)
#include "unit_editor_typed_edits_test.moc"
