// Launches programs in turn on the X display and measures, for each launch, the time from the
// fork to the X server's notice that the program's first top-level window is mapped. The first
// program is set against the second, the baseline, and against the last, which draws the same. The
// timer waits on the server's own MapNotify event, so no polling adds to what it measures.
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string path;
    std::vector<double> milliseconds;
};

void drain_events(Display* display) {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

// Milliseconds from launch to the first top-level map, or a negative value when the program
// ended without mapping a window.
double time_one_launch(Display* display, const std::string& path) {
    drain_events(display);
    const Clock::time_point launched = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // The programs' own messages would only interleave with the figures.
        if (const int null_device = open("/dev/null", O_WRONLY); null_device >= 0) {
            dup2(null_device, STDOUT_FILENO);
            dup2(null_device, STDERR_FILENO);
        }
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return -1;

    double elapsed = -1;
    const int connection = ConnectionNumber(display);
    while (elapsed < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                elapsed =
                    std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
                break;
            }
        }
        if (elapsed >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return -1;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval wait_at_most{0, 50000};
        select(connection + 1, &readable, nullptr, nullptr, &wait_at_most);
    }
    kill(child, SIGTERM);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    // --no-goals: only the figures, for programs that are not the editor against a bare one.
    const bool goals = argc < 2 || std::string(argv[1]) != "--no-goals";
    if (!goals) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "Usage: %s [--no-goals] RUNS PROGRAM BASELINE_PROGRAM [OTHER_PROGRAM...]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "Cannot open the X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<Program> programs;
    for (int argument = 2; argument < argc; ++argument)
        programs.push_back({argv[argument], {}});
    constexpr int warm_up_runs = 2;
    for (int run = 0; run < warm_up_runs + runs; ++run) {
        // Which program goes first changes every round, so that none always follows another.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            Program& program = programs[(static_cast<std::size_t>(run) + turn) % programs.size()];
            const double elapsed = time_one_launch(display, program.path);
            if (elapsed < 0) {
                std::fprintf(stderr, "%s ended without showing a window\n", program.path.c_str());
                return 1;
            }
            if (run >= warm_up_runs)
                program.milliseconds.push_back(elapsed);
        }
    }

    const double baseline = median(programs[1].milliseconds);
    for (const Program& program : programs) {
        const auto [fastest, slowest] =
            std::minmax_element(program.milliseconds.begin(), program.milliseconds.end());
        std::printf("%-56s median %6.1f ms = %4.2f x baseline  (fastest %.1f, slowest %.1f)\n",
                    program.path.c_str(), median(program.milliseconds),
                    median(program.milliseconds) / baseline, *fastest, *slowest);
    }
    if (!goals) {
        XCloseDisplay(display);
        return 0;
    }
    const double ratio = median(programs[0].milliseconds) / baseline;
    std::printf("%d launches each; the editor takes %.2f x the bare program (goal: at most 1.20): "
                "%s\n",
                runs, ratio, ratio <= 1.2 ? "met" : "not met");
    // The last program draws what the editor's first window draws: the editor's own cost.
    if (programs.size() > 2) {
        const Program& same_captions = programs.back();
        const double own = median(programs[0].milliseconds) / median(same_captions.milliseconds);
        std::printf("the editor takes %.2f x %s (goal: at most 1.05): %s\n", own,
                    same_captions.path.c_str(), own <= 1.05 ? "met" : "not met");
    }
    XCloseDisplay(display);
    return 0;
}
