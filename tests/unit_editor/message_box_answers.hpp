#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace kestrel::testing {

// While it lives, answers every modal message box: with the given button where the box offers
// it, otherwise with the box's own default. Keeps the text of each box in order.
class MessageBoxAnswers {
  public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton button);

    [[nodiscard]] const QStringList& texts() const { return texts_; }

  private:
    void answer_open_box();

    QTimer poll_;
    QMessageBox::StandardButton button_;
    QStringList texts_;
};

} // namespace kestrel::testing
