/*
 * Keeps the carry state of the marker. toggle records the place it was picked up from through
 * current_place. put_back restores that place through set_place. show_carried keeps the Escape
 * shortcut and the map's cursor in step with carried_.
 */
#include "unit_editor/marker_carrying.hpp"

#include "unit_editor/placement_map.hpp"

#include <QKeySequence>
#include <QShortcut>

namespace kestrel {

MarkerCarrying::MarkerCarrying(QWidget& window, PlacementMap& map,
                               std::function<MarkerPlace()> current_place,
                               std::function<void(const MarkerPlace&)> set_place)
    : map_(map), current_(std::move(current_place)), set_place_(std::move(set_place)),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &window)) {
    // Only while the marker is carried, so that Escape means nothing else the rest of the time.
    escape_->setEnabled(false);
    QObject::connect(escape_, &QShortcut::activated, &window, [this] { put_back(); });
}

void MarkerCarrying::toggle() {
    carried_ = !carried_;
    // Only a pickup records the place; a put-down leaves the marker where it now stands.
    if (carried_)
        picked_up_from_ = current_();
    show_carried();
}

void MarkerCarrying::restart_at_unit() {
    if (carried_)
        picked_up_from_ = current_();
}

void MarkerCarrying::put_back() {
    // The place is restored before carried_ is cleared, so set_place_ runs while the marker still
    // counts as carried.
    set_place_(picked_up_from_);
    carried_ = false;
    show_carried();
}

void MarkerCarrying::show_carried() {
    escape_->setEnabled(carried_);
    if (carried_)
        map_.setCursor(Qt::ClosedHandCursor);
    else
        map_.unsetCursor();
}

} // namespace kestrel
