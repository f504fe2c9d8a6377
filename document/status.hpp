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
    // A save that wrote nothing because another program changed the file since it was last
    // looked at: the caller may ask the user again rather than only report it.
    static Status changed_on_disk(std::string message) {
        Status status{std::move(message)};
        status.changed_on_disk_ = true;
        return status;
    }

    [[nodiscard]] bool ok() const { return message_.empty(); }
    [[nodiscard]] bool is_changed_on_disk() const { return changed_on_disk_; }
    [[nodiscard]] const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)) {
        if (message_.empty())
            message_ = "Unknown failure";
    }

    std::string message_;
    bool changed_on_disk_ = false;
};

} // namespace kestrel
