#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::testing {

// Drive C: of the game with a mission folder of its own, empty at first, while it lives. Under
// Linux it is a Wine prefix in a temporary folder, and WINEPREFIX points at it. On Windows drive
// C: is the machine's own, so root() is c:\cavedog, made for the test and removed after it; the
// test refuses to run where that folder exists and is not a test's own.
class TemporaryWinePrefix {
  public:
    TemporaryWinePrefix();
    ~TemporaryWinePrefix();
    TemporaryWinePrefix(const TemporaryWinePrefix&) = delete;
    TemporaryWinePrefix& operator=(const TemporaryWinePrefix&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] std::filesystem::path maps_folder() const;

    // Writes bytes to the file in the maps folder and gives its game path (c:\...\name).
    std::string put_mission(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path root_;
    std::optional<std::string> previous_prefix_;
};

// Sets an environment variable of this process, or removes it when value is empty, on every
// system.
void set_environment(const char* name, const std::optional<std::string>& value);
[[nodiscard]] std::optional<std::string> environment(const char* name);

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

// A mission of count lines named line1 ... lineN, CR LF after each.
std::string numbered_lines(int count);

} // namespace kestrel::testing
