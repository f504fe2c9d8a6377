/*
 * Checks the map settings window's layout, its start-up state, its tab order and how it fills from
 * a mission. Show::later builds the window without showing it, so those tests see the state before
 * the first show, when no mission values have been loaded. Tests built over an OtherCaseMission
 * session check that the fields are filled once at the first show. After that, the fields the user
 * did not edit follow later session changes, while typed text stays.
 */
#include "map_settings_driver.hpp"
#include "other_case_mission.hpp"

#include "caption_fit.hpp"

#include "window_support/editor_font.hpp"
#include "window_support/twips.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;
using Show = MapSettingsDriver::Show;

namespace {

// The sample mission joined with CR LF, passed straight to the driver as bytes.
const QByteArray sample = crlf_lines(qt_lines(map_settings_lines()));

} // namespace

class MapSettingsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }
    void every_caption_fits_its_control();
    void starts_with_the_controls_in_place();
    void tab_order_runs_top_to_bottom();
    void fills_from_the_mission_once_then_follows_the_table();
    void short_mission_keeps_initial_planet_and_empty_fields();
    void edit_units_hides_the_window();
};

// Every font the editor may choose, on Windows as well, must leave every caption whole inside
// its given rectangle.
void MapSettingsWindowTest::every_caption_fits_its_control() {
    MapSettingsDriver editor(sample, Show::later);
    // Lists each control whose caption does not fit its rectangle; an empty list means that all
    // fit.
    const QStringList cut_short = controls_cut_short(editor.window);
    QVERIFY2(cut_short.isEmpty(), qPrintable(cut_short.join(QStringLiteral("; "))));
}

// Before the first show the fields hold the system's own first texts.
void MapSettingsWindowTest::starts_with_the_controls_in_place() {
    MapSettingsDriver editor(sample, Show::later);
    QCOMPARE(editor.window.windowTitle(),
             QStringLiteral("The Kestrom Level Settings Editor by Quillamor"));
    // Size and position are given in twips and converted with pixels_from_twips: 3630 by 5535 in
    // size, placed at 5865, 2070.
    QCOMPARE(editor.window.size(), QSize(pixels_from_twips(3630), pixels_from_twips(5535)));
    QCOMPARE(editor.window.pos(), QPoint(pixels_from_twips(5865), pixels_from_twips(2070)));

    const QStringList wrong = misplaced(editor.expected_layout());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    const std::pair<QWidget*, const char*> texts[] = {
        {editor.planet_type(), "exam"},
        {editor.line_of_sight(), "Text1"},
        {editor.mapping(), "Text2"},
        {editor.tidal_strength(), "Text3"},
        {editor.sun_strength(), "Text4"},
        {editor.min_wind_speed(), "Text5"},
        {editor.max_wind_speed(), "Text6"},
        {editor.gravity(), "Text7"},
        {editor.win_game(), "Win Game"},
        {editor.lose_game(), "Lose Game"},
        {editor.save_changes_button(), "Save Changes"},
        {editor.edit_units_button(), "Edit units"},
    };
    for (const auto& [control, text] : texts)
        QCOMPARE(caption_text(control->property("text").toString()), QString::fromLatin1(text));
    // Line of sight gets the focus first, matching the start of the tab order.
    QCOMPARE(editor.window.focusWidget(), editor.line_of_sight());
}

void MapSettingsWindowTest::tab_order_runs_top_to_bottom() {
    MapSettingsDriver editor(sample, Show::later);
    // The Show changes button comes last in the tab order, after Edit units.
    QCOMPARE(object_names(tab_order(editor.window)),
             object_names({editor.line_of_sight(), editor.mapping(), editor.tidal_strength(),
                           editor.sun_strength(), editor.min_wind_speed(), editor.max_wind_speed(),
                           editor.gravity(), editor.win_game(), editor.lose_game(),
                           editor.save_changes_button(), editor.edit_units_button(),
                           editor.show_changes_button()}));
}

