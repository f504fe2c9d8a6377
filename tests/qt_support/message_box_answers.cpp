#include "message_box_answers.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace kestrel::tests {

MessageBoxAnswers::MessageBoxAnswers(QMessageBox::StandardButton button)
    : MessageBoxAnswers(QList<QMessageBox::StandardButton>{button}) {}

MessageBoxAnswers::MessageBoxAnswers(const QList<QMessageBox::StandardButton>& buttons)
    : buttons_(buttons) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { answer_open_box(); });
    poll_.start(10);
}

void MessageBoxAnswers::answer_open_box() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    const QMessageBox::StandardButton button = buttons_.value(texts_.size(), buttons_.last());
    texts_ << box->text();
    QAbstractButton* choice = box->button(button);
    if (!choice)
        choice = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
    if (choice)
        choice->click();
    else
        box->reject();
}

} // namespace kestrel::tests
