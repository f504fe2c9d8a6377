#pragma once

#include <QPoint>

#include <functional>
#include <string>

class QShortcut;
class QWidget;

namespace kestrel {

class PlacementMap;

// Where the marker and the position fields stand.
struct MarkerPlace {
    QPoint marker;
    std::string x_position;
    std::string y_position;
};

// Carrying the unit's marker over the map: a click on the map picks it up, the next puts it down,
// and Escape puts it back where it was picked up. While it is carried the pointer over the map is
// a closed hand.
class MarkerCarrying {
  public:
    // current_place tells where the marker and the position fields stand now; set_place puts
    // them somewhere.
    MarkerCarrying(QWidget& window, PlacementMap& map, std::function<MarkerPlace()> current_place,
                   std::function<void(const MarkerPlace&)> set_place);

    [[nodiscard]] bool carried() const { return carried_; }

    // A click on the map: picks the marker up, or puts it down.
    void toggle();

    // A unit shown while the marker is carried: it is picked up from the unit's place now.
    void restart_at_unit();

    // Puts the marker and the fields back where it was picked up, and lets go of it.
    void put_back();

  private:
    void show_carried();

    PlacementMap& map_;
    std::function<MarkerPlace()> current_;
    std::function<void(const MarkerPlace&)> set_place_;
    QShortcut* escape_;
    bool carried_ = false;
    MarkerPlace picked_up_from_;
};

} // namespace kestrel
