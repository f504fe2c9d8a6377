#pragma once

#include "unit_editor/marker_carrying.hpp"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>

class QLineEdit;
class QWidget;

namespace kestrel {

class GroupMover;
class HeldValues;
class MapMarker;
class PlacementMap;

// The unit's marker on the placement map. It stands where the X and Y fields say, blue for the
// user's own unit and red for others; the user picks it up, carries it and puts it down with the
// mouse or the keys, and where it goes is written into the fields. A click on another unit's faint
// mark asks for that unit instead. With several units selected, the arrow keys and the marker put
// down move them all (GroupMover) instead of the fields. It tells screen readers where the unit
// stands and how to move it.
class UnitMarker : public QObject {
    Q_OBJECT

  public:
    // The fields the marker follows and writes.
    struct Fields {
        QLineEdit* x_position;
        QLineEdit* y_position;
        QLineEdit* owner;
    };

    // What X and Y held when the unit was filled from the mission or last saved.
    using FilledPosition = std::function<std::pair<std::string, std::string>()>;

    // The marker widget stands on the map's area; window is where Escape puts a carried marker
    // back.
    UnitMarker(QWidget& window, PlacementMap& map, MapMarker& widget, Fields fields,
               HeldValues& held_values, FilledPosition filled_position);
    ~UnitMarker() override;

    // True while the marker is picked up and follows the pointer over the map.
    [[nodiscard]] bool carried() const;

    // The fields changed: the marker takes the owner's colour and, unless it is carried, goes
    // where X and Y say. A position typed that is not a number leaves it where it stands; one as
    // the mission holds it places the marker at its numeric value, as the game reads it.
    void follow_fields();
    // Another unit is shown, its number as typed (empty for none): even a carried marker goes to
    // it, and Escape puts it back there.
    void follow_unit(const QString& unit_number);
    // The group the arrow keys and the marker move when several units are selected. The mover
    // must outlive the marker.
    void move_groups_with(GroupMover& mover);

  signals:
    // A click on another unit's faint mark: that unit's header line and number.
    void otherUnitChosen(int header_line, const QString& number);

  private:
    void map_clicked(QPoint twips);
    void pointer_moved(QPoint twips);
    void nudge(int right_pixels, int down_pixels);
    void toggle();
    // Space or Return on the map.
    void key_clicked();
    [[nodiscard]] bool carries_group() const;
    void set_position(const std::string& x, const std::string& y);
    void place_at_fields();
    [[nodiscard]] MarkerPlace place() const;
    void put_at(const MarkerPlace& place);
    void describe();

    PlacementMap& map_;
    Fields fields_;
    HeldValues& held_values_;
    FilledPosition filled_position_;
    MapMarker& widget_;
    std::unique_ptr<MarkerCarrying> carrying_;
    QString unit_number_;
    GroupMover* group_ = nullptr;
};

} // namespace kestrel
