#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace kestrel::testing {

// Answers the next modal message box with the given button while the object lives, and keeps
// its text, so that a test can press a button that opens one.
class MessageBoxAnswer {
  public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton button);

    [[nodiscard]] bool answered() const { return answered_; }
    [[nodiscard]] const QString& text() const { return text_; }

  private:
    QTimer poll_;
    QMessageBox::StandardButton button_;
    bool answered_ = false;
    QString text_;
};

} // namespace kestrel::testing