void MapSettingsWindowTest::fills_from_the_mission_once_then_follows_the_table() {
    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    // The focus check needs the window to be active, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    QCOMPARE(QApplication::focusWidget(), editor.line_of_sight());

    QCOMPARE(editor.planet_type()->text(), QStringLiteral("Green Planet"));
    const std::pair<QLineEdit*, const char*> fields[] = {
        {editor.line_of_sight(), "0"},     {editor.mapping(), "1"},
        {editor.tidal_strength(), "20"},   {editor.sun_strength(), "30"},
        {editor.min_wind_speed(), "1000"}, {editor.max_wind_speed(), "3000"},
        {editor.gravity(), "112"}};
    for (const auto& [field, value] : fields) {
        QCOMPARE(field->text(), QString::fromLatin1(value));
        // A cursor at 0 shows a long value from its start rather than its end.
        QCOMPARE(field->cursorPosition(), 0); // a long value shows from its start
    }
    QCOMPARE(editor.win_game()->checkState(), Qt::Checked);
    QCOMPARE(editor.lose_game()->checkState(), Qt::Unchecked);

    // Filled once; after that the fields the user did not edit follow the table, hidden or not,
    // and typed edits stay.
    editor.retype(editor.mapping(), QStringLiteral("7"));
    // The session changes while the window is hidden, so fields must follow it even when they are
    // not visible.
    editor.window.hide();
    mission.session.change([](MissionDocument& document) {
        document.set_line(19, "\tgravity=5;");
        document.set_line(11, "\tmapping=3;");
    });
    editor.window.show();
    // Gravity was not edited, so it follows the session to 5; mapping keeps the typed 7 instead of
    // the session's 3.
    QCOMPARE(editor.gravity()->text(), QStringLiteral("5"));
    QCOMPARE(editor.mapping()->text(), QStringLiteral("7"));
    QCOMPARE(editor.tidal_strength()->text(), QStringLiteral("20"));
}

void MapSettingsWindowTest::short_mission_keeps_initial_planet_and_empty_fields() {
    // None of these four lines is a setting line, so no field can be filled from them.
    OtherCaseMission mission("one\r\ntwo=2;\r\nthree\rfour");
    MapSettingsDriver editor(mission.session);

    // With no planet line, the planet label keeps its initial "exam" text.
    QCOMPARE(editor.planet_type()->text(), QStringLiteral("exam"));
    for (QLineEdit* field : editor.setting_fields())
        QVERIFY(field->text().isEmpty());
    QCOMPARE(editor.win_game()->checkState(), Qt::Unchecked);
    QCOMPARE(editor.lose_game()->checkState(), Qt::Unchecked);

    editor.retype(editor.gravity(), QStringLiteral("90"));
    editor.win_game()->setChecked(true);
    editor.save_changes();
    // With no lines for gravity or Win Game, saving writes the file back byte for byte.
    QCOMPARE(mission.on_disk(), QByteArray("one\r\ntwo=2;\r\nthree\rfour"));
    mission.verify_neighbours_untouched();
}

void MapSettingsWindowTest::edit_units_hides_the_window() {
    OtherCaseMission mission;
    // Built hidden and then shown through the driver, so the spy is connected before the first
    // show.
    MapSettingsDriver editor(mission.session, Show::later);
    QSignalSpy edit_units(&editor.window, &MapSettingsWindow::otherEditorRequested);
    editor.show_window();
    editor.retype(editor.gravity(), QStringLiteral("90"));
    editor.press(editor.edit_units_button());
    QVERIFY(editor.window.isHidden());
    QCOMPARE(edit_units.count(), 1);
    // The typed value stays in the field, and nothing is written when the window hands over to the
    // unit editor.
    QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
    QCOMPARE(mission.on_disk(), mission.original);
}

QTEST_MAIN(MapSettingsWindowTest)
#include "map_settings_window_test.moc"
