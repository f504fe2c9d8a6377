#pragma once

#include <QLabel>
#include <QTimer>

namespace kestrel {

// A line that tells the user briefly what just happened (the file was written, typed edits were
// dropped), then goes.
class TransientNote : public QLabel {
    Q_OBJECT

  public:
    explicit TransientNote(QWidget* parent = nullptr);

    void tell(const QString& text);

  private:
    QTimer hide_;
};

} // namespace kestrel
