#pragma once

#include "window_logic/selection_fields.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kestrel {

class EditingSession;
class SelectedUnits;

// "Change Selected Units…" (Ctrl+R, and in the window's context menu): asks for a numeric field,
// whether to add an amount or scale by a percentage, and the amount, and changes that field of
// every unit selected relative to its own value, as one step of the history. A change the units
// cannot take is refused with a message that says why, and changes nothing.
class RelativeChangeCommand : public QObject {
    Q_OBJECT

  public:
    struct Window {
        QWidget& window;
        // The difficulty chosen, as the mission spells it.
        std::function<std::string()> difficulty;
        // Whether the units may change now: false, having said why, while the fields hold edits
        // that are not in the mission.
        std::function<bool()> fields_settled;
    };

    RelativeChangeCommand(Window window, EditingSession& session, SelectedUnits& selection);

    // Asks for the change, then makes it.
    void ask();
    // Makes the change to the units selected; true when it was made.
    bool change(const RelativeChange& change);

  private:
    [[nodiscard]] QString step_name(const RelativeChange& change) const;

    Window window_;
    EditingSession& session_;
    SelectedUnits& selection_;
    std::optional<RelativeChange> last_;
};

} // namespace kestrel
