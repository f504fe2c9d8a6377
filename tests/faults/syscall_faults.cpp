#include "syscall_faults.hpp"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

namespace kestrel::tests {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t native_architecture = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t native_architecture = 0;
#endif

static_assert(std::endian::native == std::endian::little,
              "arguments are compared through their low 32 bits, which come first");

constexpr std::uint32_t argument_offset(unsigned argument) {
    return static_cast<std::uint32_t>(offsetof(seccomp_data, args) +
                                      argument * sizeof(std::uint64_t));
}

sock_filter load(std::uint32_t offset) {
    return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset);
}

sock_filter jump_unless(std::uint16_t test, std::uint32_t value, std::uint8_t skipped) {
    return BPF_JUMP(BPF_JMP | test | BPF_K, value, 0, skipped);
}

sock_filter give(std::uint32_t action) {
    return BPF_STMT(BPF_RET | BPF_K, action);
}

std::vector<sock_filter> program_for(std::span<const SyscallFault> faults) {
    // Calls through another architecture's numbers are left alone.
    std::vector<sock_filter> program{
        load(offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, native_architecture, 1, 0),
        give(SECCOMP_RET_ALLOW),
    };
    for (const SyscallFault& fault : faults) {
        const bool looks_at_argument = fault.when != SyscallFault::When::Always;
        program.push_back(load(offsetof(seccomp_data, nr)));
        program.push_back(jump_unless(BPF_JEQ, static_cast<std::uint32_t>(fault.number),
                                      looks_at_argument ? 3 : 1));
        if (looks_at_argument) {
            program.push_back(load(argument_offset(fault.argument)));
            const std::uint16_t test =
                fault.when == SyscallFault::When::ArgumentEquals ? BPF_JEQ : BPF_JSET;
            program.push_back(jump_unless(test, fault.value, 1));
        }
        program.push_back(give(fault.error == 0
                                   ? SECCOMP_RET_KILL_PROCESS
                                   : SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(fault.error) &
                                                          SECCOMP_RET_DATA)));
    }
    program.push_back(give(SECCOMP_RET_ALLOW));
    return program;
}

} // namespace

std::string install_syscall_faults(std::span<const SyscallFault> faults) {
    if (native_architecture == 0)
        return "system call filters are not set up for this processor";
    std::vector<sock_filter> program = program_for(faults);
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return std::string("system call filters are not allowed here: ") + std::strerror(errno);
    return {};
}

} // namespace kestrel::tests
