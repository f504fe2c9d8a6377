#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::tests {

// The names in a folder, sorted.
std::vector<std::string> entries_in(const std::filesystem::path& folder);

// The immutable attribute (chattr +i), which stops root as well; cleared again when this ends.
class Immutable {
  public:
    explicit Immutable(std::filesystem::path path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    // Empty when the attribute is set, otherwise why it could not be.
    [[nodiscard]] const std::string& failure() const { return failure_; }

  private:
    std::filesystem::path path_;
    std::string failure_;
};

// For a forked child only: mounts made afterwards are seen by this process alone and vanish
// with it. Each gives an empty text on success, otherwise why it failed.
std::string enter_private_mounts();
std::string mount_small_tmpfs(const std::filesystem::path& folder, int kibibytes);
std::string make_read_only(const std::filesystem::path& folder);

} // namespace kestrel::tests
