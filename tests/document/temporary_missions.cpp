/*
 * Gives each test a throwaway Wine prefix. The constructor makes a fresh folder under the system
 * temp directory, creates its maps folder, saves any WINEPREFIX already set and points the
 * variable at the new root. The destructor restores or unsets the variable, then deletes the tree.
 */
#include "temporary_missions.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace kestrel::testing {
namespace fs = std::filesystem;

TemporaryWinePrefix::TemporaryWinePrefix() {
    // mkdtemp fills the six X's in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "kestrel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    root_ = pattern;
    fs::create_directories(maps_folder());
    if (const char* previous = std::getenv("WINEPREFIX")) {
        had_prefix_ = true;
        previous_prefix_ = previous;
    }
    ::setenv("WINEPREFIX", root_.c_str(), 1);
}

TemporaryWinePrefix::~TemporaryWinePrefix() {
    if (had_prefix_)
        ::setenv("WINEPREFIX", previous_prefix_.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can delete a maps folder a test made
    // read-only; the error_code overloads keep filesystem failures from throwing out of the
    // destructor.
    fs::permissions(maps_folder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

fs::path TemporaryWinePrefix::maps_folder() const {
    return root_ / "drive_c" / "cavedog" / "totala" / "maps";
}

std::string TemporaryWinePrefix::put_mission(std::string_view name, std::string_view bytes) const {
    write_bytes(maps_folder() / name, bytes);
    return "c:\\cavedog\\totala\\maps\\" + std::string(name);
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// numbered_lines(2) gives line1 CR LF line2 CR LF; a count of zero or less gives an empty string.
std::string numbered_lines(int count) {
    std::string bytes;
    for (int index = 1; index <= count; ++index)
        bytes += "line" + std::to_string(index) + "\r\n";
    return bytes;
}

} // namespace kestrel::testing
