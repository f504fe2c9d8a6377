/*
 * Drives a unit editor window in tests. It builds a mission fixture and a window on the fixture's
 * session, or wraps a window that already exists. Controls are looked up by object name. Mouse and
 * key input goes through QTest, so the window's own event handling runs. Map clicks take pixels of
 * the map's drawing area and map them into the placement map's coordinates. expected_layout pairs
 * each control with its rectangle in twips for layout checks.
 */
#include "unit_editor_driver.hpp"

#include "user_input.hpp"

#include "window_support/twips.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace kestrel::tests {

// The window is built on fixture->session, so the fixture must exist before it. The window
// reference points at the owned window.
UnitEditorDriver::UnitEditorDriver(const QByteArray& mission_bytes, Start start)
    : fixture(std::make_unique<MissionFixture>(mission_bytes)),
      own_window_(std::make_unique<UnitEditorWindow>(fixture->session)), window(*own_window_) {
    if (start == Start::shown)
        show();
}

// Wraps a window made elsewhere. Nothing is owned, and fixture stays empty.
UnitEditorDriver::UnitEditorDriver(UnitEditorWindow& existing) : window(existing) {}

UnitEditorDriver::~UnitEditorDriver() = default;

// Makes the window active so key presses reach it, and waits until it is exposed so clicks land on
// painted widgets. The result of the wait is not checked.
void UnitEditorDriver::show() {
    window.show();
    QApplication::setActiveWindow(&window);
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
}

// Each getter finds its control by object name with control<T>. Renaming an object in the window
// breaks the matching getter.
QFrame* UnitEditorDriver::frame() const {
    return control<QFrame>(window, "frame");
}
QLineEdit* UnitEditorDriver::unit_number() const {
    return control<QLineEdit>(window, "unit_number");
}
QComboBox* UnitEditorDriver::difficulty() const {
    return control<QComboBox>(window, "difficulty");
}
// The combo box's own line edit. Qt returns null for it when the combo box is not editable.
QLineEdit* UnitEditorDriver::difficulty_field() const {
    return difficulty()->lineEdit();
}
QLineEdit* UnitEditorDriver::unit_type() const {
    return control<QLineEdit>(window, "unit_type");
}
QLineEdit* UnitEditorDriver::x_position() const {
    return control<QLineEdit>(window, "x_position");
}
QLineEdit* UnitEditorDriver::y_position() const {
    return control<QLineEdit>(window, "y_position");
}
QLineEdit* UnitEditorDriver::height() const {
    return control<QLineEdit>(window, "height");
}
QSlider* UnitEditorDriver::angle_slider() const {
    return control<QSlider>(window, "angle_slider");
}
QLineEdit* UnitEditorDriver::angle_value() const {
    return control<QLineEdit>(window, "angle_value");
}
QLineEdit* UnitEditorDriver::owner() const {
    return control<QLineEdit>(window, "owner");
}
QLineEdit* UnitEditorDriver::kills() const {
    return control<QLineEdit>(window, "kills");
}
QSlider* UnitEditorDriver::health_slider() const {
    return control<QSlider>(window, "health_slider");
}
QLineEdit* UnitEditorDriver::health_value() const {
    return control<QLineEdit>(window, "health_value");
}
PlacementMap* UnitEditorDriver::placement_map() const {
    return control<PlacementMap>(window, "placement_map");
}
MapMarker* UnitEditorDriver::marker() const {
    return control<MapMarker>(window, "marker");
}
QCheckBox* UnitEditorDriver::auto_save() const {
    return control<QCheckBox>(window, "auto_save");
}
QPushButton* UnitEditorDriver::save_changes_button() const {
    return control<QPushButton>(window, "save_changes_button");
}
QPushButton* UnitEditorDriver::save_to_file_button() const {
    return control<QPushButton>(window, "save_to_file_button");
}
QPushButton* UnitEditorDriver::show_changes_button() const {
    return control<QPushButton>(window, "show_changes_button");
}
QPushButton* UnitEditorDriver::edit_map_settings_button() const {
    return control<QPushButton>(window, "edit_map_settings_button");
}
UnitList* UnitEditorDriver::unit_list() const {
    return control<UnitList>(window, "unit_list");
}
ProblemsPane* UnitEditorDriver::problems() const {
    return control<ProblemsPane>(window, "problems");
}
QTreeWidget* UnitEditorDriver::problem_list() const {
    return control<QTreeWidget>(window, "problem_list");
}
QLabel* UnitEditorDriver::shown_from() const {
    return control<QLabel>(window, "shown_from");
}
TransientNote* UnitEditorDriver::note() const {
    return control<TransientNote>(window, "note");
}

