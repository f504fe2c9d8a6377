#pragma once

#include "checks/value_rules.hpp"

#include <string_view>

class QLineEdit;
class QString;
class QWidget;

namespace kestrel {

// Whether the user may change a control, or it only shows a value.
enum class Editing { by_user, shown_only };

// Marks a control whose mission line holds no "=": that line is not a setting, and Save Changes
// leaves it as it is. The control's text is struck through, its tooltip ends saying why, and a
// control the user could change is disabled. With marked false, undoes all that.
void mark_not_a_setting(QWidget& control, Editing editing, bool marked);

// What is wrong with a field's value: text is what the field shows, value what the mission would
// hold for it.
[[nodiscard]] ValueProblem value_problem_of(const QString& text, std::string_view value,
                                            FieldHolds holds);

// The sentence for a field's problem, as its tooltip and the question before a save show it; empty
// for none.
[[nodiscard]] QString problem_sentence(ValueProblem problem, const QString& text);

// Marks a field whose text the game would not read as the value meant (see problem), with a tint
// and the problem at the end of its tooltip; an empty problem takes the mark away.
void mark_value_problem(QLineEdit& field, const QString& problem);

// Takes out of the field every line feed that the user types, pastes or drops into it, as the
// game may end a line there; line feeds the field was given by the program stay.
void drop_typed_line_feeds(QLineEdit& field);

} // namespace kestrel
