#pragma once

#include <string>
#include <utility>

namespace kestrel {

// The outcome of an operation that can fail: empty message means success. Failures carry a
// sentence meant for the user, in UTF-8, naming the file and the reason.
class [[nodiscard]] Status {
  public:
    static Status success() { return Status{}; }
    static Status failure(std::string message) { return Status{std::move(message)}; }

    [[nodiscard]] bool ok() const { return message_.empty(); }
    [[nodiscard]] const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)) {
        if (message_.empty())
            message_ = "Unknown failure";
    }

    std::string message_;
};

} // namespace kestrel
