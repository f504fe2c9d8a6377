#include "window_support/accessibility.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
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

// A box with a list, named as its accessible name says, its value what it shows.
class NamedComboBox : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    [[nodiscard]] QString text(QAccessible::Text which) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        switch (which) {
        case QAccessible::Name:
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        case QAccessible::Value:
            return box->currentText();
        default:
            return QAccessibleWidget::text(which);
        }
    }
};

QAccessibleInterface* named_combo_boxes(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QComboBox"))
        return new NamedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void name_boxes_by_their_labels() {
    static const bool installed = [] {
        QAccessible::installFactory(named_combo_boxes);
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
