#pragma once

#include "unit_editor/marker_carrying.hpp"
#include "window_logic/editor_place.hpp"
#include "window_logic/mission_change.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/editor_window.hpp"

#include <QPoint>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSlider;

namespace kestrel {

class MapMarker;
class PlacementMap;
class UnitFieldControls;
class UnitList;

// The unit editor: shows one unit of the mission at a time, chosen by difficulty and number, in
// its fields, on a small map among the other units and in a list of them; lets the user change its
// values and place its marker, and saves it back.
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

    [[nodiscard]] Editor editor() const override { return Editor::units; }
    [[nodiscard]] bool has_pending_edits() const override;
    [[nodiscard]] PendingEdits pending_edits() const override;

  signals:
    // The fields now show the unit whose header is at base_line.
    void unitShown(int base_line);

  protected:
    // The unit the unit number names, when the window first comes up.
    void showEvent(QShowEvent* event) override;
    void follow(const MissionChange& change) override;

  private:
    void build_controls();
    void place_controls();
    void set_tab_order();
    void connect_controls();
    void name_for_screen_readers();
    void describe_map();

    void unit_number_changed();
    void show_unit(int base_line);
    void go_to(const EditorPlace& place);
    [[nodiscard]] EditorPlace place() const;
    // What the unit shown is called in the names of steps: "unit 4 (Medium)".
    [[nodiscard]] QString unit_shown_name() const;
    void refresh_from_table();
    void put_typed_texts(const TypedEdits& typed);

    void save_changes();
    void field_edited(UnitField field);
    void map_clicked(QPoint twips);
    void pointer_moved(QPoint twips);
    void nudge_marker(int right_pixels, int down_pixels);
    void set_position(const std::string& x, const std::string& y);
    void marker_from_fields();
    void place_marker_at_fields();
    void choose_number(const QString& number);
    void marker_from_unit();
    [[nodiscard]] MarkerPlace marker_place() const;
    void put_marker_at(const MarkerPlace& place);
    void refresh_units();
    void say_what_is_shown();

    int base_line_ = 0;
    std::string shown_number_;
    std::string shown_difficulty_;
    bool opened_ = false;
    // What the fields held when the unit was filled or last saved: anything else is an edit.
    UnitFields filled_;
    std::unique_ptr<MarkerCarrying> carrying_;
    std::unique_ptr<UnitFieldControls> fields_;

    QFrame* frame_ = nullptr;
    QLineEdit* unit_number_ = nullptr;
    QComboBox* difficulty_ = nullptr;
    QLabel* shown_from_ = nullptr;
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
    UnitList* unit_list_ = nullptr;
};

} // namespace kestrel
