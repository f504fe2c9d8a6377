#pragma once

#include <QValidator>

namespace kestrel {

// A carriage return ends a line in a mission file, so a value holding one would split its line
// in two when saved and shift every line after it. Text typed or pasted into a field loses its
// carriage returns on the way in.
class OneLineValidator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace kestrel
