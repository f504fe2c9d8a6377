#pragma once

#include "unit_editor/unit_field_controls.hpp"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace kestrel {

class MapMarker;
class PlacementMap;
class ProblemsPane;
class UnitList;

// The unit editor's controls, named by role: made on the window, laid out in twips where the
// original window had them (the list of units right of its frame, the mission's problems below
// both), chained in its tab order, and named for screen readers where no label names them; Alt+L
// and Alt+R reach the list and the map. The window wires them.
struct UnitEditorControls {
    // note is the window's line for brief news, placed under the fields.
    UnitEditorControls(QWidget& window, QWidget& note);

    // The rows of the unit's fields, in the order of the unit field table.
    [[nodiscard]] UnitFieldControls::Rows field_rows() const;

    QFrame* frame;
    QLineEdit* unit_number;
    QComboBox* difficulty;
    QLabel* shown_from;
    QLineEdit* unit_type;
    QLineEdit* x_position;
    QLineEdit* y_position;
    QLineEdit* height;
    QSlider* angle_slider;
    QLineEdit* angle_value;
    QLineEdit* owner;
    QLineEdit* kills;
    QSlider* health_slider;
    QLineEdit* health_value;
    PlacementMap* placement_map;
    MapMarker* marker;
    QCheckBox* auto_save;
    QPushButton* save_changes_button;
    QPushButton* save_to_file_button;
    QPushButton* edit_map_settings_button;
    UnitList* unit_list;
    QPushButton* show_changes_button;
    ProblemsPane* problems;

  private:
    void build(QWidget& window);
    void place(QWidget& window, QWidget& note);
    void set_tab_order() const;
    void name_for_screen_readers() const;
};

} // namespace kestrel
