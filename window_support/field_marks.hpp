#pragma once

#include <QString>

#include <cstddef>

class QWidget;

namespace kestrel {

// Whether the user may change a control, or it only shows a value.
enum class Editing { by_user, shown_only };

// What a control tells about its value besides the value itself. draw_marks alone draws them.
struct FieldMarks {
    enum class Problem {
        value,     // a value the game would misread, or text where a number belongs
        not_found, // a unit number that finds no unit
    };

    // What it holds, its key and its range: the first lines of its tooltip.
    QString help{};
    // The length of a value too long to edit, which the field holds whole; 0 for none.
    std::size_t held_length = 0;
    // Its line holds no "=": it is not a setting, and Save Changes leaves it as it is.
    bool not_a_setting = false;
    // What is wrong with its value; empty when nothing is.
    QString problem{};
    Problem problem_kind = Problem::value;
};

// Draws the marks into the control. Its tooltip says, a line each, what it holds, why a held
// value cannot be edited there, that its line is not a setting, and its problem. Its background
// is tinted for a problem, else for a held value, from the palette's own field colour. A line that
// is not a setting is struck through and, where the user could change the control, disabled.
void draw_marks(QWidget& control, const FieldMarks& marks, Editing editing = Editing::by_user);

} // namespace kestrel
