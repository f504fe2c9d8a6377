#pragma once

#include "unit_editor/marker_carrying.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/editor_window.hpp"

#include <QPoint>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSlider;

namespace kestrel {

class MapMarker;
class PlacementMap;
class UnitFieldControls;

// The unit editor: shows one unit of the mission at a time, chosen by difficulty and number,
// lets the user change its values and drag its marker on a small map, and saves it back.
class UnitEditorWindow : public EditorWindow {
    Q_OBJECT

  public:
    // Starts hidden, without a unit shown and with the marker not carried.
    explicit UnitEditorWindow(EditingSession& session, QWidget* parent = nullptr);
    ~UnitEditorWindow() override;

    // The header line of the unit shown; 0 while no unit is shown.
    [[nodiscard]] int shown_base_line() const { return base_line_; }
    // True while the marker is picked up and follows the pointer over the map.
    [[nodiscard]] bool marker_carried() const;

  signals:
    void editMapSettingsRequested();
    // The fields now show the unit whose header is at base_line.
    void unitShown(int base_line);

  protected:
    // The other units as the mission stands when the window comes up.
    void showEvent(QShowEvent* event) override;
    [[nodiscard]] bool fields_edited() const override;
    bool save_all() override;

  private:
    void build_controls();
    void place_controls();
    void set_tab_order();
    void connect_controls();
    void add_shortcuts();

    void show_unit(int base_line);

    void unit_number_changed();
    void save_changes();
    void save_to_file();
    void pointer_moved(QPoint twips);
    void owner_changed();
    void marker_from_unit();
    void place_marker(double left_twips, double top_twips);
    [[nodiscard]] MarkerPlace marker_place() const;
    void put_marker_at(const MarkerPlace& place);
    void refresh_other_units();

    int base_line_ = 0;
    // What the fields held when the unit was filled or last saved: anything else is an edit.
    UnitFields filled_;
    std::unique_ptr<MarkerCarrying> carrying_;
    std::unique_ptr<UnitFieldControls> fields_;

    QFrame* frame_ = nullptr;
    QLineEdit* unit_number_ = nullptr;
    QComboBox* difficulty_ = nullptr;
    QLineEdit* unit_type_ = nullptr;
    QLineEdit* x_position_ = nullptr;
    QLineEdit* y_position_ = nullptr;
    QLineEdit* height_ = nullptr;
    QSlider* angle_slider_ = nullptr;
    QLineEdit* angle_value_ = nullptr;
    QLineEdit* owner_ = nullptr;
    QLineEdit* kills_ = nullptr;
    QSlider* health_slider_ = nullptr;
    QLineEdit* health_value_ = nullptr;
    PlacementMap* placement_map_ = nullptr;
    MapMarker* marker_ = nullptr;
    QCheckBox* auto_save_ = nullptr;
    QPushButton* save_changes_button_ = nullptr;
    QPushButton* save_to_file_button_ = nullptr;
    QPushButton* edit_map_settings_button_ = nullptr;
};

} // namespace kestrel
