#include "caption_fit.hpp"
#include "file_size_limit.hpp"
#include "message_box_answers.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

// Shows unit 1 and saves a new unit type into the table, leaving the file behind.
void change_the_table(const UnitEditorDriver& editor) {
    editor.show_unit(QStringLiteral("1"));
    editor.retype(editor.unit_type(), QStringLiteral("NEWTYPE"));
    editor.press(editor.save_changes_button());
}

// The edits that the close question is about, made to unit 1.
void make_edit(const UnitEditorDriver& editor, const QString& edit) {
    if (edit == "none")
        return;
    if (edit == "table") {
        change_the_table(editor);
        return;
    }
    editor.show_unit(QStringLiteral("1"));
    if (edit == "typed") {
        editor.retype(editor.owner(), QStringLiteral("7"));
    } else if (edit == "typed back") {
        editor.retype(editor.owner(), QStringLiteral("7"));
        editor.retype(editor.owner(), QStringLiteral("2"));
    } else if (edit == "marker") {
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        editor.click_map({20, 10});
    } else {
        QSlider* health = editor.health_slider();
        health->setFocus();
        QTest::keyClick(health, Qt::Key_Right);
    }
}

} // namespace

class UnitEditorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void starts_hidden_then_opens_on_unit_1() {
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        QVERIFY(editor.fixture->loaded());
        const UnitEditorWindow& window = editor.window;

