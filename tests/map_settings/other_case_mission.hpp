#pragma once

#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include "window_support/editing_session.hpp"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace kestrel::tests {

// Core mission 05 whose folders and file are spelled in other case on disk
// (Cavedog/TotalA/MAPS/CC05.OTA), beside two neighbours, loaded and open for editing in session.
// A save must find the file that was read and leave everything else as it was.
class OtherCaseMission {
  public:
    static constexpr char game_path[] = "c:\\cavedog\\totala\\maps\\Cc05.ota";

    explicit OtherCaseMission(const QByteArray& bytes = crlf_lines(qt_lines(map_settings_lines())));

    [[nodiscard]] QByteArray on_disk() const;
    // The mission file's path as the user's system writes it.
    [[nodiscard]] QString path() const;
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Nothing but the mission file was touched.
    void verify_neighbours_untouched() const;

    const QByteArray original;

  private:
    TemporaryWinePrefix prefix_;
    std::filesystem::path file_;
    QStringList files_before_;

  public:
    EditingSession session;
};

} // namespace kestrel::tests
