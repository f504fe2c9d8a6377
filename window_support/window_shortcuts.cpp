#include "window_support/window_shortcuts.hpp"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kestrel {

void add_close_shortcuts(QWidget& window) {
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &window),
                     &QShortcut::activated, &window, &QWidget::close);
    // One window is shown at a time: once it has closed, nothing is left for the run to show.
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window),
                     &QShortcut::activated, &window, [&window] {
                         if (window.close())
                             QApplication::exit(0);
                     });
}

} // namespace kestrel
