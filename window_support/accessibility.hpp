#pragma once

class QWidget;

namespace kestrel {

// Gives each control of window the text of its tooltip as its accessible description, now and
// whenever the tooltip changes: what a sighted user reads on hovering, a screen reader says.
void describe_controls_by_their_tooltips(QWidget& window);

// Call before any window is made. Qt names a box with a list to choose from after its current
// text on some systems; from then on a box that a label names (its accessible name) is named so,
// its text is its value, and its list and the action that opens it stay as Qt gives them.
void name_boxes_by_their_labels();

} // namespace kestrel
