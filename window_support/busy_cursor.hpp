#pragma once

#include <QApplication>
#include <QCursor>

#include <utility>

namespace kestrel {

// Runs work, which may take seconds on the window's thread (reading or writing a mission of many
// megabytes), with the wait cursor shown over every window, so that the user sees it is under
// way; the cursor is back as it was when work returns or throws. Never around a question: the
// cursor would show over it too.
template <typename Work> decltype(auto) while_busy(Work&& work) {
    struct Busy {
        Busy() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
        ~Busy() { QApplication::restoreOverrideCursor(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    } busy;
    return std::forward<Work>(work)();
}

} // namespace kestrel
