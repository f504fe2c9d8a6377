#include "unit_editor/form1.hpp"

#include "app/mission_saving.hpp"

#include <QCloseEvent>

namespace kestrel {

Form1::Form1(MissionDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("The Kestrom Unit Editor by Quillamor"));
    hide();
}

void Form1::closeEvent(QCloseEvent* event) {
    if (may_close(this, document_))
        event->accept();
    else
        event->ignore();
}

} // namespace kestrel
