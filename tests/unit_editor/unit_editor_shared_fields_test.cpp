#include "unit_editor_driver.hpp"

#include "message_box_answers.hpp"
#include "mission_samples.hpp"

#include "unit_editor/relative_change_command.hpp"
#include "unit_editor/selected_units.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <array>
#include <string>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// Easy units 1 to 3, CORAK, ARMCOM and CORAK, which share height 10 and angle 0 and differ in
// type, places, owner and health; one Medium unit. Health, X and angle are given.
struct Values {
    std::array<std::string, 3> health{"100", "75", "100"};
    std::array<std::string, 3> x{"600", "3000", "3600"};
    std::array<std::string, 3> angle{"0", "0", "0"};
};

QByteArray shared_mission(const Values& values = {}) {
    Lines lines{"[Mission]", "{", "\tname=Fixture;", "\t[Schema 0]", "\t{"};
    const std::array<std::string, 3> types{"CORAK", "ARMCOM", "CORAK"};
    const std::array<std::string, 3> owners{"1", "2", "2"};
    for (std::size_t unit = 0; unit < types.size(); ++unit) {
        const Lines block = closed_unit_block(
            static_cast<int>(unit) + 1, {types[unit], values.x[unit], "10", "600", owners[unit],
                                         values.health[unit], values.angle[unit], "0"});
        lines.insert(lines.end(), block.begin(), block.end());
    }
    lines.insert(lines.end(), {"\t}", "\t[Schema 1]", "\t{"});
    Lines medium = unit_block(1, {"ARMPW", "64", "0", "32", "1", "50", "0", "1"});
    medium.push_back("\t\t\t}");
    lines.insert(lines.end(), medium.begin(), medium.end());
    lines.insert(lines.end(), {"\t}", "}"});
    return QByteArray::fromStdString(crlf_lines(lines));
}

// Header lines of the Easy units.
constexpr int easy1 = 6, easy2 = 18, easy3 = 30;

// Fills in the dialog of "Change Selected Units…" once it is up, and accepts it.
void answer_relative_change(const QString& field, const QString& kind, const QString& amount) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* fields = dialog->findChild<QComboBox*>("field");
        fields->setCurrentIndex(fields->findText(field));
        auto* kinds = dialog->findChild<QComboBox*>("kind");
        kinds->setCurrentIndex(kinds->findText(kind));
        dialog->findChild<QLineEdit*>("amount")->setText(amount);
        dialog->accept();
    });
}

} // namespace

Q_DECLARE_METATYPE(kestrel::RelativeChange)

class UnitEditorSharedFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // A field shows what the selected share; where they differ it is empty and says so, in its
    // placeholder and to screen readers. One unit again: the signs go.
    void the_fields_show_what_the_units_share() {
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.window.selected_units().select({easy1, easy3});
        QCOMPARE(editor.unit_type()->text(), "CORAK");
        QCOMPARE(editor.height()->text(), "10");
        QCOMPARE(editor.health_value()->text(), "100");
        QCOMPARE(editor.x_position()->text(), "");
        QCOMPARE(editor.x_position()->placeholderText(), "(differ)");
        QVERIFY(editor.x_position()->accessibleDescription().contains("differ"));
        QCOMPARE(editor.owner()->text(), "");
        QCOMPARE(editor.unit_type()->placeholderText(), "");
        QVERIFY(!editor.window.has_pending_edits());

        editor.window.selected_units().select({easy1, easy2, easy3});
        QCOMPARE(editor.unit_type()->text(), "");
        QCOMPARE(editor.health_value()->text(), "");

        editor.click_list_row(1);
        QCOMPARE(editor.window.shown_header_line(), easy2);
        QCOMPARE(editor.unit_type()->text(), "ARMCOM");
        QCOMPARE(editor.x_position()->placeholderText(), "");
        QVERIFY(!editor.x_position()->accessibleDescription().contains("differ"));
    }

    // A value typed and saved goes into every unit selected as one step; every other line stays
    // as it was, byte for byte, Undo brings the bytes back and Redo the change. Each way of saving.
    void a_value_typed_is_saved_into_every_unit() {
        QFETCH(QString, way);
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.auto_save()->setChecked(way == "auto save");
        editor.window.selected_units().select({easy1, easy2, easy3});
        editor.retype(editor.health_value(), "50");
        QVERIFY(editor.window.has_pending_edits());
        if (way == "Save Changes")
            editor.press(editor.save_changes_button());
        else if (way == "Ctrl+S")
            editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_S));
        else
            editor.click_list_row(2);

        const QByteArray saved = shared_mission({.health = {"50", "50", "50"}});
        QCOMPARE(editor.fixture->table_bytes(), saved);
        if (way == "Ctrl+S")
            QCOMPARE(editor.fixture->bytes_on_disk(), saved);
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), shared_mission());
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), saved);
    }
    void a_value_typed_is_saved_into_every_unit_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Save Changes") << "Save Changes";
        QTest::newRow("Ctrl+S") << "Ctrl+S";
        QTest::newRow("auto save") << "auto save";
    }

    // With auto save off, edits of several units left behind as another unit is chosen are a
    // step: Ctrl+Z brings them back to all of those units, the fields that differed still empty,
    // and a save then writes only what was typed.
    void edits_left_behind_come_back_to_every_unit() {
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.auto_save()->setChecked(false);
        editor.window.selected_units().select({easy1, easy3});
        editor.retype(editor.height(), "25");
        editor.click_list_row(1);
        QCOMPARE(editor.window.shown_header_line(), easy2);
        QCOMPARE(editor.height()->text(), "10");
        QCOMPARE(editor.fixture->table_bytes(), shared_mission());

        editor.undo();
        QCOMPARE(editor.window.selected_units().header_lines(), (std::vector<int>{easy1, easy3}));
        QCOMPARE(editor.height()->text(), "25");
        QCOMPARE(editor.x_position()->text(), "");
        QCOMPARE(editor.x_position()->placeholderText(), "(differ)");
        editor.press(editor.save_changes_button());
        QByteArray expected = shared_mission();
        const QByteArray height = "height=10;";
        const qsizetype second = expected.indexOf(height, expected.indexOf(height) + 1);
        const qsizetype third = expected.indexOf(height, second + 1);
        expected.replace(third, height.size(), "height=25;");
        expected.replace(expected.indexOf(height), height.size(), "height=25;");
        QCOMPARE(editor.fixture->table_bytes(), expected);
    }

    // Ctrl+R asks for a relative change, which goes into every unit selected as one step.
    void a_relative_change_is_asked_for_and_made_as_one_step() {
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.window.selected_units().select({easy1, easy2, easy3});
        answer_relative_change("Health", "Add", "-30");
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_R));
        const QByteArray changed = shared_mission({.health = {"70", "45", "70"}});
        QCOMPARE(editor.fixture->table_bytes(), changed);
        QCOMPARE(editor.health_value()->text(), "");
        QCOMPARE(editor.fixture->session.undo_stack().undoText(),
                 "Add -30 to Health of 3 Units (Easy)");
        editor.undo();
        QCOMPARE(editor.fixture->table_bytes(), shared_mission());
        editor.redo();
        QCOMPARE(editor.fixture->table_bytes(), changed);
    }

    // Each unit changes from its own value, kept within the field's range.
    void a_relative_change_keeps_each_value_in_range() {
        QFETCH(RelativeChange, change);
        QFETCH(QByteArray, expected);
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.window.selected_units().select({easy1, easy2, easy3});
        QVERIFY(editor.window.relative_changes().change(change));
        QCOMPARE(editor.fixture->table_bytes(), expected);
    }
    void a_relative_change_keeps_each_value_in_range_data() {
        using Kind = RelativeChange::Kind;
        QTest::addColumn<RelativeChange>("change");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("health scaled, whole numbers rounded")
            << RelativeChange{UnitField::health, Kind::scale, 50}
            << shared_mission({.health = {"50", "38", "50"}});
        QTest::newRow("health added, clamped at 100")
            << RelativeChange{UnitField::health, Kind::add, 10}
            << shared_mission({.health = {"100", "85", "100"}});
        QTest::newRow("angle wrapped into 0 to 360")
            << RelativeChange{UnitField::angle, Kind::add, -90}
            << shared_mission({.angle = {"270", "270", "270"}});
        QTest::newRow("X shifted together, kept on the map")
            << RelativeChange{UnitField::x_position, Kind::add, 5000}
            << shared_mission({.x = {"2550", "4950", "5550"}});
    }

    // A change the units cannot take is refused with the reason; nothing changes, no step.
    void a_relative_change_that_cannot_be_made_is_refused() {
        UnitEditorDriver editor(shared_mission());
        editor.show();
        editor.window.selected_units().select({easy1, easy3});
        const bool could_undo = editor.fixture->session.can_undo();
        MessageBoxAnswers answers(QMessageBox::Ok);
        answer_relative_change("Kills", "Scale by percent", "many");
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY2(answers.text().contains("not a number"), qPrintable(answers.text()));
        QCOMPARE(editor.fixture->table_bytes(), shared_mission());
        QCOMPARE(editor.fixture->session.can_undo(), could_undo);
    }
};

QTEST_MAIN(UnitEditorSharedFieldsTest)
#include "unit_editor_shared_fields_test.moc"
