#include "chooser_driver.hpp"
#include "map_settings_driver.hpp"
#include "qt_samples.hpp"
#include "unit_editor_driver.hpp"

#include "window_support/editor_font.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QTest>

#include <functional>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

struct Heard {
    QAccessible::Role role;
    QString name;
    QString description;
};

// What a screen reader finds in the window: each control shown that takes the focus, with its
// role, name and description, in the order of the accessibility tree. What is hidden, such as a
// box's list before it drops down, is not read, nor is anything in it.
QList<Heard> heard_in(QWidget& window) {
    QList<Heard> heard;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* item = pending.takeFirst();
        if (!item || item->state().invisible)
            continue;
        if (item->state().focusable && item->object() != &window)
            heard << Heard{item->role(), item->text(QAccessible::Name),
                           item->text(QAccessible::Description)};
        for (int child = item->childCount() - 1; child >= 0; --child)
            pending.prepend(item->child(child));
    }
    return heard;
}

QString role_name(QAccessible::Role role) {
    QString name;
    QDebug(&name).noquote() << role;
    return name.trimmed();
}

// Prints what is heard, for anyone who wants to read it as a screen reader would say it.
void report(const char* window, const QList<Heard>& heard) {
    for (const Heard& each : heard)
        qInfo("%s: %s \"%s\"", window, qPrintable(role_name(each.role)), qPrintable(each.name));
}

void verify_every_control_named(const QList<Heard>& heard) {
    QVERIFY(!heard.isEmpty());
    for (const Heard& each : heard)
        QVERIFY2(!each.name.trimmed().isEmpty(),
                 qPrintable(role_name(each.role) + QStringLiteral(" unnamed")));
}

const Heard* find(const QList<Heard>& heard, const QString& name) {
    for (const Heard& each : heard)
        if (each.name == name)
            return &each;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(std::function<QWidget*(const kestrel::tests::UnitEditorDriver&)>)

class ScreenReaderTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // The fields are named by their labels, the boxes by theirs rather than by what they show,
    // and the descriptions are the tooltips' text.
    void the_unit_editor_names_and_describes_every_control() {
        UnitEditorDriver editor(mission);
        const QList<Heard> heard = heard_in(editor.window);
        report("unit editor", heard);
        verify_every_control_named(heard);
        for (const QString& name :
             {QStringLiteral("Unit Number"), QStringLiteral("Difficulty"),
              QStringLiteral("Unit Type"), QStringLiteral("Xposition"), QStringLiteral("Yposition"),
              QStringLiteral("Height"), QStringLiteral("Angle in degrees"),
              QStringLiteral("Owner(1 = you)"), QStringLiteral("No. of kills"),
              QStringLiteral("Health in %"), QStringLiteral("Placement map"),
              QStringLiteral("Units of the chosen difficulty")})
            QVERIFY2(find(heard, name), qPrintable(name));
        QVERIFY(!find(heard, QStringLiteral("Easy")));
        const Heard* owner = find(heard, QStringLiteral("Owner(1 = you)"));
        QCOMPARE(owner->description, editor.owner()->toolTip());
        // The map says where the unit shown stands, and how to move it from the keyboard.
        const Heard* map = find(heard, QStringLiteral("Placement map"));
        QVERIFY2(map->description.contains(QStringLiteral("X 1000, Y 500")),
                 qPrintable(map->description));
        editor.placement_map()->setFocus();
        QTest::keyClick(editor.placement_map(), Qt::Key_Right);
        QVERIFY2(editor.placement_map()->accessibleDescription().contains(QStringLiteral("X 1030")),
                 qPrintable(editor.placement_map()->accessibleDescription()));
    }

    void the_map_settings_editor_names_every_control() {
        MapSettingsDriver editor(crlf_lines(qt_lines(map_settings_lines())));
        const QList<Heard> heard = heard_in(editor.window);
        report("map settings editor", heard);
        verify_every_control_named(heard);
        for (const QString& name :
             {QStringLiteral("Line Of Sight Settings:"), QStringLiteral("Gravity:"),
              QStringLiteral("All enemies destroyed: Win Game"),
              QStringLiteral("Commander destroyed: Lose Game")})
            QVERIFY2(find(heard, name), qPrintable(name));
        QCOMPARE(editor.planet_type()->accessibleName(),
                 QStringLiteral("Planet type: Green Planet"));
    }

    void the_chooser_names_its_number_box_by_its_label() {
        ChooserDriver chooser;
        chooser.window.show();
        const QList<Heard> heard = heard_in(chooser.window);
        report("chooser", heard);
        verify_every_control_named(heard);
        QVERIFY(find(heard, QStringLiteral("Mission Number")));
        QVERIFY(!find(heard, QStringLiteral("01")));
    }

    // Named by its label, the difficulty box still offers its list of choices and the action
    // that opens it, as any box with a list does.
    void the_difficulty_list_stays_reachable() {
        UnitEditorDriver editor(mission);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(editor.difficulty());
        QVERIFY(box);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Difficulty"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Easy"));
        QAccessibleInterface* list = box->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(box->indexOfChild(list), 0);
        QStringList choices;
        for (int at = 0; at < list->childCount(); ++at)
            choices << list->child(at)->text(QAccessible::Name);
        for (const char* choice : {"Easy", "Medium", "Hard"})
            QVERIFY2(choices.contains(QLatin1String(choice)), qPrintable(choices.join(", ")));

        QAccessibleActionInterface* actions = box->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(editor.difficulty()->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!editor.difficulty()->view()->isVisible());
    }

    void alt_keys_reach_the_labelled_fields_data() {
        using ControlOf = std::function<QWidget*(const UnitEditorDriver&)>;
        QTest::addColumn<Qt::Key>("letter");
        QTest::addColumn<ControlOf>("control_of");
        QTest::newRow("kills") << Qt::Key_K << ControlOf(&UnitEditorDriver::kills);
        QTest::newRow("X position") << Qt::Key_X << ControlOf(&UnitEditorDriver::x_position);
        // A slider's label leads to the box beside it, where the value is typed.
        QTest::newRow("health, typed") << Qt::Key_E << ControlOf(&UnitEditorDriver::health_value);
        QTest::newRow("angle, typed") << Qt::Key_G << ControlOf(&UnitEditorDriver::angle_value);
        // Neither has a label to carry its key.
        QTest::newRow("map") << Qt::Key_R << ControlOf(&UnitEditorDriver::placement_map);
        QTest::newRow("list of units") << Qt::Key_L << ControlOf(&UnitEditorDriver::unit_list);
    }

    // Each label's Alt key reaches its field.
    void alt_keys_reach_the_labelled_fields() {
        QFETCH(Qt::Key, letter);
        QFETCH(std::function<QWidget*(const UnitEditorDriver&)>, control_of);
        UnitEditorDriver editor(mission);
        // No window manager activates it under a bare X server.
        QApplication::setActiveWindow(&editor.window);
        QTRY_VERIFY(editor.window.isActiveWindow());
        QTest::keyClick(&editor.window, letter, Qt::AltModifier);
        const QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == control_of(editor),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
