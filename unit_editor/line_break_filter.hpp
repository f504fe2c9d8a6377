#pragma once

#include <QValidator>

namespace kestrel {

// A carriage return ends a line in a mission file, so a value that held one would split its line
// in two when saved. Pasted text loses its carriage returns on the way into a field.
class LineBreakFilter : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace kestrel
