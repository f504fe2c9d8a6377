#pragma once

#include "document/unit_blocks.hpp"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace kestrel {

class EditingSession;
class SelectedUnits;

// The unit editor's commands on the units selected, each in the window's context menu: select all
// of the difficulty or all like the unit shown; duplicate them, delete their blocks, copy the
// blocks as text to the clipboard, paste blocks from it into the chosen difficulty, copy them into
// another difficulty. Their keys (Ctrl+A, Ctrl+D, Delete, Ctrl+C, Ctrl+V) work where the list or
// the map has the focus: in a field they stay the field's own. Each change is one step of the
// history; one the section is not regular enough for is refused, saying what and where, and
// changes nothing.
class UnitBlockCommands : public QObject {
    Q_OBJECT

  public:
    struct Window {
        QWidget& window;
        QWidget& list;
        QWidget& map;
        // The difficulty chosen, as the mission spells it.
        std::function<std::string()> difficulty;
        // Whether the units may change now: false, having said why, while the fields hold edits
        // that are not in the mission (lines coming or going would leave them at the wrong unit).
        std::function<bool()> fields_settled;
    };

    UnitBlockCommands(Window window, EditingSession& session, SelectedUnits& selection);

    void duplicate();
    void delete_selected();
    void copy();
    void paste();
    // Asks for another difficulty of the mission and copies the selection into it.
    void copy_to_difficulty();
    // Copies the selection into the section of to_difficulty.
    void copy_to(const std::string& to_difficulty);

  private:
    void add_commands();
    // Makes the change as one step named name, or shows why it was refused. True when made.
    bool make(const UnitsChange& change, const QString& name);
    void refuse(const std::string& why);
    [[nodiscard]] QString units_named(const QString& what) const;

    Window window_;
    EditingSession& session_;
    SelectedUnits& selection_;
};

} // namespace kestrel
