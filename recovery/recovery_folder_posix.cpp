/*
 * Finds and prepares the per-user folder for recovery files on POSIX systems. recovery_folder
 * picks "$XDG_STATE_HOME/kestrel", else "$HOME/.local/state/kestrel". prepare_private_folder makes
 * the folder with mode 0700, then checks without following links that it is a directory owned by
 * the effective user that group and others cannot write. Failures name what the folder is for
 * (kept_there).
 */
#include "recovery/recovery_store.hpp"

#include "storage/path_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace fs = std::filesystem;

Status recovery_folder(fs::path& folder, std::string_view kept_there) {
    // An empty or relative XDG_STATE_HOME, such as "state", is passed over in favour of HOME.
    if (const char* state = std::getenv("XDG_STATE_HOME");
        state && *state && fs::path(state).is_absolute()) {
        folder = fs::path(state) / "kestrel";
        return Status::success();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return Status::failure("Could not find the folder for " + std::string(kept_there) +
                               ": neither XDG_STATE_HOME nor HOME is set.");
    folder = fs::path(home) / ".local" / "state" / "kestrel";
    return Status::success();
}

Status prepare_private_folder(const fs::path& folder, std::string_view kept_there) {
    const auto refused = [&folder, kept_there](const std::string& why) {
        return Status::failure("Could not use the folder \"" + path_text(folder) + "\" for " +
                               std::string(kept_there) + ": " + why + ".");
    };
    std::error_code error;
    // Only the parents come from create_directories, so the folder's own mode is set by mkdir
    // below.
    if (!folder.parent_path().empty() && !fs::exists(folder.parent_path(), error)) {
        fs::create_directories(folder.parent_path(), error);
        if (error)
            return refused("cannot make it: " + error.message());
    }
    // What the user was editing is nobody else's business.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return refused("cannot make it: " + std::generic_category().message(errno));
    // lstat, not stat, so a symbolic link is seen as a link rather than as its target.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return refused(std::generic_category().message(errno));
    // Another user could have put a recovery there, or read those kept there.
    if (S_ISLNK(status.st_mode))
        return refused("it is a symbolic link");
    if (!S_ISDIR(status.st_mode))
        return refused("it is not a folder");
    if (status.st_uid != ::geteuid())
        return refused("it belongs to another user");
    // An existing folder keeps its old mode, so group or other write bits are checked here; read
    // bits are allowed.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return refused("others may write to it");
    return Status::success();
}

} // namespace kestrel