// Rectangles are left, top, width and height in twips. Captions are found by their text. For
// example, the list ends at 9375 + 5040 = 14415, the same right edge as the problems pane at 120 +
// 14295.
std::vector<ExpectedPlace> UnitEditorDriver::expected_layout() const {
    const auto caption = [this](const char* text) {
        return label(window, QString::fromLatin1(text));
    };
    return {
        {frame(), {0, 0, 9255, 4455}},
        {caption("Unit Number"), {360, 240, 975, 255}},
        {unit_number(), {480, 480, 615, 375}},
        {caption("Difficulty"), {2040, 240, 735, 255}},
        {difficulty(), {1920, 480, 975, 315}},
        {caption("Unit Type"), {4200, 240, 855, 255}},
        {unit_type(), {4320, 480, 1095, 375}},
        {caption("Xposition"), {4200, 960, 855, 255}},
        {x_position(), {4320, 1200, 1095, 375}},
        {caption("Yposition"), {4200, 1680, 855, 255}},
        {y_position(), {4320, 1920, 1095, 375}},
        {caption("Height"), {4200, 2400, 855, 255}},
        {height(), {4320, 2640, 1095, 375}},
        {caption("Angle in degrees"), {5760, 240, 1335, 255}},
        {angle_slider(), {5760, 480, 1215, 375}},
        {angle_value(), {7080, 480, 615, 375}},
        {caption("Owner(1 = you)"), {5760, 960, 1215, 255}},
        {owner(), {5880, 1200, 975, 375}},
        {caption("No. of kills"), {5760, 1680, 1095, 255}},
        {kills(), {5880, 1920, 975, 375}},
        {caption("Health in %"), {5760, 2400, 1215, 255}},
        {health_slider(), {5760, 2640, 1215, 375}},
        {health_value(), {7080, 2640, 615, 375}},
        {placement_map(), {600, 1200, 2775, 2415}},
        {auto_save(), {4920, 3720, 1815, 255}},
        {save_changes_button(), {240, 3960, 1215, 375}},
        {save_to_file_button(), {1440, 3960, 1095, 375}},
        {edit_map_settings_button(), {2520, 3960, 1455, 375}},
        {shown_from(), {360, 870, 3720, 255}},
        {note(), {4080, 4020, 5055, 255}},
        {unit_list(), {9375, 120, 5040, 3855}},
        {show_changes_button(), {13080, 4080, 1335, 375}},
        {problems(), {120, 4500, 14295, 2220}},
    };
}

// Deletes one character at a time through key events, so the field handles each edit as typing.
// The loop ends only when the field is empty.
void UnitEditorDriver::clear_unit_number() const {
    QTest::keyClick(unit_number(), Qt::Key_End);
    while (!unit_number()->text().isEmpty())
        QTest::keyClick(unit_number(), Qt::Key_Backspace);
}

// Types after the existing text rather than replacing it.
void UnitEditorDriver::type_unit_number(const QString& keys) const {
    QTest::keyClick(unit_number(), Qt::Key_End);
    QTest::keyClicks(unit_number(), keys);
}

void UnitEditorDriver::show_unit(const QString& number) const {
    clear_unit_number();
    type_unit_number(number);
}

