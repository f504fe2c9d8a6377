#include "saving_in_a_child.hpp"

#include "child_process.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kestrel::tests {
namespace {

// The descriptor that the next file opened gets: the save's new file, as the save opens nothing
// before it.
int next_descriptor() {
    const int descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(descriptor);
    return descriptor;
}

} // namespace

std::string name_of(TemporaryFile kind) {
    return kind == TemporaryFile::Unnamed ? "UnnamedTemporaryFile" : "NamedTemporaryFile";
}

std::vector<SyscallFault> faults_for(TemporaryFile kind) {
    if (kind == TemporaryFile::Unnamed)
        return {};
    // O_TMPFILE includes O_DIRECTORY; only the rest of it tells the two apart.
    constexpr auto unnamed_bit = static_cast<std::uint32_t>(O_TMPFILE & ~O_DIRECTORY);
    std::vector<SyscallFault> faults{{.number = SYS_openat,
                                      .when = SyscallFault::When::ArgumentHasBits,
                                      .argument = 2,
                                      .value = unnamed_bit,
                                      .error = EOPNOTSUPP}};
#ifdef SYS_open
    faults.push_back({.number = SYS_open,
                      .when = SyscallFault::When::ArgumentHasBits,
                      .argument = 1,
                      .value = unnamed_bit,
                      .error = EOPNOTSUPP});
#endif
    return faults;
}

SaveOutcome save_in_child(MissionFile& mission, const std::string& game_path, TemporaryFile kind,
                          const FaultsAt& faults, const std::function<std::string()>& prepare) {
    const ChildEnd end = run_in_child([&]() -> Texts {
        // A child killed on purpose leaves no core file behind.
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (prepare) {
            if (std::string failure = prepare(); !failure.empty())
                return {failure};
        }
        std::vector<SyscallFault> in_force = faults_for(kind);
        if (faults) {
            const std::vector<SyscallFault> aimed = faults(next_descriptor());
            in_force.insert(in_force.end(), aimed.begin(), aimed.end());
        }
        if (std::string failure = install_syscall_faults(in_force); !failure.empty())
            return {failure};
        const Status saved = mission.write(game_path);
        return {"", saved.ok() ? "saved" : "failed", saved.message()};
    });
    SaveOutcome outcome;
    outcome.died = end.texts.empty();
    outcome.signal = end.signal;
    if (!end.texts.empty())
        outcome.skipped = end.texts[0];
    if (end.texts.size() >= 3) {
        outcome.saved = end.texts[1] == "saved";
        outcome.message = end.texts[2];
    }
    return outcome;
}

} // namespace kestrel::tests
