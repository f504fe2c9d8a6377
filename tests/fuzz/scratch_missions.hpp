#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel::fuzzing {

// A maps folder of a Wine prefix of its own, in memory where the machine allows (/dev/shm), so
// that a fuzz run does not wear the disk; WINEPREFIX points at it while it lives.
class ScratchMissions {
  public:
    ScratchMissions();
    ~ScratchMissions();
    ScratchMissions(const ScratchMissions&) = delete;
    ScratchMissions& operator=(const ScratchMissions&) = delete;

    // Writes the bytes as the named mission file and gives its game path.
    [[nodiscard]] std::string put(std::string_view name, std::string_view bytes) const;
    [[nodiscard]] std::string read(std::string_view name) const;
    [[nodiscard]] std::filesystem::path file(std::string_view name) const;

  private:
    std::filesystem::path root_;
};

} // namespace kestrel::fuzzing
