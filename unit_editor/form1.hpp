#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"
#include "window_support/held_values.hpp"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QShowEvent;
class QSlider;

namespace kestrel {

class MapMarker;
class PlacementMap;

// The unit editor: shows one unit of the mission at a time, chosen by difficulty and number,
// lets the user change its values and drag its marker on a small map, and saves it back.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    // Constructing the window is its load step: it starts hidden, with placement mode off.
    explicit Form1(MissionDocument& document, QWidget* parent = nullptr);

    // 1 while the marker is picked up and follows the pointer over the map, else 0.
    [[nodiscard]] int placement_mode() const { return placement_mode_; }

  signals:
    void editMapSettingsRequested();

  protected:
    // Title and other units as the mission stands when the window comes up.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_controls();
    void place_controls();
    void set_tab_order();
    void connect_controls();

    [[nodiscard]] UnitFields fields_shown() const;
    void show_fields(const UnitFields& fields);
    void mark_fields_without_setting();
    void slider_set_by_user(QSlider* slider, QLineEdit* mirror);
    [[nodiscard]] double base_line() const;

    void unit_number_changed();
    void base_line_changed();
    void save_changes();
    void save_to_file();
    void edit_map_settings();
    void map_clicked();
    void pointer_moved(QPoint twips);
    void owner_changed();
    void marker_from_unit();
    void place_marker(double left_twips, double top_twips);

    void add_shortcuts();
    void refresh_title();
    void refresh_tooltips();
    void refresh_other_units();
    void remember_marker_place();
    void show_marker_carried();
    void put_marker_back();

    // Where the marker and its position fields stood when it was picked up, for Escape.
    struct MarkerPlace {
        QPoint marker;
        std::string x_position;
        std::string y_position;
    };

    MissionDocument& document_;
    int placement_mode_ = 0;
    MarkerPlace picked_up_from_;
    HeldValues held_values_;
    QShortcut* put_marker_back_ = nullptr;
    // What the fields held when the unit was filled or last saved: anything else is an edit.
    UnitFields filled_;
    // A slider's value that it cannot show, until the user moves it.
    std::optional<std::string> kept_health_;
    std::optional<std::string> kept_angle_;

    QFrame* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* Difficulty = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* Label9 = nullptr;
    QSlider* Slider1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label8 = nullptr;
    QSlider* Slider2 = nullptr;
    QLineEdit* Text9 = nullptr;
    PlacementMap* Picture1 = nullptr;
    MapMarker* Shape1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Savebutton = nullptr;
    QPushButton* Savefile = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text10 = nullptr;
};

} // namespace kestrel
