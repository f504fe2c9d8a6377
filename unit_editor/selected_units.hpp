#pragma once

#include "window_logic/section_units.hpp"
#include "window_logic/unit_selection.hpp"

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace kestrel {

class PlacementMap;
class UnitList;

// How a step of the history names count units of a difficulty: "1 Unit (Easy)", "3 Units (Easy)".
[[nodiscard]] QString units_of_difficulty(std::size_t count, const QString& difficulty);

// The units selected among those of the chosen difficulty: one selection that the list and the
// map share and both show. In the list, a click selects its row, Ctrl+click adds or removes one,
// Shift+click a range; on the map, Ctrl+click adds or removes the unit under the pointer and a
// box drawn with Shift selects the units in it. A unit shown by any other way is selected alone.
// Screen readers hear how many are selected, as the list's name.
class SelectedUnits : public QObject {
    Q_OBJECT

  public:
    SelectedUnits(UnitList& list, PlacementMap& map, QObject* parent);

    // The units of the chosen difficulty, drawn on the map beside the unit shown and listed; the
    // units selected that are no longer among them are no longer selected.
    void show_units(std::vector<SectionUnit> units, int shown_header_line);
    [[nodiscard]] const std::vector<SectionUnit>& units() const { return units_; }
    // The header lines of the units selected, in file order.
    [[nodiscard]] const std::vector<int>& header_lines() const { return selected_; }

    // The unit shown is selected alone, unless the list is choosing it (its own selection holds).
    void follow_shown(int shown_header_line);
    // Runs choose as the list choosing a unit.
    void choose_from_list(const std::function<void()>& choose);

    // Selects exactly these units of the difficulty.
    void select(std::vector<int> header_lines);
    void select_all();
    // The units like the one shown, of the same type or owner.
    void select_like_shown(Likeness likeness);

  signals:
    void changed();

  private:
    void take_from_list();
    void toggle_at(QPoint twips);
    void select_in_box(QPoint corner_twips, QPoint opposite_corner_twips);
    // The list and the map show the selection; screen readers are told how many.
    void show_selection();
    // The map's marks show the selection; screen readers are told how many, and then everyone.
    void show_on_map();

    UnitList& list_;
    PlacementMap& map_;
    std::vector<SectionUnit> units_;
    std::vector<int> selected_;
    int shown_ = 0;
    bool list_choosing_ = false;
};

} // namespace kestrel
