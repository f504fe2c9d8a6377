#pragma once

#include <QStringList>

class QWidget;

namespace kestrel::tests {

// The controls of window whose caption or text needs more room than the control has, in each font
// that the editor may choose (on Windows as well, through a font with the same metrics), and each
// font that is not installed here.
[[nodiscard]] QStringList controls_cut_short(const QWidget& window);

} // namespace kestrel::tests
