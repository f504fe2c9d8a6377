#include "storage/path_text.hpp"

namespace kestrel {

std::string path_text(const std::filesystem::path& path) {
    return path.native();
}

std::string comparable_path_text(const std::filesystem::path& path) {
    return path.native();
}

std::filesystem::path path_from_latin1(std::string_view text) {
    return utf8_from_latin1(text);
}

} // namespace kestrel
