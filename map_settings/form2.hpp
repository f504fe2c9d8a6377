#pragma once

#include "document/mission_document.hpp"
#include "window_logic/map_settings_fields.hpp"
#include "window_support/held_values.hpp"

#include <QWidget>

#include <array>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace kestrel {

// The map settings editor: the planet type, seven free-text settings and the two end-of-game
// conditions of the mission, saved straight to the file.
class Form2 : public QWidget {
    Q_OBJECT

  public:
    explicit Form2(MissionDocument& document, QWidget* parent = nullptr);

  signals:
    // The user goes on to the unit editor; this window has already hidden itself.
    void editUnitsRequested();

  protected:
    // The fields are filled from the table the first time the window is shown.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_controls();
    void place_controls();
    void connect_controls();

    void fill();
    // True when the file was written.
    bool save_changes();
    void edit_units();
    void add_shortcuts();
    void refresh_title();
    void show_tooltips();
    // After the tooltips, which the marks add to.
    void mark_lines_without_setting();

    // The fields of setting_field_lines and the boxes of end_condition_lines, in their order.
    [[nodiscard]] std::array<QLineEdit*, setting_field_lines.size()> setting_fields() const;
    [[nodiscard]] std::array<QCheckBox*, end_condition_lines.size()> end_condition_boxes() const;
    [[nodiscard]] MapSettings settings_from_controls() const;

    MissionDocument& document_;
    bool filled_ = false;
    HeldValues held_values_;
    // What the controls held when filled or last saved: anything else is an edit.
    MapSettings saved_settings_;

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label10 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label11 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace kestrel
