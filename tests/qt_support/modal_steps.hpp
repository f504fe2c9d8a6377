#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;

namespace kestrel::tests {

// While it lives, hands each modal window that opens, in turn, to the next step, which answers or
// closes it; a step returns false when the window is not yet the one it waits for. Once every
// step ran, windows are left open (a test that waits for them fails by its timeout).
class ModalSteps {
  public:
    using Step = std::function<bool(QWidget& modal)>;

    explicit ModalSteps(std::vector<Step> steps);

    [[nodiscard]] bool done() const { return next_ == steps_.size(); }

  private:
    QTimer poll_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

// The button of a message box or dialog whose caption, without its "&", reads caption; null when
// there is none.
[[nodiscard]] QAbstractButton* button_captioned(QWidget& window, const QString& caption);

} // namespace kestrel::tests
