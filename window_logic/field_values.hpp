#pragma once

#include <cstddef>

namespace kestrel {

// What an editor's fields show after a change of the table: a field that still shows what it was
// filled with (or last saved) shows the table's value now; one the user changed keeps what was
// typed. The same for every editor's fields.
template <typename Values>
[[nodiscard]] Values kept_typed_edits(Values shown, const Values& filled, const Values& table) {
    for (std::size_t at = 0; at < shown.size(); ++at)
        if (shown[at] == filled[at])
            shown[at] = table[at];
    return shown;
}

} // namespace kestrel
