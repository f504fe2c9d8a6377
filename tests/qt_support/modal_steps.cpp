#include "modal_steps.hpp"

#include <QAbstractButton>
#include <QApplication>

namespace kestrel::tests {

ModalSteps::ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // A window asked again is a new turn, even when Qt gives it the same address.
        if (!modal || done() || !modal->isVisible())
            return;
        if (steps_[next_](*modal))
            ++next_;
    });
    poll_.start(10);
}

QAbstractButton* button_captioned(QWidget& window, const QString& caption) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == caption)
            return button;
    return nullptr;
}

} // namespace kestrel::tests