// Ctrl+A selects all of the field's text so the typed text replaces it.
void UnitEditorDriver::choose_difficulty(const QString& text) const {
    QTest::keyClick(difficulty_field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(difficulty_field(), text);
}

void UnitEditorDriver::retype(QLineEdit* field, const QString& keys) const {
    tests::retype(field, keys);
}

void UnitEditorDriver::press(QPushButton* button) const {
    tests::press(button);
}

// The point is given in pixels of the map's drawing area. Moving before clicking lets the map see
// the pointer over the spot first, as a real mouse would.
void UnitEditorDriver::click_map(QPoint area_pixels) const {
    const QPoint spot = placement_map()->area()->mapToParent(area_pixels);
    QTest::mouseMove(placement_map(), spot);
    QTest::mouseClick(placement_map(), Qt::LeftButton, {}, spot);
}

// Converts twips to pixels of the drawing area first. For example, a twips point becomes area
// pixels and is then mapped into the map.
void UnitEditorDriver::move_pointer_to_twips(int x, int y) const {
    const QPoint area_pixels{pixels_from_twips(x), pixels_from_twips(y)};
    QTest::mouseMove(placement_map(), placement_map()->area()->mapToParent(area_pixels));
}

void UnitEditorDriver::hover_map(QPoint area_pixels) const {
    QTest::mouseMove(placement_map(), placement_map()->area()->mapToParent(area_pixels));
}

// Reads the display text of each row in model order, for one column.
QStringList UnitEditorDriver::list_column(UnitListModel::Column column) const {
    const QAbstractItemModel* rows = unit_list()->model();
    QStringList texts;
    for (int row = 0; row < rows->rowCount(); ++row)
        texts << rows->index(row, column).data().toString();
    return texts;
}

// The number of the first selected row, or an empty string when nothing is selected.
QString UnitEditorDriver::selected_unit() const {
    const QModelIndexList rows = unit_list()->selectionModel()->selectedRows(UnitListModel::number);
    return rows.isEmpty() ? QString() : rows.front().data().toString();
}

void UnitEditorDriver::click_list_row(int row) const {
    UnitList* list = unit_list();
    // Clicks the centre of the type cell, which selects the whole row.
    const QRect cell = list->visualRect(list->model()->index(row, UnitListModel::type));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void UnitEditorDriver::click_list_header(UnitListModel::Column column) const {
    QHeaderView* header = unit_list()->horizontalHeader();
    // The middle of the column's header section, in the header viewport's coordinates.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// Each problem row becomes its columns' texts joined by " | ", so a check can match text from any
// column.
QStringList UnitEditorDriver::problem_rows() const {
    QStringList rows;
    const QTreeWidget* list = problem_list();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts << list->topLevelItem(row)->text(column);
        rows << texts.join(QStringLiteral(" | "));
    }
    return rows;
}

// Index of the first row containing the text, or -1 when none does.
int UnitEditorDriver::problem_row_holding(const QString& text) const {
    const QStringList rows = problem_rows();
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].contains(text))
            return row;
    return -1;
}

void UnitEditorDriver::click_problem_row(int row) const {
    QTreeWidget* list = problem_list();
    // Scrolls first: a row outside the view would give a rectangle that a click cannot reach.
    list->scrollToItem(list->topLevelItem(row));
    const QRect cell = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void UnitEditorDriver::press_on_window(const QKeySequence& keys) const {
    tests::press_on_window(window, keys);
}

void UnitEditorDriver::press_in_list(QKeyCombination keys) const {
    // Focuses the list first, so the keys act as list commands and are not taken by a text field.
    unit_list()->setFocus();
    QTest::keyClick(unit_list(), keys.key(), keys.keyboardModifiers());
}

// Matches the full action text exactly, including any ellipsis. Returns nullptr when no action
// matches, and callers trigger the result directly.
QAction* UnitEditorDriver::command(const QString& text) const {
    for (QAction* action : window.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Undo and Redo are pressed on the window as Ctrl+Z and Ctrl+Shift+Z, like a user would.
void UnitEditorDriver::undo() const {
    press_on_window(QKeySequence(Qt::CTRL | Qt::Key_Z));
}

void UnitEditorDriver::redo() const {
    press_on_window(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

} // namespace kestrel::tests
