#pragma once

#include <sys/resource.h>

namespace kestrel::tests {

// While it lives, no file that this process writes may grow past bytes: a write past that fails,
// even for root, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previous_handler_)(int) = nullptr;
};

} // namespace kestrel::tests
