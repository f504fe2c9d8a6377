#pragma once

#include "window_logic/group_placement.hpp"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kestrel {

class EditingSession;
class SelectedUnits;

// Moves the units selected together, when there are several: the arrow keys on the map move them
// all, and so does the marker of one of them put down elsewhere. Their places relative to each
// other stay, and none is taken off the map. Each move is one step of the history; a move the
// map's edge leaves nothing of makes none.
class GroupMover : public QObject {
    Q_OBJECT

  public:
    struct Window {
        QWidget& window;
        // The header line of the unit shown; 0 for none.
        std::function<int()> shown_header_line;
        // The difficulty chosen, as the mission spells it.
        std::function<std::string()> difficulty;
        // The unit shown moves with the group: its X and Y fields let go of what was typed in
        // them, as they would under its marker carried alone.
        std::function<void()> let_go_of_typed_position;
    };

    GroupMover(Window window, EditingSession& session, const SelectedUnits& selection);

    // Whether the arrow keys move the group: several units are selected.
    [[nodiscard]] bool moves_on_keys() const;
    // Whether the marker carries the group: several units are selected, the unit shown among them.
    [[nodiscard]] bool moves_with_marker() const;

    // An arrow key: a map pixel is thirty map units.
    void nudge(int right_pixels, int down_pixels);
    // The marker of the unit shown put down with the pointer at twips in the map's area.
    void drop_at(QPoint twips);
    // Moves the group by wanted, clamped to the map. A unit whose X or Y is not a number refuses
    // the move, saying which and where, and nothing changes.
    void move_by(MapShift wanted);
    // Where the unit shown stands in the mission, while the marker carries the group: the fields
    // stand for all the units then, and may be empty where their places differ. Nothing when its
    // X or Y is not a number.
    [[nodiscard]] std::optional<MapPlace> shown_place() const;
    // How many units the arrow keys move: 1 while they move the unit shown alone.
    [[nodiscard]] int units_on_keys() const;

  signals:
    // The units selected changed: the keys and the marker may move another group now.
    void groupChanged();

  private:
    Window window_;
    EditingSession& session_;
    const SelectedUnits& selection_;
};

} // namespace kestrel
