#include "child_process.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel::tests {
namespace {

std::string packed(const Texts& texts) {
    std::string bytes;
    for (const std::string& text : texts) {
        const auto size = static_cast<std::uint64_t>(text.size());
        bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
        bytes.append(text);
    }
    return bytes;
}

Texts unpacked(std::string_view bytes) {
    Texts texts;
    std::uint64_t size = 0;
    while (bytes.size() >= sizeof size) {
        std::memcpy(&size, bytes.data(), sizeof size);
        bytes.remove_prefix(sizeof size);
        if (size > bytes.size())
            break;
        texts.emplace_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    return texts;
}

void send_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::write(descriptor, bytes.data(), bytes.size());
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string receive_all(int descriptor) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

ChildEnd run_in_child(const std::function<Texts()>& body) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {};
    }
    if (child == 0) {
        ::close(ends[0]);
        Texts texts;
        // An exception must not reach the test framework's copy in this process.
        try {
            texts = body();
        } catch (...) {
            ::_exit(70);
        }
        send_all(ends[1], packed(texts));
        // No exit handlers: they belong to the test process, not to this copy of it.
        ::_exit(0);
    }
    ::close(ends[1]);
    const std::string bytes = receive_all(ends[0]);
    ::close(ends[0]);
    ChildEnd end;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.exit_code = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end.texts = unpacked(bytes);
    return end;
}

} // namespace kestrel::tests
