#pragma once

namespace kestrel {

// The editor a mission opens in.
enum class Editor { units, map_settings };

} // namespace kestrel
