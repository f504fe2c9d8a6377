#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::tests {

// Drive C: of the game with a mission folder of its own, empty at first, while it lives. Under
// Linux it is a Wine prefix in a temporary folder: WINEPREFIX points at it, and XDG_STATE_HOME and
// XDG_CONFIG_HOME at a state folder and a configuration folder of its own beside drive C:, so that
// recovery files stay there too and the user's own list of unit types is not read. On Windows
// drive C: is the machine's own, so root() is c:\cavedog, made for the test and removed after it;
// the test refuses to run where that folder exists and is not a test's own.
class TemporaryWinePrefix {
  public:
    TemporaryWinePrefix();
    ~TemporaryWinePrefix();
    TemporaryWinePrefix(const TemporaryWinePrefix&) = delete;
    TemporaryWinePrefix& operator=(const TemporaryWinePrefix&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] std::filesystem::path maps_folder() const;
    // A file of the mission folder.
    [[nodiscard]] std::filesystem::path file(std::string_view name) const;
    // The folder of recovery files that XDG_STATE_HOME gives under Linux; on Windows, where
    // LOCALAPPDATA stays the user's own, only a folder to hand to the recovery code.
    [[nodiscard]] std::filesystem::path recovery_folder() const;
    // The configuration folder that XDG_CONFIG_HOME gives under Linux; on Windows, where APPDATA
    // stays the user's own, only a folder to hand to the code that reads it. Not made.
    [[nodiscard]] std::filesystem::path configuration_folder() const;

    // Writes bytes to the file in the maps folder and gives its game path (c:\...\name).
    std::string put_mission(std::string_view name, std::string_view bytes) const;
    // What the file in the maps folder holds; empty when it cannot be read.
    [[nodiscard]] std::string contents(std::string_view name) const;
    // The names in the mission folder, hidden ones included, in name order.
    [[nodiscard]] std::vector<std::string> file_names() const;

  private:
    std::filesystem::path root_;
    std::optional<std::string> previous_prefix_;
    std::optional<std::string> previous_state_home_;
    std::optional<std::string> previous_config_home_;
};

// Sets an environment variable of this process, or removes it when value is empty, on every
// system.
void set_environment(const char* name, const std::optional<std::string>& value);
[[nodiscard]] std::optional<std::string> environment(const char* name);

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace kestrel::tests
