#include "window_support/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace kestrel {
namespace {

class TooltipDescriptions : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTipChange) {
            auto* control = static_cast<QWidget*>(watched);
            control->setAccessibleDescription(control->toolTip());
        }
        return false;
    }
};

// A box with a list to choose from. Qt names such a box after its current text on some systems;
// this one is named by its accessible name (its label's text, once a label names it), or as Qt
// names any widget. The rest is as Qt's own: its value is what it shows, its children are the
// list it drops down (and the field it takes typing in), and its actions open and close that
// list.
class LabelledComboBox : public QAccessibleWidget {
  public:
    explicit LabelledComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    [[nodiscard]] QString text(QAccessible::Text which) const override {
        switch (which) {
        case QAccessible::Name:
            return box()->accessibleName().isEmpty() ? QAccessibleWidget::text(which)
                                                     : box()->accessibleName();
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(which);
        }
    }

    [[nodiscard]] int childCount() const override { return box()->isEditable() ? 2 : 1; }

    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    [[nodiscard]] QStringList actionNames() const override {
        return {showMenuAction(), pressAction()};
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction())
            return {QKeySequence(Qt::ALT | Qt::Key_Down).toString(QKeySequence::NativeText)};
        return {};
    }

  private:
    [[nodiscard]] QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* labelled_combo_boxes(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QComboBox"))
        return new LabelledComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void name_boxes_by_their_labels() {
    static const bool installed = [] {
        QAccessible::installFactory(labelled_combo_boxes);
        return true;
    }();
    Q_UNUSED(installed);
}

void describe_controls_by_their_tooltips(QWidget& window) {
    auto* descriptions = new TooltipDescriptions(&window);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->setAccessibleDescription(control->toolTip());
        control->installEventFilter(descriptions);
    }
}

} // namespace kestrel
