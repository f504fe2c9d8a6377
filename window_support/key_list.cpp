#include "window_support/key_list.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace kestrel {
namespace {

const QString unit_editor = QStringLiteral("unit_editor");
const QString map_settings_editor = QStringLiteral("map_settings_editor");
const QString mission_chooser = QStringLiteral("mission_chooser");

QString key_text(const QList<QKeySequence>& keys) {
    QStringList texts;
    for (const QKeySequence& key : keys)
        texts << key.toString(QKeySequence::PortableText);
    return texts.join(QStringLiteral(", "));
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

const std::vector<KeyWithoutCommand>& keys_without_commands() {
    static const std::vector<KeyWithoutCommand> keys{
        {{QStringLiteral("Return"), QObject::tr("a field of the unit editor"),
          QObject::tr("\"Save Changes\"")},
         {unit_editor}},
        {{QStringLiteral("Arrows, Shift+arrows"), QObject::tr("the unit editor's map"),
          QObject::tr("move the marker 30 or 300 map units")},
         {unit_editor}},
        {{QStringLiteral("Space, Return"), QObject::tr("the unit editor's map"),
          QObject::tr("pick the marker up or put it down")},
         {unit_editor}},
        {{QStringLiteral("Escape"), QObject::tr("unit editor, marker carried"),
          QObject::tr("puts the marker back and ends placing it")},
         {unit_editor}},
        {{QStringLiteral("Alt+letter"), QObject::tr("any window"),
          QObject::tr("the control whose caption or label has that letter underlined")},
         {unit_editor, map_settings_editor, mission_chooser}},
        {{QStringLiteral("Return"), QObject::tr("chooser"),
          QObject::tr("\"Edit Units\"; on a button, that button")},
         {mission_chooser}},
        {{QStringLiteral("Alt+L"), QObject::tr("unit editor"), QObject::tr("the list of units")},
         {unit_editor}},
        {{QStringLiteral("Ctrl+1 to Ctrl+6"), QObject::tr("the list of units"),
          QObject::tr("sort by its first to sixth column (No., Type, X, Y, Owner, Health), as a "
                      "click on the column's title does; again for the other order")},
         {unit_editor}},
        {{QStringLiteral("Alt+P"), QObject::tr("unit editor"),
          QObject::tr("the mission's problems; Return on one shows its unit and field")},
         {unit_editor}},
        {{QStringLiteral("Alt+R"), QObject::tr("unit editor"),
          QObject::tr("the map, where the arrow keys move the marker")},
         {unit_editor}},
        {{QStringLiteral("Tab, Shift+Tab"), QObject::tr("any window"),
          QObject::tr("the next or the previous control")},
         {unit_editor, map_settings_editor, mission_chooser}},
        {{QStringLiteral("Menu"), QObject::tr("any window"),
          QObject::tr("the window's commands in a menu, as a right click shows them")},
         {unit_editor, map_settings_editor, mission_chooser}},
    };
    return keys;
}

std::vector<KeyUse> keys_of(const QWidget& window) {
    std::vector<KeyUse> keys;
    for (const QAction* action : window.actions())
        if (!action->shortcuts().isEmpty())
            keys.push_back({key_text(action->shortcuts()), {}, action->whatsThis()});
    for (const KeyWithoutCommand& key : keys_without_commands())
        if (std::find(key.windows.begin(), key.windows.end(), window.objectName()) !=
            key.windows.end())
            keys.push_back(key.use);
    return keys;
}

void show_key_list(QWidget& window) {
    QString rows;
    for (const KeyUse& key : keys_of(window))
        rows += QStringLiteral("<tr><td>%1</td><td>%2%3</td></tr>")
                    .arg(escaped(key.keys), escaped(key.what),
                         key.where.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(escaped(key.where)));
    QMessageBox box(QMessageBox::NoIcon, QObject::tr("Keys"),
                    QStringLiteral("<table cellspacing='2'>%1</table>").arg(rows),
                    QMessageBox::Close, &window);
    box.setTextFormat(Qt::RichText);
    box.exec();
}

} // namespace kestrel
