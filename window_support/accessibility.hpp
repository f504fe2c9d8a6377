#pragma once

class QWidget;

namespace kestrel {

// Gives each control of window the text of its tooltip as its accessible description, now and
// whenever the tooltip changes: what a sighted user reads on hovering, a screen reader says.
void describe_controls_by_their_tooltips(QWidget& window);

// Call before any window is made. Qt names a box with a list to choose from after its current
// text on some systems; from then on such a box is named by its accessible name (its label's
// text, once a label names it) where it has one, and its text is its value.
void name_boxes_by_their_labels();

} // namespace kestrel
