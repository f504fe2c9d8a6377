#pragma once

#include "storage/disk_change.hpp"
#include "storage/mission_file.hpp"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <optional>

namespace kestrel {

// Notices, while a mission is open, that another program changed or removed its file: the file
// and its folder are watched (a program that writes a new file and renames it over the old one
// leaves a watch of the file behind, so the path is watched again after each change), and the
// windows call check() when they are activated, for systems where watching misses a change.
class DiskWatcher : public QObject {
    Q_OBJECT

  public:
    // The mission must outlive the watcher.
    explicit DiskWatcher(const MissionFile& mission, QObject* parent = nullptr);

    // Looks at the file now. A change not said before, nor ignored, becomes the notice; a file
    // as the editor expects it again (written or read here since) clears it.
    void check();

    // The change found and not yet answered; nothing while the file is as expected.
    [[nodiscard]] const std::optional<DiskLook>& notice() const { return notice_; }

    // The change noticed is not said again; a later change of the file is.
    void ignore();

  signals:
    void noticeChanged();

  private:
    void watch();

    const MissionFile& mission_;
    QFileSystemWatcher watcher_;
    // Changes come in bursts (a program writes in parts, or writes and renames): one look after
    // them.
    QTimer settle_;
    std::optional<DiskLook> notice_;
    std::optional<DiskLook> ignored_;
};

} // namespace kestrel
