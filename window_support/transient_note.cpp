#include "window_support/transient_note.hpp"

#include <QAccessible>

namespace kestrel {
namespace {

constexpr int shown_milliseconds = 5000;

} // namespace

TransientNote::TransientNote(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("note"));
    setTextFormat(Qt::PlainText);
    hide_.setSingleShot(true);
    hide_.setInterval(shown_milliseconds);
    connect(&hide_, &QTimer::timeout, this, [this] {
        clear();
        hide();
    });
    hide();
}

void TransientNote::tell(const QString& text) {
    setText(text);
    setToolTip(text);
    show();
    raise();
    hide_.start();
    // Screen readers hear it as it comes.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace kestrel
