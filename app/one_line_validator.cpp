/*
 * Strips every carriage return from the text and moves the cursor back past those before it, so
 * any input is acceptable.
 */
#include "app/one_line_validator.hpp"

namespace kestrel {

QValidator::State OneLineValidator::validate(QString& input, int& position) const {
    constexpr QChar carriage_return = u'\r';
    position -= static_cast<int>(input.left(position).count(carriage_return));
    input.remove(carriage_return);
    return Acceptable;
}

} // namespace kestrel
