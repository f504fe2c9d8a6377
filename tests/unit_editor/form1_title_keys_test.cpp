/*
 * Checks the window title's modified mark and the editor's keyboard shortcuts. The title carries
 * Qt's [*] placeholder, so the mark follows whether the table holds changes not yet in the file.
 * Typing in the fields alone never sets it. Return in a field acts as Save Changes, and Ctrl+S
 * writes the file without the fields not yet saved. Ctrl+W and Ctrl+Q close through the save
 * prompt, which MessageBoxAnswers answers.
 */
#include "form1_driver.hpp"
#include "message_box_answers.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

const QByteArray mission = crlf_lines(standard_mission_lines());
// Qt shows the modified mark in place of [*]; the rest of the title stays fixed, as checked again
// after an auto save.
const QString title = QStringLiteral("The Kestrom Unit Editor by Quillamor \u2014 Cc01.ota[*]");

// Reads unit 1's owner line, seven lines on from standard::easy_unit1, straight from the table.
QString owner_line(const Form1Driver& editor) {
    return QString::fromStdString(
        std::string(editor.fixture.document.line(standard::easy_unit1 + 7)));
}

// Unit 1 shown and its owner typed, not yet saved into the table.
void type_owner(const Form1Driver& editor, const QString& owner) {
    editor.show_unit(QStringLiteral("1"));
    editor.retype("Text7", owner);
}

void press_keys(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

class Form1TitleKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void the_title_names_the_file_and_marks_changes_not_in_it() {
        Form1Driver editor(mission);
        QCOMPARE(editor.window.windowTitle(), title);
        QVERIFY(!editor.window.isWindowModified());

        // Typing alone leaves the table, and so the file, as they were.
        type_owner(editor, QStringLiteral("7"));
        QVERIFY(!editor.window.isWindowModified());
        QTest::mouseClick(editor.button("Savebutton"), Qt::LeftButton);
        // Save Changes puts the owner into the table, which now differs from the file, so the mark
        // appears.
        QVERIFY(editor.window.isWindowModified());

        QTest::mouseClick(editor.button("Savefile"), Qt::LeftButton);
        // Writing the file brings table and disk together again and clears the mark.
        QVERIFY(!editor.window.isWindowModified());
        QVERIFY(editor.fixture.bytes_on_disk().contains("owner=7;"));

        // Auto save on a change of unit puts the edit into the table too.
        editor.auto_save()->setChecked(true);
        editor.retype("Text7", QStringLiteral("8"));
        editor.type_unit_number(QStringLiteral("2"));
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.window.windowTitle(), title);
    }

    void a_failed_save_keeps_the_mark() {
        Form1Driver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        QTest::mouseClick(editor.button("Savebutton"), Qt::LeftButton);
        {
            // The write fails while this limit lives, so after the single error box the mark must
            // stay and the file must keep its bytes.
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Ok);
            press_keys(&editor.window, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(answers.texts().size(), 1);
        }
        QVERIFY(editor.window.isWindowModified());
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
    }

    void return_in_a_field_saves_the_changes_data() {
        QTest::addColumn<QString>("field");
        // Each field that accepts Return, plus the difficulty box, whose line edit is reached
        // through the combo box rather than by name.
        for (const char* field : {"Text12", "Text3", "Text6", "Text7", "Text2"})
            QTest::newRow(field) << field;
        QTest::newRow("difficulty") << "Difficulty";
    }

    void return_in_a_field_saves_the_changes() {
        QFETCH(QString, field);
        Form1Driver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        QWidget* widget = field == QLatin1String("Difficulty") ? editor.difficulty()->lineEdit()
                                                               : editor.text(qPrintable(field));

        press_keys(widget, Qt::Key_Return);

        // Return saved the typed owner into the table only; the file stays as it was loaded.
        QCOMPARE(owner_line(editor), "\t\t\towner=7;");
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
        QVERIFY(editor.window.isWindowModified());
    }

    void ctrl_s_writes_the_file_without_the_fields_not_saved() {
        Form1Driver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        press_keys(editor.text("Text7"), Qt::Key_Return);
        // Typed after Return, so this type exists only in the field when Ctrl+S is pressed.
        editor.retype("Text3", QStringLiteral("UNSAVED"));

        press_keys(editor.text("Text3"), Qt::Key_S, Qt::ControlModifier);

        QVERIFY(editor.fixture.bytes_on_disk().contains("owner=7;"));
        // Ctrl+S writes the table, not the fields, so UNSAVED never reaches the disk.
        QVERIFY(!editor.fixture.bytes_on_disk().contains("UNSAVED"));
        QVERIFY(!editor.window.isWindowModified());
    }

    void ctrl_w_and_ctrl_q_close_through_the_prompt_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Ctrl+W") << Qt::Key_W;
        QTest::newRow("Ctrl+Q") << Qt::Key_Q;
    }

    void ctrl_w_and_ctrl_q_close_through_the_prompt() {
        QFETCH(Qt::Key, key);
        Form1Driver editor(mission);
        type_owner(editor, QStringLiteral("7"));
        press_keys(editor.text("Text7"), Qt::Key_Return);
        {
            // Cancel leaves the window open; the only box shown is the close prompt.
            MessageBoxAnswers answers(QMessageBox::Cancel);
            press_keys(editor.text("Text7"), key, Qt::ControlModifier);
            QCOMPARE(answers.texts().size(), 1);
            // The question names the file on disk, not the game's path.
            const QString file = QDir::toNativeSeparators(editor.fixture.file());
            QVERIFY2(answers.text().contains(file), qPrintable(answers.text()));
        }
        QVERIFY(editor.window.isVisible());

        // The offscreen platform does not give the focus back when the box closes.
        QApplication::setActiveWindow(&editor.window);
        // Discard closes the window without writing, so the file keeps the loaded bytes.
        MessageBoxAnswers answers(QMessageBox::Discard);
        press_keys(editor.text("Text7"), key, Qt::ControlModifier);
        QVERIFY(editor.window.isHidden());
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
    }
};

QTEST_MAIN(Form1TitleKeysTest)
#include "form1_title_keys_test.moc"
