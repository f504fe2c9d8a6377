#include "document/setting_value.hpp"

namespace kestrel {

std::string read_value(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    if (line.size() <= start + 1)
        return {};
    return std::string(line.substr(start, line.size() - start - 1));
}

std::string replace_value(std::string_view line, std::string_view new_value) {
    const std::size_t equals = line.find('=');
    const std::size_t kept = equals == std::string_view::npos ? 0 : equals + 1;
    std::string result;
    result.reserve(kept + new_value.size() + 1);
    result.append(line.substr(0, kept));
    result.append(new_value);
    result.push_back(';');
    return result;
}

} // namespace kestrel
