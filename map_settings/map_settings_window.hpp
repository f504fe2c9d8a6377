#pragma once

#include "window_logic/map_settings_fields.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/editor_window.hpp"
#include "window_support/field_rows.hpp"

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace kestrel {

// The map settings editor: the planet type, seven free-text settings and the two end-of-game
// conditions of the mission, saved straight to the file.
class MapSettingsWindow : public EditorWindow {
    Q_OBJECT

  public:
    explicit MapSettingsWindow(EditingSession& session, QWidget* parent = nullptr);

    [[nodiscard]] Editor editor() const override { return Editor::map_settings; }
    [[nodiscard]] bool has_pending_edits() const override;
    [[nodiscard]] PendingEdits pending_edits() const override;

    // Shows the window with the focus in the setting of the given line, as a problem of it asks.
    void show_setting(int line);

  protected:
    // The fields are filled from the table the first time the window is shown.
    void showEvent(QShowEvent* event) override;
    void follow(const MissionChange& change) override;

  private:
    void build_controls();
    void place_controls();
    void connect_controls();

    void fill();
    // True when the file was written.
    bool save_changes();
    void explain_fields();
    void refresh_from_table();
    void show_settings(const MapSettings& settings);

    // The fields of setting_field_lines and the boxes of end_condition_lines, in their order.
    [[nodiscard]] std::array<QLineEdit*, setting_field_lines.size()> setting_fields() const;
    [[nodiscard]] std::array<QCheckBox*, end_condition_lines.size()> end_condition_boxes() const;
    [[nodiscard]] MapSettings settings_shown() const;

    // The free-text settings' fields, in the order of setting_field_lines.
    std::unique_ptr<FieldRows> fields_;
    bool filled_ = false;
    // While the program itself shows the conditions: no typed edit.
    bool showing_ = false;
    // What the controls held when filled or last saved: anything else is an edit.
    MapSettings saved_settings_;

    QFrame* frame_ = nullptr;
    QLabel* planet_type_ = nullptr;
    QLineEdit* line_of_sight_ = nullptr;
    QLineEdit* mapping_ = nullptr;
    QLineEdit* tidal_strength_ = nullptr;
    QLineEdit* sun_strength_ = nullptr;
    QLineEdit* min_wind_speed_ = nullptr;
    QLineEdit* max_wind_speed_ = nullptr;
    QLineEdit* gravity_ = nullptr;
    QCheckBox* win_game_ = nullptr;
    QCheckBox* lose_game_ = nullptr;
    QPushButton* save_changes_button_ = nullptr;
    QPushButton* edit_units_button_ = nullptr;
    QPushButton* show_changes_button_ = nullptr;
};

} // namespace kestrel
