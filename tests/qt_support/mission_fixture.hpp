#pragma once

#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "window_support/editing_session.hpp"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>

namespace kestrel::tests {

// A Wine prefix of its own whose Cc01.ota holds the given bytes, loaded and open for editing in
// session.
class MissionFixture {
  public:
    explicit MissionFixture(const QByteArray& bytes);

    [[nodiscard]] bool loaded() const { return !session.file().empty(); }
    [[nodiscard]] const MissionDocument& document() const { return session.document(); }
    // The mission in memory, as a save would write it.
    [[nodiscard]] QByteArray table_bytes() const {
        return QByteArray::fromStdString(document().bytes());
    }
    [[nodiscard]] QString file() const;
    [[nodiscard]] QByteArray bytes_on_disk() const;

    TemporaryWinePrefix prefix;
    EditingSession session;
};

// The table a recovery file in folder holds for the mission file (the one that ended editor or
// this one keeps); nothing while there is none.
[[nodiscard]] std::optional<QByteArray> recovered_table(const std::filesystem::path& folder,
                                                        const std::filesystem::path& mission_file);

// A game path's mission, loaded; an empty one when it cannot be.
[[nodiscard]] MissionFile loaded_mission(const char* game_path);

inline constexpr char fixture_game_path[] = "c:\\cavedog\\totala\\maps\\Cc01.ota";

} // namespace kestrel::tests
