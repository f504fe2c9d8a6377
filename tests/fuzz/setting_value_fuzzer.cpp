// Read value and replace value on any line with any new value.

#include "fuzz_check.hpp"

#include "document/setting_value.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    using fuzzing::require;
    FuzzedDataProvider provider(data, size);
    const std::string line = provider.ConsumeRandomLengthString();
    const std::string new_value = provider.ConsumeRemainingBytesAsString();

    const std::size_t equals = line.find('=');
    const std::size_t start = equals == std::string::npos ? 0 : equals + 1;
    const std::string value =
        line.size() > start + 1 ? line.substr(start, line.size() - start - 1) : std::string();
    require(read_value(line) == value,
            "the value is what follows the first \"=\" without the line's last character");

    const std::string replaced = replace_value(line, new_value);
    require(replaced == line.substr(0, start) + new_value + ";",
            "replacing keeps the key and its \"=\", then the new value and \";\"");
    if (equals != std::string::npos) {
        require(read_value(replaced) == new_value, "replace then read gives the new value");
        require(replace_value(replaced, new_value) == replaced, "replacing again changes nothing");
    }
    return 0;
}
