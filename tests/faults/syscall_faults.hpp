#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kestrel::tests {

// A system call that the kernel makes fail with an error, or that kills the calling process
// before it runs. The library under test runs as shipped: nothing is wrapped or linked in.
struct SyscallFault {
    enum class When { Always, ArgumentEquals, ArgumentHasBits };

    long number = -1;
    When when = When::Always;
    unsigned argument = 0;   // which argument When looks at, from 0
    std::uint32_t value = 0; // compared with the low 32 bits of that argument
    int error = 0;           // 0 kills the process instead
};

// Puts the faults in force for the rest of the calling process's life, so call it in a forked
// child. Empty on success, otherwise why this machine does not allow it.
std::string install_syscall_faults(std::span<const SyscallFault> faults);

} // namespace kestrel::tests
