#pragma once

#include "window_support/editing_session.hpp"

#include <QFrame>

class QLabel;
class QPushButton;

namespace kestrel {

// The bar an editor shows below its controls while its mission's file was changed or removed by
// another program: what happened, and Reload, Merge and Ignore. The window grows by the bar's
// height while it shows, so that no control moves or is covered.
class DiskNoticeBar : public QFrame {
    Q_OBJECT

  public:
    DiskNoticeBar(EditingSession& session, QWidget& window);

    [[nodiscard]] QPushButton& reload_button() const { return *reload_; }
    [[nodiscard]] QPushButton& merge_button() const { return *merge_; }
    [[nodiscard]] QPushButton& ignore_button() const { return *ignore_; }
    [[nodiscard]] QString text() const;

  private:
    void follow_notice();

    EditingSession& session_;
    QWidget& window_;
    QLabel* text_;
    QPushButton* reload_;
    QPushButton* merge_;
    QPushButton* ignore_;
};

} // namespace kestrel
