/*
 * Strips carriage returns from a field's text as it is entered, and always accepts the result.
 */
#include "unit_editor/line_break_filter.hpp"

namespace kestrel {

QValidator::State LineBreakFilter::validate(QString& input, int& position) const {
    const QChar carriage_return = u'\r';
    // The cursor moves back by the returns before it: for "a\r\nb" with the cursor at 3, the
    // cursor ends at 2 in "a\nb".
    position -= static_cast<int>(input.left(position).count(carriage_return));
    input.remove(carriage_return);
    return Acceptable;
}

} // namespace kestrel
