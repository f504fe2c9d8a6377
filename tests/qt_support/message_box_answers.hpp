#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace kestrel::tests {

// While it lives, answers every modal message box: with the given button where the box offers
// it, otherwise with the box's own default. Keeps the text of each box in order, so that a test
// can press a button that opens one.
class MessageBoxAnswers {
  public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton button);
    // The boxes in turn, each with the next button; the last answers every box after it.
    explicit MessageBoxAnswers(const QList<QMessageBox::StandardButton>& buttons);

    [[nodiscard]] bool answered() const { return !texts_.isEmpty(); }
    // The first box's text; empty while no box was answered.
    [[nodiscard]] QString text() const { return texts_.value(0); }
    [[nodiscard]] const QStringList& texts() const { return texts_; }

  private:
    void answer_open_box();

    QTimer poll_;
    QList<QMessageBox::StandardButton> buttons_;
    QStringList texts_;
};

} // namespace kestrel::tests
