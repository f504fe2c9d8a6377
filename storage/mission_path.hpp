#pragma once

#include "document/status.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrel {

enum class Side { Core, Arm };

// The game's own name for a mission file, such as c:\cavedog\totala\maps\Cc01.ota. The number
// text goes into the name as it stands.
[[nodiscard]] std::string mission_path_for(Side side, std::string_view number_text);

// Where a game path such as c:\cavedog\totala\maps\Cc01.ota lies on this machine. The game path is
// 8-bit text, one Latin-1 character a byte. On Windows it is the path itself, with the names of the
// folders and the file that exist spelled as on the disk. Elsewhere the game runs under Wine:
// c:\ is the drive_c folder of $WINEPREFIX (~/.wine when unset), names are spelled in UTF-8 as Wine
// spells them, and each folder and the file name are matched without regard to case when the exact
// spelling is missing. A path whose parts would lead out of their folder ("..", "." or a "/" inside
// a name) is refused, and so is a name that Windows does not allow: one with < > : " | ? * or a
// control character, one that ends in a dot or a space, or a device's name such as NUL or COM1.
Status local_file_for(std::string_view game_path, std::filesystem::path& local_file);

// The game's mission folder, c:\cavedog\totala\maps\, on this machine, as local_file_for finds
// it (it need not exist).
Status local_mission_folder(std::filesystem::path& folder);

// A sentence for a user whose game folder is missing: where the editor looked for missions
// (folder, as local_file_for found it) and, where Wine runs the game, how to point it at another
// Wine prefix.
[[nodiscard]] std::string missing_mission_folder_text(const std::filesystem::path& folder);

} // namespace kestrel
