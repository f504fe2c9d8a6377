#include "temporary_wine_prefix.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace kestrel::tests {
namespace fs = std::filesystem;
namespace {

#ifdef _WIN32

const fs::path test_root = L"c:\\cavedog";
// Marks c:\cavedog as made by a test, which may remove it.
const fs::path test_mark = test_root / L".kestrel-test";

fs::path drive_c_of(const fs::path&) {
    return L"c:\\";
}

fs::path new_root() {
    if (fs::exists(test_root)) {
        if (!fs::exists(test_mark))
            throw std::runtime_error("c:\\cavedog exists and was not made by a test: the tests "
                                     "would write among the game's own missions");
        // Left behind by a test that was stopped.
        fs::remove_all(test_root);
    }
    fs::create_directory(test_root);
    write_bytes(test_mark, "");
    return test_root;
}

#else

fs::path drive_c_of(const fs::path& root) {
    return root / "drive_c";
}

// A folder of its own under the temporary folder, for its owner alone.
fs::path new_root() {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            fs::temp_directory_path() / ("kestrel-test-" + std::to_string(entropy()));
        if (fs::create_directory(candidate)) {
            fs::permissions(candidate, fs::perms::owner_all);
            return candidate;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

#endif

} // namespace

// Only Linux finds drive C: through WINEPREFIX. Under Wine, the programs that a test starts would
// take it for their own prefix.
TemporaryWinePrefix::TemporaryWinePrefix()
    : root_(new_root()), previous_prefix_(environment("WINEPREFIX")),
      previous_state_home_(environment("XDG_STATE_HOME")),
      previous_config_home_(environment("XDG_CONFIG_HOME")) {
    fs::create_directories(maps_folder());
#ifndef _WIN32
    set_environment("WINEPREFIX", root_.string());
    set_environment("XDG_STATE_HOME", (root_ / "state").string());
    set_environment("XDG_CONFIG_HOME", (root_ / "config").string());
#endif
}

TemporaryWinePrefix::~TemporaryWinePrefix() {
#ifndef _WIN32
    set_environment("WINEPREFIX", previous_prefix_);
    set_environment("XDG_STATE_HOME", previous_state_home_);
    set_environment("XDG_CONFIG_HOME", previous_config_home_);
#endif
    std::error_code ignored;
    fs::permissions(maps_folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

fs::path TemporaryWinePrefix::maps_folder() const {
    return drive_c_of(root_) / "cavedog" / "totala" / "maps";
}

fs::path TemporaryWinePrefix::file(std::string_view name) const {
    return maps_folder() / name;
}

fs::path TemporaryWinePrefix::recovery_folder() const {
    return root_ / "state" / "kestrel";
}

fs::path TemporaryWinePrefix::configuration_folder() const {
    return root_ / "config" / "kestrel";
}

std::string TemporaryWinePrefix::put_mission(std::string_view name, std::string_view bytes) const {
    write_bytes(file(name), bytes);
    return "c:\\cavedog\\totala\\maps\\" + std::string(name);
}

std::string TemporaryWinePrefix::contents(std::string_view name) const {
    return read_bytes(file(name));
}

std::vector<std::string> TemporaryWinePrefix::file_names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(maps_folder(), error), end; !error && it != end;
         it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void set_environment(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes the variable.
    _putenv_s(name, value ? value->c_str() : "");
#else
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
#endif
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace kestrel::tests
