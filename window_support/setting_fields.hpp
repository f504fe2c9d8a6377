#pragma once

#include "checks/value_rules.hpp"

#include <string_view>

class QLineEdit;
class QString;

namespace kestrel {

// What is wrong with a field's value: text is what the field shows, value what the mission would
// hold for it.
[[nodiscard]] ValueProblem value_problem_of(const QString& text, std::string_view value,
                                            FieldHolds holds);

// The sentence for a field's problem, as its tooltip and the question before a save show it; empty
// for none.
[[nodiscard]] QString problem_sentence(ValueProblem problem, const QString& text);

// Takes out of the field every line feed that the user types, pastes or drops into it, as the
// game may end a line there; line feeds the field was given by the program stay.
void drop_typed_line_feeds(QLineEdit& field);

} // namespace kestrel
