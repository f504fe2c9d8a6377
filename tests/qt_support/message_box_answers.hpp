#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

namespace kestrel::tests {

// What a message box showed.
struct AnsweredBox {
    QString title;
    QString text;
    QStringList buttons; // captions without their Alt key's "&"
    QString default_button;
};

// While it lives, answers every modal message box: with the given button where the box offers
// it, otherwise with the box's own default. Keeps what each box showed, in order, so that a test
// can press a button that opens one.
class MessageBoxAnswers {
  public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton button);
    // The boxes in turn, each with the next button; the last answers every box after it.
    explicit MessageBoxAnswers(const QList<QMessageBox::StandardButton>& buttons);
    // With the button whose caption (its Alt key's "&" aside) reads caption.
    struct Caption {
        QString text;
    };
    explicit MessageBoxAnswers(const Caption& caption);
    // With Alt and the letter pressed in the box, as a user at the keyboard answers. A box the
    // key leaves open for a second (a button clicked by its key takes a moment) is rejected, so
    // that the test goes on.
    struct AltKey {
        Qt::Key letter;
    };
    explicit MessageBoxAnswers(const AltKey& key);

    [[nodiscard]] bool answered() const { return !texts_.isEmpty(); }
    // The first box's text; empty while no box was answered.
    [[nodiscard]] QString text() const { return texts_.value(0); }
    [[nodiscard]] const QStringList& texts() const { return texts_; }
    [[nodiscard]] const std::vector<AnsweredBox>& boxes() const { return boxes_; }
    // Whether a box stayed open after its Alt key was pressed.
    [[nodiscard]] bool alt_key_failed() const { return alt_key_failed_; }

  private:
    void answer_open_box();

    QTimer poll_;
    QList<QMessageBox::StandardButton> buttons_;
    QString caption_;
    Qt::Key alt_key_ = Qt::Key_unknown;
    QMessageBox* pressed_in_ = nullptr;
    QElapsedTimer since_pressed_;
    bool alt_key_failed_ = false;
    QStringList texts_;
    std::vector<AnsweredBox> boxes_;
};

// Runs action, answering each message box it opens with the button whose caption reads answer
// (or, without one, the box's default); what the boxes showed, in order.
[[nodiscard]] std::vector<AnsweredBox> answer_boxes(const std::function<void()>& action,
                                                    const QString& answer);

} // namespace kestrel::tests
