#include "map_settings_driver.hpp"

#include "user_input.hpp"

#include <QApplication>
#include <QTest>

namespace kestrel::tests {

MapSettingsDriver::MapSettingsDriver(const QByteArray& mission_bytes, Show show)
    : fixture(std::make_unique<MissionFixture>(mission_bytes)),
      own_window_(std::make_unique<MapSettingsWindow>(fixture->session)), window(*own_window_) {
    if (show == Show::now)
        show_window();
}

MapSettingsDriver::MapSettingsDriver(EditingSession& session, Show show)
    : own_window_(std::make_unique<MapSettingsWindow>(session)), window(*own_window_) {
    if (show == Show::now)
        show_window();
}

MapSettingsDriver::MapSettingsDriver(MapSettingsWindow& existing) : window(existing) {}

MapSettingsDriver::~MapSettingsDriver() = default;

void MapSettingsDriver::show_window() {
    window.show();
    QApplication::setActiveWindow(&window);
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
}

QFrame* MapSettingsDriver::frame() const {
    return control<QFrame>(window, "frame");
}
QLabel* MapSettingsDriver::planet_type() const {
    return control<QLabel>(window, "planet_type");
}
QLineEdit* MapSettingsDriver::line_of_sight() const {
    return control<QLineEdit>(window, "line_of_sight");
}
QLineEdit* MapSettingsDriver::mapping() const {
    return control<QLineEdit>(window, "mapping");
}
QLineEdit* MapSettingsDriver::tidal_strength() const {
    return control<QLineEdit>(window, "tidal_strength");
}
QLineEdit* MapSettingsDriver::sun_strength() const {
    return control<QLineEdit>(window, "sun_strength");
}
QLineEdit* MapSettingsDriver::min_wind_speed() const {
    return control<QLineEdit>(window, "min_wind_speed");
}
QLineEdit* MapSettingsDriver::max_wind_speed() const {
    return control<QLineEdit>(window, "max_wind_speed");
}
QLineEdit* MapSettingsDriver::gravity() const {
    return control<QLineEdit>(window, "gravity");
}
QCheckBox* MapSettingsDriver::win_game() const {
    return control<QCheckBox>(window, "win_game");
}
QCheckBox* MapSettingsDriver::lose_game() const {
    return control<QCheckBox>(window, "lose_game");
}
QPushButton* MapSettingsDriver::save_changes_button() const {
    return control<QPushButton>(window, "save_changes_button");
}
QPushButton* MapSettingsDriver::edit_units_button() const {
    return control<QPushButton>(window, "edit_units_button");
}
QPushButton* MapSettingsDriver::show_changes_button() const {
    return control<QPushButton>(window, "show_changes_button");
}
TransientNote* MapSettingsDriver::note() const {
    return control<TransientNote>(window, "note");
}

std::vector<QLineEdit*> MapSettingsDriver::setting_fields() const {
    return {line_of_sight(),  mapping(),        tidal_strength(), sun_strength(),
            min_wind_speed(), max_wind_speed(), gravity()};
}

std::vector<ExpectedPlace> MapSettingsDriver::expected_layout() const {
    const auto caption = [this](const char* text) {
        return label(window, QString::fromLatin1(text));
    };
    return {
        {frame(), {0, 0, 3615, 5055}},
        {caption("Planet Type:"), {240, 360, 975, 255}},
        {planet_type(), {2040, 360, 1215, 255}},
        {caption("Line Of Sight Settings:"), {240, 720, 1695, 255}},
        {line_of_sight(), {2040, 720, 1215, 285}},
        {caption("Mapping Settings:"), {240, 1080, 1335, 255}},
        {mapping(), {2040, 1050, 1215, 285}},
        {caption("Tidal Strength:"), {240, 1440, 1095, 255}},
        {tidal_strength(), {2040, 1440, 1215, 285}},
        {caption("Sun Strength:"), {240, 1800, 1095, 255}},
        {sun_strength(), {2040, 1800, 1215, 285}},
        {caption("Min. Wind Speed:"), {240, 2160, 1455, 255}},
        {min_wind_speed(), {2040, 2160, 1215, 285}},
        {caption("Max. Wind Speed:"), {240, 2520, 1455, 255}},
        {max_wind_speed(), {2040, 2520, 1215, 285}},
        {caption("Gravity:"), {240, 2880, 735, 255}},
        {gravity(), {2040, 2880, 1215, 285}},
        {caption("All Enemies Destroyed:"), {240, 3240, 1695, 255}},
        {win_game(), {2040, 3240, 1215, 255}},
        {caption("Commander Destroyed:"), {240, 3600, 1695, 255}},
        {lose_game(), {2040, 3600, 1215, 255}},
        {save_changes_button(), {1200, 4080, 1215, 375}},
        {edit_units_button(), {1200, 4440, 1215, 375}},
        {show_changes_button(), {1200, 5100, 1215, 375}},
        {note(), {120, 4830, 3375, 210}},
    };
}

void MapSettingsDriver::retype(QLineEdit* field, const QString& keys) const {
    tests::retype(field, keys);
}

void MapSettingsDriver::press(QAbstractButton* button) const {
    tests::press(button);
}

void MapSettingsDriver::save_changes() const {
    press(save_changes_button());
}

void MapSettingsDriver::press_on_window(const QKeySequence& keys) const {
    tests::press_on_window(window, keys);
}

void MapSettingsDriver::undo() const {
    press_on_window(QKeySequence::Undo);
}

void MapSettingsDriver::redo() const {
    press_on_window(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

} // namespace kestrel::tests
