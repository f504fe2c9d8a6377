#pragma once

#include "message_box_answers.hpp"
#include "mission_fixture.hpp"
#include "window_controls.hpp"

#include "unit_editor/map_marker.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/problems_pane.hpp"
#include "unit_editor/unit_editor_window.hpp"
#include "unit_editor/unit_list.hpp"
#include "window_support/transient_note.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kestrel::tests {

// The unit editor driven through its controls: one of its own, shown over a loaded fixture
// mission (unless asked not to be), or one that exists already, such as the program's own.
class UnitEditorDriver {
  public:
    enum class Start { shown, hidden };

    explicit UnitEditorDriver(const QByteArray& mission_bytes, Start start = Start::shown);
    // The given editor, as it stands.
    explicit UnitEditorDriver(UnitEditorWindow& existing);
    ~UnitEditorDriver();
    UnitEditorDriver(const UnitEditorDriver&) = delete;
    UnitEditorDriver& operator=(const UnitEditorDriver&) = delete;

    // Shows the window and makes it the active one.
    void show();

    [[nodiscard]] QFrame* frame() const;
    [[nodiscard]] QLineEdit* unit_number() const;
    [[nodiscard]] QComboBox* difficulty() const;
    // The difficulty box's own text field, where a difficulty is typed.
    [[nodiscard]] QLineEdit* difficulty_field() const;
    [[nodiscard]] QLineEdit* unit_type() const;
    [[nodiscard]] QLineEdit* x_position() const;
    [[nodiscard]] QLineEdit* y_position() const;
    [[nodiscard]] QLineEdit* height() const;
    [[nodiscard]] QSlider* angle_slider() const;
    [[nodiscard]] QLineEdit* angle_value() const;
    [[nodiscard]] QLineEdit* owner() const;
    [[nodiscard]] QLineEdit* kills() const;
    [[nodiscard]] QSlider* health_slider() const;
    [[nodiscard]] QLineEdit* health_value() const;
    [[nodiscard]] PlacementMap* placement_map() const;
    [[nodiscard]] MapMarker* marker() const;
    [[nodiscard]] QCheckBox* auto_save() const;
    [[nodiscard]] QPushButton* save_changes_button() const;
    [[nodiscard]] QPushButton* save_to_file_button() const;
    [[nodiscard]] QPushButton* edit_map_settings_button() const;
    [[nodiscard]] UnitList* unit_list() const;
    [[nodiscard]] QPushButton* show_changes_button() const;
    [[nodiscard]] ProblemsPane* problems() const;
    [[nodiscard]] QTreeWidget* problem_list() const;
    // Which difficulty's units the unit shown belongs to, when it is not the chosen one's.
    [[nodiscard]] QLabel* shown_from() const;
    [[nodiscard]] TransientNote* note() const;

    // Every control and label with its place in the layout, in twips.
    [[nodiscard]] std::vector<ExpectedPlace> expected_layout() const;

    // Clears the unit number field with backspaces, one lookup per keystroke.
    void clear_unit_number() const;
    // Types after what the unit number field holds.
    void type_unit_number(const QString& keys) const;
    // Clears the unit number field, then types the number.
    void show_unit(const QString& number) const;
    // Selects all of the difficulty's text and types text over it.
    void choose_difficulty(const QString& text) const;
    // Replaces a field's text by typing, as the user would after selecting it all; any character
    // may be typed.
    void retype(QLineEdit* field, const QString& keys) const;
    // Clicks the button with the mouse.
    void press(QPushButton* button) const;

    // Moves the pointer to the spot, then clicks there.
    void click_map(QPoint area_pixels = {5, 5}) const;
    void move_pointer_to_twips(int x, int y) const;
    // Moves the pointer over the spot without clicking.
    void hover_map(QPoint area_pixels) const;

    // The texts of a column of the unit list, top row first, as the list is sorted.
    [[nodiscard]] QStringList list_column(UnitListModel::Column column) const;
    // The unit number of the selected row of the list; empty when no row is selected.
    [[nodiscard]] QString selected_unit() const;
    void click_list_row(int row) const;
    void click_list_header(UnitListModel::Column column) const;

    // The rows of the problems list, each as its columns' texts joined by " | ".
    [[nodiscard]] QStringList problem_rows() const;
    // The first row of the problems list whose texts hold the text; -1 for none.
    [[nodiscard]] int problem_row_holding(const QString& text) const;
    void click_problem_row(int row) const;

    // Presses keys with the focus on the window itself, outside any field.
    void press_on_window(const QKeySequence& keys) const;
    // Presses keys with the focus in the list of units.
    void press_in_list(QKeyCombination keys) const;
    // The window's command of that text (as its context menu shows it); null when there is none.
    [[nodiscard]] QAction* command(const QString& text) const;
    void undo() const;
    void redo() const;

    // The fixture mission of a driver made from mission bytes; null for the others.
    const std::unique_ptr<MissionFixture> fixture;

  private:
    std::unique_ptr<UnitEditorWindow> own_window_;

  public:
    UnitEditorWindow& window;
};

// A control of the driver's window, as a column of a data-driven test.
using LineEditOf = QLineEdit* (UnitEditorDriver::*)() const;
using SliderOf = QSlider* (UnitEditorDriver::*)() const;

} // namespace kestrel::tests

Q_DECLARE_METATYPE(kestrel::tests::LineEditOf)
Q_DECLARE_METATYPE(kestrel::tests::SliderOf)
