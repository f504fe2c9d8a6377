#include "app/termination_signals.hpp"

#ifndef _WIN32
#include <csignal>
#include <initializer_list>
#endif

namespace kestrel {

void end_at_once_on_termination_signals() {
#ifndef _WIN32
    for (const int signal : {SIGTERM, SIGINT})
        std::signal(signal, SIG_DFL);
    struct sigaction hangup {};
    if (::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN)
        std::signal(SIGHUP, SIG_DFL);
#endif
}

} // namespace kestrel
