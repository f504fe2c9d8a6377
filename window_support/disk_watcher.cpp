#include "window_support/disk_watcher.hpp"

#include "window_support/file_names.hpp"

namespace kestrel {
namespace {

constexpr int settle_milliseconds = 150;

// Whether two looks found the file in the same state: the same kind of change to the same
// bytes, or the same file where its bytes are unknown.
bool same_state(const DiskLook& a, const DiskLook& b) {
    return a.change == b.change && a.holds == b.holds &&
           (a.holds || (a.found.size == b.found.size &&
                        a.found.modified_nanoseconds == b.found.modified_nanoseconds));
}

} // namespace

DiskWatcher::DiskWatcher(const MissionFile& mission, QObject* parent)
    : QObject(parent), mission_(mission) {
    settle_.setSingleShot(true);
    settle_.setInterval(settle_milliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        check();
        watch();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    watch();
}

void DiskWatcher::watch() {
    if (mission_.file().empty())
        return;
    const QString file = text_from_path(mission_.file());
    const QString folder = text_from_path(mission_.file().parent_path());
    if (!watcher_.files().contains(file))
        watcher_.addPath(file); // fails, and is tried again later, while there is no file
    if (!watcher_.directories().contains(folder))
        watcher_.addPath(folder);
}

void DiskWatcher::check() {
    if (mission_.file().empty())
        return;
    DiskLook look = look_at_disk(mission_);
    if (look.change == DiskChange::none) {
        ignored_.reset();
        if (notice_) {
            notice_.reset();
            emit noticeChanged();
        }
        return;
    }
    if ((ignored_ && same_state(*ignored_, look)) || (notice_ && same_state(*notice_, look)))
        return;
    ignored_.reset();
    notice_ = std::move(look);
    emit noticeChanged();
}

void DiskWatcher::ignore() {
    if (!notice_)
        return;
    ignored_ = std::move(notice_);
    notice_.reset();
    emit noticeChanged();
}

} // namespace kestrel
