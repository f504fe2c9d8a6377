#include "message_box_answers.hpp"

#include "window_controls.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kestrel::tests {

MessageBoxAnswers::MessageBoxAnswers(QMessageBox::StandardButton button)
    : MessageBoxAnswers(QList<QMessageBox::StandardButton>{button}) {}

MessageBoxAnswers::MessageBoxAnswers(const QList<QMessageBox::StandardButton>& buttons)
    : buttons_(buttons) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { answer_open_box(); });
    poll_.start(10);
}

MessageBoxAnswers::MessageBoxAnswers(const Caption& caption)
    : MessageBoxAnswers(QMessageBox::NoButton) {
    caption_ = caption.text;
}

MessageBoxAnswers::MessageBoxAnswers(const AltKey& key) : MessageBoxAnswers(QMessageBox::NoButton) {
    alt_key_ = key.letter;
}

void MessageBoxAnswers::answer_open_box() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (alt_key_ != Qt::Key_unknown && box == pressed_in_) {
        constexpr int key_answers_within_ms = 1000;
        if (since_pressed_.elapsed() > key_answers_within_ms) {
            alt_key_failed_ = true;
            box->reject();
        }
        return;
    }
    AnsweredBox shown{box->windowTitle(), box->text(), {}, {}};
    if (box->defaultButton())
        shown.default_button = caption_text(box->defaultButton()->text());
    QAbstractButton* choice = box->button(buttons_.value(texts_.size(), buttons_.last()));
    for (QAbstractButton* button : box->buttons()) {
        shown.buttons << caption_text(button->text());
        if (!caption_.isEmpty() && caption_text(button->text()) == caption_)
            choice = button;
    }
    texts_ << shown.text;
    boxes_.push_back(shown);
    if (alt_key_ != Qt::Key_unknown) {
        pressed_in_ = box;
        since_pressed_.start();
        // An Alt key works in the active window, which no window manager makes the box under a
        // bare X server.
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, alt_key_, Qt::AltModifier);
        return;
    }
    if (!choice)
        choice = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
    if (choice)
        choice->click();
    else
        box->reject();
}

std::vector<AnsweredBox> answer_boxes(const std::function<void()>& action, const QString& answer) {
    MessageBoxAnswers answers(MessageBoxAnswers::Caption{answer});
    action();
    return answers.boxes();
}

} // namespace kestrel::tests
