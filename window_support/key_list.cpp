#include "window_support/key_list.hpp"

#include <QMessageBox>
#include <QObject>
#include <QString>

namespace kestrel {

void show_key_list(QWidget* parent) {
    const QString keys = QObject::tr(
        "<table cellspacing='2'>"
        "<tr><td colspan='2'><b>Everywhere</b></td></tr>"
        "<tr><td>Ctrl+Z</td><td>Undo a change of the mission</td></tr>"
        "<tr><td>Ctrl+Shift+Z, Ctrl+Y</td><td>Redo it</td></tr>"
        "<tr><td>Ctrl+S</td><td>Save Changes, then write the file</td></tr>"
        "<tr><td>Ctrl+O</td><td>Open another mission</td></tr>"
        "<tr><td>Ctrl+E</td><td>The other editor of the same mission</td></tr>"
        "<tr><td>Ctrl+W</td><td>Close the window</td></tr>"
        "<tr><td>Ctrl+Q</td><td>Quit</td></tr>"
        "<tr><td>F1</td><td>This list</td></tr>"
        "<tr><td>Tab, Shift+Tab</td><td>Next, previous control</td></tr>"
        "<tr><td>Menu key</td><td>These commands in a menu</td></tr>"
        "<tr><td colspan='2'><b>Unit editor</b></td></tr>"
        "<tr><td>Return</td><td>Save Changes (in a field)</td></tr>"
        "<tr><td>Arrows</td><td>Move the marker (on the map); Shift: ten times as far</td></tr>"
        "<tr><td>Space, Return</td><td>Pick the marker up or put it down (on the map)</td></tr>"
        "<tr><td>Escape</td><td>Put a carried marker back</td></tr>"
        "<tr><td colspan='2'><b>Mission chooser</b></td></tr>"
        "<tr><td>Ctrl+O</td><td>Open a mission file from any folder</td></tr>"
        "</table>");
    QMessageBox box(QMessageBox::NoIcon, QObject::tr("Keys"), keys, QMessageBox::Close, parent);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

} // namespace kestrel
