/*
 * Tests the Show Changes dialog: opened by Ctrl+Shift+D or its button, it lists every edit by unit
 * and field, and a click on a row shows that unit in the window. It also checks that the close
 * question and the save question over a changed file can open the same list and then ask again,
 * and that a mission file deleted from disk is reported. Modal windows are handled by ModalSteps
 * lambdas. Each lambda returns false when the modal is not the kind it expects, and otherwise acts
 * on it and returns true. Edits are made either straight on the session's table or by typing in
 * the fields.
 */
#include "modal_steps.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/changes_dialog.hpp"
#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// The standard unit mission with CRLF line ends. It is loaded into every test and is also what the
// disk must still hold when nothing was saved.
const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

// Row texts in list order, so a QCOMPARE checks both the wording and the order of the changes.
QStringList rows_of(const ChangesList& list) {
    QStringList rows;
    for (int row = 0; row < list.count(); ++row)
        rows << list.item(row)->text();
    return rows;
}

// Clicks the first row whose text contains the given text, and records a failure naming that text
// when no row holds it.
void click_row(ChangesList& list, const QString& holding) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().contains(holding)) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualItemRect(list.item(row)).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row holds %1").arg(holding)));
}

// An edit made through the session rather than the fields. It sets line medium_unit1 + 8 of the
// table, which is Medium unit 1's health line, from the sample's 50 to 40, and this shows up as
// "Health 50 → 40".
void set_medium_health_to_40(MissionFixture& fixture) {
    fixture.session.change([](MissionDocument& table) {
        table.set_line(standard::medium_unit1 + 8, "\t\t\thealth=40;");
    });
}

} // namespace

class UnitEditorChangesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Runs the test twice: once through the shortcut and once through the button.
    void show_changes_lists_every_edit_and_shows_a_unit_data() {
        QTest::addColumn<bool>("by_button");
        QTest::newRow("Ctrl+Shift+D") << false;
        QTest::newRow("Show Changes") << true;
    }

    // Ctrl+Shift+D or the button lists the table's changes and the edits still in the fields,
    // each by unit and field; a unit's row shows that unit.
    void show_changes_lists_every_edit_and_shows_a_unit() {
        QFETCH(bool, by_button);
        UnitEditorDriver editor(mission);
        // Unit 12, past the lines of the map settings.
        editor.show_unit(QStringLiteral("12"));
        // This edit goes straight to the table, while the owner retyped below stays in the field
        // unsaved. The list must hold both.
        set_medium_health_to_40(*editor.fixture);
        editor.retype(editor.owner(), QStringLiteral("2"));
        QStringList rows;
        // Reads the rows first, then clicks the Medium unit 1 row. The window should then leave
        // unit 12 and show that unit.
        ModalSteps steps({[&rows](QWidget& modal) {
            auto* dialog = qobject_cast<ChangesDialog*>(&modal);
            if (!dialog)
                return false;
            rows = rows_of(dialog->changes());
            click_row(dialog->changes(), QStringLiteral("Medium unit 1"));
            return true;
        }});
        if (by_button)
            editor.press(editor.show_changes_button());
        else
            editor.press_on_window(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));

        QVERIFY(steps.done());
        // Checks the count apart so that, on failure, the message shows every row joined by '|'.
        QVERIFY2(rows.size() == 2, qPrintable(rows.join(QLatin1Char('|'))));
        QCOMPARE(rows, (QStringList{QStringLiteral("Easy unit 12: Owner 1 → 2"),
                                    QStringLiteral("Medium unit 1: Health 50 → 40")}));
        QCOMPARE(editor.window.shown_header_line(), standard::medium_unit1);
        // Showing the changes writes nothing.
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
    }

    // The close question and the question at a save over a changed file show the changes
    // against the file as it is now, then ask again.
    void the_questions_show_the_changes_and_ask_again_data() {
        // Closing compares with the unchanged file. Saving after another program wrote the file
        // compares with that program's version. Its kills 9 then appears as a change back to 0.
        QTest::addColumn<bool>("changed_on_disk");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("closing") << false
                                 << QStringList{QStringLiteral("Medium unit 1: Health 50 → 40")};
        QTest::newRow("saving over another program's change")
            << true
            << QStringList{QStringLiteral("Easy unit 0: Kills 9 → 0"),
                           QStringLiteral("Medium unit 1: Health 50 → 40")};
    }
    void the_questions_show_the_changes_and_ask_again() {
        QFETCH(bool, changed_on_disk);
        QFETCH(QStringList, expected);
        UnitEditorDriver editor(mission);
        set_medium_health_to_40(*editor.fixture);
        if (changed_on_disk) {
            QByteArray others = mission;
            // QByteArray::replace turns every "kills=0;" in the copy into "kills=9;" before it is
            // written as the other program's file.
            others.replace("kills=0;", "kills=9;");
            editor.fixture->prefix.put_mission("Cc01.ota", others.toStdString());
        }
        QStringList rows;
        const auto show_changes = [](QWidget& modal) {
            QAbstractButton* button = button_captioned(modal, QStringLiteral("Show Changes"));
            if (!qobject_cast<QMessageBox*>(&modal) || !button)
                return false;
            button->click();
            return true;
        };
        const auto read_rows = [&rows](QWidget& modal) {
            auto* dialog = qobject_cast<ChangesDialog*>(&modal);
            if (!dialog)
                return false;
            rows = rows_of(dialog->changes());
            dialog->reject();
            return true;
        };
        const auto cancel = [](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (!box)
                return false;
            box->button(QMessageBox::Cancel)->click();
            return true;
        };
        // Order of the modals: the question box, where Show Changes is clicked; then the changes
        // dialog, whose rows are read before it is rejected; then the question again, which is
        // cancelled.
        ModalSteps steps({show_changes, read_rows, cancel});
        // Both calls must report that nothing was done, because the question ended with Cancel.
        const bool done =
            changed_on_disk ? editor.fixture->session.save(&editor.window) : editor.window.close();

        QVERIFY(!done);
        QVERIFY(steps.done());
        QCOMPARE(rows, expected);
        // The cancelled question keeps the edit.
        QVERIFY(editor.fixture->session.has_unsaved_changes());
    }

    void a_file_gone_from_disk_is_said() {
        UnitEditorDriver editor(mission);
        // With the file gone, the dialog must still list the edits and must say in its summary
        // that the file is missing.
        QVERIFY(std::filesystem::remove(editor.fixture->session.file()));
        ChangesDialog dialog(editor.fixture->session);
        QVERIFY2(dialog.summary().contains(QStringLiteral("no longer on disk")),
                 qPrintable(dialog.summary()));
        QVERIFY(dialog.changes().count() > 0);
    }
};

QTEST_MAIN(UnitEditorChangesTest)
#include "unit_editor_changes_test.moc"
