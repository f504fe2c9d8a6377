#include "app/termination_signals.hpp"

#ifndef _WIN32
#include <csignal>
#include <initializer_list>
#endif

namespace kestrel {

void end_at_once_on_termination_signals() {
#ifndef _WIN32
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, SIG_DFL);
#endif
}

} // namespace kestrel