        QVERIFY(window.isHidden());
        QCOMPARE(window.objectName(), "unit_editor");
        QCOMPARE(window.windowTitle(), "The Kestrom Unit Editor by Quillamor");
        QVERIFY(!window.marker_carried());
        QCOMPARE(window.shown_header_line(), 0);
        for (const QLineEdit* field :
             {editor.unit_type(), editor.x_position(), editor.height(), editor.y_position(),
              editor.owner(), editor.kills(), editor.angle_value(), editor.health_value()})
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));

        editor.show();
        QCOMPARE(editor.unit_number()->text(), "1");
        QCOMPARE(window.shown_header_line(), standard::easy_unit1);
        QCOMPARE(editor.unit_type()->text(), "CORAK");
        QCOMPARE(editor.selected_unit(), "1");
        QVERIFY(editor.edit_map_settings_button()->isVisible());
        // Every field of the unit takes typing.
        for (const QLineEdit* field : {editor.x_position(), editor.y_position(),
                                       editor.angle_value(), editor.health_value()})
            QVERIFY2(field->isEnabled() && !field->isReadOnly(), qPrintable(field->objectName()));
        QVERIFY(!editor.auto_save()->isChecked());
        const QComboBox* difficulty = editor.difficulty();
        QVERIFY(difficulty->isEditable());
        QCOMPARE(difficulty->currentText(), "Easy");
        QCOMPARE(difficulty->count(), 3);
        QCOMPARE(difficulty->itemText(1), "Medium");
        QCOMPARE(difficulty->itemText(2), "Hard");
    }

    // Only the first show looks unit 1 up: coming back from the other editor keeps the unit.
    void showing_again_keeps_the_unit_shown() {
        UnitEditorDriver editor(mission);
        editor.show_unit(QStringLiteral("12"));
        editor.retype(editor.kills(), QStringLiteral("9"));
        editor.window.hide();
        editor.show();
        QCOMPARE(editor.unit_number()->text(), "12");
        QCOMPARE(editor.window.shown_header_line(), standard::easy_unit12);
        QCOMPARE(editor.kills()->text(), "9");
    }

    void window_and_controls_keep_their_twips_layout() {
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        // Where the marker stands until a unit is shown.
        QCOMPARE(editor.marker()->geometry(), QRect(88, 72, 9, 9));
        editor.show();
        // 14535 x 6840 twips of client area: the frame and, right of it, the list of units; the
        // problems below both.
        QCOMPARE(editor.window.size(), QSize(969, 456));
        QStringList wrong = misplaced(editor.expected_layout());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

        editor.window.resize(900, 700);
        wrong = misplaced(editor.expected_layout());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // In every font the editor may choose, on Windows as well.
    void every_caption_and_choice_fits_its_control() {
        UnitEditorDriver editor(mission);
        const QStringList cut_short = controls_cut_short(editor.window);
        QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
    }

    void sliders_have_their_ranges_and_steps_data() {
        QTest::addColumn<SliderOf>("slider_of");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("tick_interval");
        QTest::newRow("angle") << &UnitEditorDriver::angle_slider << 360 << 30;
        QTest::newRow("health") << &UnitEditorDriver::health_slider << 100 << 10;
    }

    void sliders_have_their_ranges_and_steps() {
        QFETCH(SliderOf, slider_of);
        QFETCH(int, maximum);
        QFETCH(int, tick_interval);
        // Before a unit fills it.
        UnitEditorDriver editor(mission, UnitEditorDriver::Start::hidden);
        const QSlider* slider = std::invoke(slider_of, editor);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->tickInterval(), tick_interval);
        QVERIFY(slider->tickPosition() != QSlider::NoTicks);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), 5);
        QCOMPARE(slider->value(), 0);
    }

    void focus_starts_on_auto_save_and_tabs_in_order() {
        UnitEditorDriver editor(mission);
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        const std::vector<QWidget*> order{editor.auto_save(),
                                          editor.save_to_file_button(),
                                          editor.difficulty(),
                                          editor.save_changes_button(),
                                          editor.kills(),
                                          editor.unit_number(),
                                          editor.health_value(),
                                          editor.y_position(),
                                          editor.owner(),
                                          editor.height(),
                                          editor.x_position(),
                                          editor.unit_type(),
                                          editor.edit_map_settings_button(),
                                          editor.placement_map(),
                                          editor.angle_slider(),
                                          editor.angle_value(),
                                          editor.health_slider(),
                                          editor.unit_list(),
                                          editor.show_changes_button(),
                                          editor.problem_list()};
        QCOMPARE(tab_order(editor.window, editor.auto_save()), order);

        // Every control takes the focus in turn, the map and the list among them, and the ring
        // closes.
        std::vector<QWidget*> visited{QApplication::focusWidget()};
        for (std::size_t step = 0; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(QApplication::focusWidget());
        }
        std::vector<QWidget*> expected = order;
        expected.push_back(editor.auto_save());
        QCOMPARE(visited, expected);
    }

    void the_other_editor_is_a_button_or_ctrl_e_away_data() {
        QTest::addColumn<bool>("by_key");
        QTest::newRow("Edit Map Settings") << false;
        QTest::newRow("Ctrl+E") << true;
    }

    void the_other_editor_is_a_button_or_ctrl_e_away() {
        QFETCH(bool, by_key);
        UnitEditorDriver editor(mission);
        QCOMPARE(caption_text(editor.edit_map_settings_button()->text()), "Edit Map Settings");
        QSignalSpy requested(&editor.window, &UnitEditorWindow::otherEditorRequested);
        if (by_key)
            QTest::keyClick(editor.unit_type(), Qt::Key_E, Qt::ControlModifier);
        else
            editor.press(editor.edit_map_settings_button());
        QVERIFY(editor.window.isHidden());
        QCOMPARE(requested.count(), 1);
    }

    void closing_asks_first_when_there_are_changes_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // A line the file holds afterwards; none when the file is as it was.
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no changes: no question")
            << "none" << QMessageBox::Cancel << false << true << QByteArray();
        QTest::newRow("table changed, save") << "table" << QMessageBox::Save << true << true
                                             << QByteArray("\t\t\ttype=NEWTYPE;\r\n");
        QTest::newRow("table changed, discard")
            << "table" << QMessageBox::Discard << true << true << QByteArray();
        QTest::newRow("table changed, cancel")
            << "table" << QMessageBox::Cancel << true << false << QByteArray();
        // The fields' edits count as unsaved; the question's Save puts them into the table first.
        QTest::newRow("typed, save")
            << "typed" << QMessageBox::Save << true << true << QByteArray("\t\t\towner=7;\r\n");
        QTest::newRow("typed, discard")
            << "typed" << QMessageBox::Discard << true << true << QByteArray();
        QTest::newRow("typed, cancel")
            << "typed" << QMessageBox::Cancel << true << false << QByteArray();
        QTest::newRow("marker moved, save")
            << "marker" << QMessageBox::Save << true << true << QByteArray("\t\t\tx=600;\r\n");
        QTest::newRow("slider moved, save")
            << "slider" << QMessageBox::Save << true << true << QByteArray("\t\t\thealth=89;\r\n");
        QTest::newRow("typed back as it was: no question")
            << "typed back" << QMessageBox::NoButton << false << true << QByteArray();
    }

    void closing_asks_first_when_there_are_changes() {
        QFETCH(QString, edit);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(QByteArray, written);
        UnitEditorDriver editor(mission);
        make_edit(editor, edit);
        // Typed edits count as unsaved as much as the table's.
        QCOMPARE(editor.fixture->session.has_unsaved_changes(),
                 edit != "none" && edit != "typed back");

        MessageBoxAnswers answers(answer);
        QCOMPARE(editor.window.close(), closed);

        QCOMPARE(answers.texts().size(), asked ? 1 : 0);
        QCOMPARE(editor.window.isVisible(), !closed);
        if (written.isEmpty())
            QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        else
            QVERIFY2(editor.fixture->bytes_on_disk().contains(written),
                     editor.fixture->bytes_on_disk().constData());
    }

    void a_failed_save_on_closing_keeps_the_window_open() {
        UnitEditorDriver editor(mission);
        change_the_table(editor);
        {
            const FileSizeLimit full_disk(8);
            MessageBoxAnswers answers(QMessageBox::Save);
            QVERIFY(!editor.window.close());
            QCOMPARE(answers.texts().size(), 2);
            QVERIFY2(answers.texts()[1].contains("Cc01.ota"), qPrintable(answers.texts()[1]));
        }
        QVERIFY(editor.window.isVisible());
        QCOMPARE(editor.fixture->bytes_on_disk(), mission);
        QVERIFY(editor.fixture->session.has_unsaved_changes());
    }
};

QTEST_MAIN(UnitEditorWindowTest)
#include "unit_editor_window_test.moc"
