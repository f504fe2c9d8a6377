#include "unit_editor/unit_number_state.hpp"

#include "window_support/tints.hpp"

#include <QLineEdit>
#include <QPalette>

namespace kestrel {
void show_unit_not_found(QLineEdit& field, const QString& note) {
    QPalette tinted = field.palette();
    tinted.setColor(QPalette::Base, not_found_tint(unmarked_palette(field)));
    field.setPalette(tinted);
    field.setToolTip(note);
}

void show_unit_found(QLineEdit& field, const QString& tooltip) {
    // An empty palette inherits the window's again.
    field.setPalette(QPalette());
    field.setToolTip(tooltip);
}

} // namespace kestrel
