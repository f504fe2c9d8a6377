#pragma once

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

    [[nodiscard]] bool answered() const { return !texts_.isEmpty(); }
    // The first box's text; empty while no box was answered.
    [[nodiscard]] QString text() const { return texts_.value(0); }
    [[nodiscard]] const QStringList& texts() const { return texts_; }

  private:
    void answer_open_box();

    QTimer poll_;
    QMessageBox::StandardButton button_;
    QStringList texts_;
};

} // namespace kestrel::tests
