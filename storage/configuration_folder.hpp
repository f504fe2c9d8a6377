#pragma once

#include "document/status.hpp"

#include <filesystem>

namespace kestrel {

// The folder of the user's own files for the editor, such as the list of unit types: on Windows
// kestrel in the roaming application data folder (APPDATA); elsewhere kestrel in
// $XDG_CONFIG_HOME, or in ~/.config when that is unset or not an absolute path. Nothing is made
// on disk. On failure (the variables the folder comes from are unset) folder is left as it was.
Status configuration_folder(std::filesystem::path& folder);

} // namespace kestrel
