/*
 * Outside Windows, SIGTERM, SIGINT and SIGHUP are first set back to their default action, then
 * given a handler that only writes the signal's number to a nonblocking pipe. A socket notifier on
 * the pipe's read end runs keep on the owner's thread and then raises the signal again with its
 * default action. An ignored SIGHUP is left ignored in both steps.
 */
#include "app/termination_signals.hpp"

#include <QObject>

#ifndef _WIN32
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>
#endif

namespace kestrel {

#ifndef _WIN32
namespace {

constexpr std::initializer_list<int> ending_signals = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes the signal's number to this pipe: the window's thread reads it.
int signal_pipe[2] = {-1, -1};
std::atomic<bool> ending{false};

// Resetting to the default before raising makes the signal end the process as if no handler had
// been set.
void end_now(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void note_ending_signal(int signal) {
    // Only the first signal reaches the pipe; any later one, even while keep runs, ends the
    // process at once.
    if (ending.exchange(true)) {
        end_now(signal);
        return;
    }
    const auto number = static_cast<unsigned char>(signal);
    if (::write(signal_pipe[1], &number, 1) != 1)
        end_now(signal);
}

bool ignored(int signal) {
    struct sigaction action {};
    return ::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

} // namespace
#endif

void end_at_once_on_termination_signals() {
#ifndef _WIN32
    for (const int signal : ending_signals)
        if (signal != SIGHUP || !ignored(SIGHUP))
            std::signal(signal, SIG_DFL);
#endif
}

void keep_recovery_on_termination_signals(QObject& owner, std::function<void()> keep) {
#ifndef _WIN32
    // Without the pipe the signals go on ending the editor at once.
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [keep = std::move(keep)] {
        unsigned char number = 0;
        if (::read(signal_pipe[0], &number, 1) != 1)
            return;
        keep();
        end_now(number);
    });
    struct sigaction action {};
    action.sa_handler = note_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : ending_signals)
        if (signal != SIGHUP || !ignored(SIGHUP))
            ::sigaction(signal, &action, nullptr);
#else
    static_cast<void>(owner);
    static_cast<void>(keep);
#endif
}

} // namespace kestrel
