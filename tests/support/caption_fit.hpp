#pragma once

#include <QStringList>

class QWidget;

namespace kestrel::testing {

// The controls of window whose caption or text needs more room than the control has.
[[nodiscard]] QStringList controls_cut_short(const QWidget& window);

} // namespace kestrel::testing
