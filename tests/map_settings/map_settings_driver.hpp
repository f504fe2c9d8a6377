#pragma once

#include "mission_fixture.hpp"
#include "window_controls.hpp"

#include "map_settings/map_settings_window.hpp"
#include "window_support/transient_note.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace kestrel::tests {

// The map settings editor driven through its controls: one of its own over a mission, shown (and
// so filled) unless asked not to be, or one that exists already, such as the program's own.
class MapSettingsDriver {
  public:
    enum class Show { now, later };

    // Over a loaded fixture mission of these bytes.
    explicit MapSettingsDriver(const QByteArray& mission_bytes, Show show = Show::now);
    // Over a mission open elsewhere.
    explicit MapSettingsDriver(EditingSession& session, Show show = Show::now);
    // The given editor, as it stands.
    explicit MapSettingsDriver(MapSettingsWindow& existing);
    ~MapSettingsDriver();
    MapSettingsDriver(const MapSettingsDriver&) = delete;
    MapSettingsDriver& operator=(const MapSettingsDriver&) = delete;

    [[nodiscard]] QFrame* frame() const;
    [[nodiscard]] QLabel* planet_type() const;
    [[nodiscard]] QLineEdit* line_of_sight() const;
    [[nodiscard]] QLineEdit* mapping() const;
    [[nodiscard]] QLineEdit* tidal_strength() const;
    [[nodiscard]] QLineEdit* sun_strength() const;
    [[nodiscard]] QLineEdit* min_wind_speed() const;
    [[nodiscard]] QLineEdit* max_wind_speed() const;
    [[nodiscard]] QLineEdit* gravity() const;
    [[nodiscard]] QCheckBox* win_game() const;
    [[nodiscard]] QCheckBox* lose_game() const;
    [[nodiscard]] QPushButton* save_changes_button() const;
    [[nodiscard]] QPushButton* edit_units_button() const;
    [[nodiscard]] QPushButton* show_changes_button() const;
    // The line that says briefly what just happened.
    [[nodiscard]] TransientNote* note() const;

    // The seven text fields, in the order of their lines (10, 11, 12, 13, 17, 18, 19).
    [[nodiscard]] std::vector<QLineEdit*> setting_fields() const;
    // Every control and label with its place in the layout, in twips.
    [[nodiscard]] std::vector<ExpectedPlace> expected_layout() const;

    void show_window();
    // Replaces a field's text by typing, as the user would after selecting it all; any character
    // may be typed.
    void retype(QLineEdit* field, const QString& keys) const;
    // Clicks the button or box with the mouse.
    void press(QAbstractButton* button) const;
    // Presses Save Changes.
    void save_changes() const;
    // Presses keys with the focus on the window itself, outside any field, where they reach the
    // window's commands.
    void press_on_window(const QKeySequence& keys) const;
    void undo() const;
    void redo() const;

    // The fixture mission of a driver made from mission bytes; null for the others.
    const std::unique_ptr<MissionFixture> fixture;

  private:
    std::unique_ptr<MapSettingsWindow> own_window_;

  public:
    MapSettingsWindow& window;
};

} // namespace kestrel::tests
