#pragma once

class QLineEdit;
class QWidget;

namespace kestrel {

// Whether the user may change a control, or it only shows a value.
enum class Editing { by_user, shown_only };

// Marks a control whose mission line holds no "=": that line is not a setting, and Save Changes
// leaves it as it is. The control's text is struck through, its tooltip ends saying why, and a
// control the user could change is disabled. With marked false, undoes all that.
void mark_not_a_setting(QWidget& control, Editing editing, bool marked);

// Takes out of the field every line feed that the user types, pastes or drops into it, as the
// game may end a line there; line feeds the field was given by the program stay.
void drop_typed_line_feeds(QLineEdit& field);

} // namespace kestrel
