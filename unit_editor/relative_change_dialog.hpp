#pragma once

#include "window_logic/selection_fields.hpp"

#include <optional>

class QWidget;

namespace kestrel {

// Asks which numeric field of the selected units to change, whether to add an amount to it or
// scale it by a percentage, and the amount ("Change 3 Selected Units"), starting from the change
// asked for last. Nothing when the user cancels; an amount that is not a number is handed on as
// one (not a finite number), for the change to refuse.
[[nodiscard]] std::optional<RelativeChange>
ask_for_relative_change(QWidget& parent, int unit_count, const std::optional<RelativeChange>& last);

} // namespace kestrel
