#pragma once

#include <QString>

class QLineEdit;

namespace kestrel {

// The unit number field tinted, with a tooltip saying what was not found, while the number
// typed finds no unit.
void show_unit_not_found(QLineEdit& field, const QString& note);

// Back to its usual look and tooltip once a number finds a unit.
void show_unit_found(QLineEdit& field, const QString& tooltip);

} // namespace kestrel
