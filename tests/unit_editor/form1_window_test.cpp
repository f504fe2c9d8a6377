/*
 * Checks the unit editor window as built: its start state, fixed twips layout, slider ranges and
 * steps, and tab order. It also checks the hidden map settings button and the questions asked on
 * closing. Closing asks only when the table or the fields hold changes not yet in the file. Save
 * writes first and keeps the window open if that write fails, Discard closes without writing, and
 * Cancel keeps the window. MessageBoxAnswers supplies these answers and records each box's text,
 * so tests can count the boxes shown.
 */
#include "caption_fit.hpp"
#include "form1_driver.hpp"
#include "message_box_answers.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

const QByteArray mission = crlf_lines(standard_mission_lines());

// Shows unit 1 and saves a new unit type into the table, leaving the file behind.
void change_the_table(const Form1Driver& editor) {
    editor.show_unit(QStringLiteral("1"));
    editor.retype("Text3", QStringLiteral("NEWTYPE"));
    QTest::mouseClick(editor.button("Savebutton"), Qt::LeftButton);
}

} // namespace

class Form1WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Built straight on the document, the window stays hidden and shows no unit until it is
    // driven.
    void starts_hidden_without_a_unit() {
        MissionFixture fixture(mission);
        QVERIFY(fixture.loaded());
        Form1 window(fixture.document);

        QVERIFY(window.isHidden());
        QCOMPARE(window.objectName(), "Form1");
        QCOMPARE(window.windowTitle(), "The Kestrom Unit Editor by Quillamor");
        QCOMPARE(window.placement_mode(), 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto text = [&](const char* name) {
            return window.findChild<QLineEdit*>(QLatin1String(name));
        };
        // The unit number starts at 1 while that unit's fields stay empty; the hidden Text10 still
        // holds its own name as its text.
        QCOMPARE(text("Text12")->text(), "1");
        QCOMPARE(text("Text10")->text(), "Text10");
        QVERIFY(text("Text10")->isHidden());
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("Command1"))->isHidden());
        for (const char* name :
             {"Text3", "Text5", "Text6", "Text8", "Text7", "Text2", "Text1", "Text9"})
            QVERIFY2(text(name)->text().isEmpty(), name);
        for (const char* name : {"Text5", "Text8", "Text1", "Text9"})
            QVERIFY2(!text(name)->isEnabled(), name);
        QVERIFY(!window.findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
        auto* difficulty = window.findChild<QComboBox*>(QStringLiteral("Difficulty"));
        QVERIFY(difficulty->isEditable());
        QCOMPARE(difficulty->currentText(), "Easy");
        QCOMPARE(difficulty->count(), 3);
        QCOMPARE(difficulty->itemText(1), "Medium");
        QCOMPARE(difficulty->itemText(2), "Hard");
    }

    void window_and_frame_keep_their_twips_layout() {
        Form1Driver editor(mission);
        // 8100 x 4560 twips of client area; the frame is 9255 wide and runs past the edge.
        QCOMPARE(editor.window.size(), QSize(540, 304));
        auto* frame = editor.window.findChild<QFrame*>(QStringLiteral("Frame1"));
        // At 15 twips per pixel, 8100 x 4560 twips give 540 x 304 pixels, and the frame's 9255
        // give 617, wider than the window.
        QCOMPARE(frame->geometry(), QRect(0, 0, 617, 297));
        QCOMPARE(editor.map()->geometry(), QRect(40, 80, 185, 161));
        QCOMPARE(editor.marker()->geometry(), QRect(88, 72, 9, 9));

        const QRect unit_type = editor.text("Text3")->geometry();
        // Controls keep fixed positions: resizing the window leaves the type field exactly where
        // it was.
        editor.window.resize(900, 700);
        QCOMPARE(editor.text("Text3")->geometry(), unit_type);
    }

    // In every font the editor may choose, on Windows as well.
    void every_caption_and_choice_fits_its_control() {
        Form1Driver editor(mission);
        // Names each control whose caption or choices are cut short; an empty list passes.
        const QStringList cut_short = controls_cut_short(editor.window);
        QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
    }

    void sliders_have_their_ranges_and_steps_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("tick_interval");
        QTest::newRow("angle") << "Slider1" << 360 << 30;
        QTest::newRow("health") << "Slider2" << 100 << 10;
    }

    void sliders_have_their_ranges_and_steps() {
        QFETCH(QString, name);
        QFETCH(int, maximum);
        QFETCH(int, tick_interval);
        Form1Driver editor(mission);
        const QSlider* slider = editor.slider(name.toLatin1().constData());
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->tickInterval(), tick_interval);
        QVERIFY(slider->tickPosition() != QSlider::NoTicks);
        QCOMPARE(slider->singleStep(), 1);
        // An arrow key moves 1 and a Page key moves 5, which the other tests' key presses rely on,
        // e.g. fifteen Page Up steps reach 75.
        QCOMPARE(slider->pageStep(), 5);
        QCOMPARE(slider->value(), 0);
    }

    void focus_starts_on_auto_save_and_tabs_in_order() {
        Form1Driver editor(mission);
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Twelve Tab presses visit all twelve focusable controls and return to Check1, so the
        // order wraps round.
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Check1", "Savefile", "Difficulty", "Savebutton", "Text2",
                                       "Text12", "Text7", "Text6", "Text3", "Picture1", "Slider1",
                                       "Slider2", "Check1"}));
    }

    void hidden_edit_map_settings_hides_the_window_and_asks_for_the_other_editor() {
        Form1Driver editor(mission);
        QSignalSpy requested(&editor.window, &Form1::editMapSettingsRequested);
        // Command1 is hidden, so it is clicked in code rather than with the mouse; the window
        // hides and emits editMapSettingsRequested once.
        editor.button("Command1")->click();
        QVERIFY(editor.window.isHidden());
        QCOMPARE(requested.count(), 1);
    }

    void closing_without_changes_asks_nothing() {
        Form1Driver editor(mission);
        MessageBoxAnswers answers(QMessageBox::Cancel);
        // close() returns true and no box was recorded, so nothing was asked.
        QVERIFY(editor.window.close());
        QVERIFY(answers.texts().isEmpty());
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
    }

    void closing_with_changes_asks_first_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        // Each answer with whether the window closes and whether NEWTYPE reaches the file.
        QTest::newRow("save") << QMessageBox::Save << true << true;
        QTest::newRow("discard") << QMessageBox::Discard << true << false;
        QTest::newRow("cancel") << QMessageBox::Cancel << false << false;
    }

    void closing_with_changes_asks_first() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        Form1Driver editor(mission);
        change_the_table(editor);

        MessageBoxAnswers answers(answer);
        // close() reports whether the window closed, which must match the answer given.
        QCOMPARE(editor.window.close(), closed);

        QCOMPARE(answers.texts().size(), 1);
        QCOMPARE(editor.window.isVisible(), !closed);
        QCOMPARE(editor.fixture.bytes_on_disk().contains("type=NEWTYPE;"), written);
        if (!written)
            QCOMPARE(editor.fixture.bytes_on_disk(), mission);
    }

    void closing_with_edits_only_in_the_fields_asks_first_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("typed, save")
            << "typed" << QMessageBox::Save << true << QByteArray("\t\t\towner=7;\r\n");
        QTest::newRow("typed, discard") << "typed" << QMessageBox::Discard << true << QByteArray();
        QTest::newRow("typed, cancel") << "typed" << QMessageBox::Cancel << false << QByteArray();
        QTest::newRow("marker moved, save")
            << "marker" << QMessageBox::Save << true << QByteArray("\t\t\tx=600;\r\n");
        // Worked case: unit 1's health 87.5 shows as 88 on the slider, and one Right step makes it
        // 89.
        QTest::newRow("slider moved, save")
            << "slider" << QMessageBox::Save << true << QByteArray("\t\t\thealth=89;\r\n");
        // Retyping owner 2 after 7 matches the table again, so no box appears; NoButton stands for
        // no answer expected.
        QTest::newRow("typed back as it was: no question")
            << "typed back" << QMessageBox::NoButton << true << QByteArray();
    }

    // The fields' edits count as unsaved; the prompt's Save puts them into the table first.
    void closing_with_edits_only_in_the_fields_asks_first() {
        QFETCH(QString, edit);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, written);
        Form1Driver editor(mission);
        editor.show_unit(QStringLiteral("1"));
        if (edit == "typed") {
            editor.retype("Text7", QStringLiteral("7"));
        } else if (edit == "typed back") {
            editor.retype("Text7", QStringLiteral("7"));
            editor.retype("Text7", QStringLiteral("2"));
        } else if (edit == "marker") {
            editor.click_map();
            editor.move_pointer_to_twips(300, 150);
            editor.click_map({20, 10});
        } else {
            QSlider* health = editor.slider("Slider2");
            health->setFocus();
            QTest::keyClick(health, Qt::Key_Right);
        }
        // Every edit here stays in the fields and the table has no unsaved change, so any prompt
        // comes from the fields alone.
        QVERIFY(!editor.fixture.document.has_unsaved_changes());

        MessageBoxAnswers answers(answer);
        QCOMPARE(editor.window.close(), closed);
        // A box is answered in every case except the one where nothing was asked.
        QCOMPARE(answers.answered(), answer != QMessageBox::NoButton);
        if (written.isEmpty())
            QCOMPARE(editor.fixture.bytes_on_disk(), mission);
        else
            QVERIFY2(editor.fixture.bytes_on_disk().contains(written),
                     editor.fixture.bytes_on_disk().constData());
    }

    void a_failed_save_on_closing_keeps_the_window_open() {
        Form1Driver editor(mission);
        change_the_table(editor);
        {
            // Save is chosen, but the write fails while this limit lives.
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Save);
            QVERIFY(!editor.window.close());
            // Two boxes appear: the close prompt, then the error naming the file.
            QCOMPARE(answers.texts().size(), 2);
            QVERIFY2(answers.texts()[1].contains("Cc01.ota"), qPrintable(answers.texts()[1]));
        }
        QVERIFY(editor.window.isVisible());
        QCOMPARE(editor.fixture.bytes_on_disk(), mission);
        // Window, file and unsaved table all stay as they were before the failed close.
        QVERIFY(editor.fixture.document.has_unsaved_changes());
    }
};

QTEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
