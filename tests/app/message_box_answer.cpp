/*
 * Polls every 10 ms for the active modal QMessageBox and answers only the first one it sees: it
 * keeps the box's text, stops polling, and clicks the chosen button, or rejects the box when that
 * button is not on it.
 */
#include "message_box_answer.hpp"

#include <QAbstractButton>
#include <QApplication>

namespace kestrel::testing {

MessageBoxAnswer::MessageBoxAnswer(QMessageBox::StandardButton button) : button_(button) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || answered_)
            return;
        answered_ = true;
        text_ = box->text();
        poll_.stop();
        if (QAbstractButton* pressed = box->button(button_))
            pressed->click();
        else
            box->reject();
    });
    poll_.start();
}

} // namespace kestrel::testing
