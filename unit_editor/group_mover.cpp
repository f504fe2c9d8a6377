/*
 * Turns arrow keys and marker drops into moves of the whole selection. nudge and drop_at each work
 * out a map shift and pass it to move_by. move_by asks group_move_edits for the edits over the
 * selected header lines and commits them as one history step through the editing session. The
 * selection is only read here; its changed signal is passed on as groupChanged. The session and
 * selection are held by reference, so both must outlive this object, which is parented to the
 * window.
 */
#include "unit_editor/group_mover.hpp"

#include "unit_editor/selected_units.hpp"
#include "window_logic/unit_numbers.hpp"
#include "window_support/editing_session.hpp"
#include "window_support/mission_text.hpp"

#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace kestrel {

GroupMover::GroupMover(Window window, EditingSession& session, const SelectedUnits& selection)
    : QObject(&window.window), window_(std::move(window)), session_(session),
      selection_(selection) {
    connect(&selection_, &SelectedUnits::changed, this, &GroupMover::groupChanged);
}

bool GroupMover::moves_on_keys() const {
    // A single selected unit is not a group, so one line (or none) does not count.
    return selection_.header_lines().size() > 1;
}

int GroupMover::units_on_keys() const {
    // Example: five lines selected gives 5; one or none gives 1.
    return moves_on_keys() ? static_cast<int>(selection_.header_lines().size()) : 1;
}

bool GroupMover::moves_with_marker() const {
    const std::vector<int>& lines = selection_.header_lines();
    // binary_search requires header_lines in ascending order.
    return lines.size() > 1 &&
           std::binary_search(lines.begin(), lines.end(), window_.shown_header_line());
}

std::optional<MapPlace> GroupMover::shown_place() const {
    const UnitNumber x =
        unit_number(session_.document(), window_.shown_header_line(), UnitField::x_position);
    const UnitNumber y =
        unit_number(session_.document(), window_.shown_header_line(), UnitField::y_position);
    // A non-empty refusal on either field means that coordinate did not read as a number.
    if (!x.refusal.empty() || !y.refusal.empty())
        return std::nullopt;
    return MapPlace{x.value, y.value};
}

void GroupMover::nudge(int right_pixels, int down_pixels) {
    // Pixels become map units by a fixed factor, so Shift+Left, at -10 pixels, shifts by -10 times
    // map_units_per_pixel.
    move_by({right_pixels * map_units_per_pixel, down_pixels * map_units_per_pixel});
}

void GroupMover::drop_at(QPoint twips) {
    // drag_shift works out the shift from the shown unit's place to the point let go, and every
    // selected unit takes that same shift.
    move_by(drag_shift(session_.document(), window_.shown_header_line(), twips.x(), twips.y()));
}

void GroupMover::move_by(MapShift wanted) {
    // The selection follows the change this makes.
    const std::vector<int> lines = selection_.header_lines();
    const GroupMove move = group_move_edits(session_.document(), lines, wanted);
    if (!move.refusal.empty()) {
        QMessageBox::warning(&window_.window, tr("Units Not Moved"),
                             text_from_mission(move.refusal));
        return;
    }
    // Nothing is left after clamping, for example when the group is pushed against the edge, so no
    // step is recorded.
    if (move.edits.empty())
        return;
    // The typed X and Y are released only when the shown unit is one of those moving, and this
    // happens before the change is committed.
    if (std::binary_search(lines.begin(), lines.end(), window_.shown_header_line()))
        window_.let_go_of_typed_position();
    const TableEdits& edits = move.edits;
    // The step is named from the number of units moved and the chosen difficulty's text.
    session_.change([&edits](MissionDocument& table) { table.make_again(edits); }, {},
                    tr("Move %1").arg(units_of_difficulty(
                        lines.size(), text_from_mission(window_.difficulty()))));
}

} // namespace kestrel
