#pragma once

#include "document/status.hpp"
#include "recovery/recovery_keeper.hpp"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kestrel {

// What a recovery file is to hold: the table's bytes, as a save would write them, made on base;
// no table when nothing is unsaved, and the file goes.
struct RecoveryContents {
    std::optional<std::string> table;
    DiskBase base;
};

// Keeps a recovery file up with typing without holding the typing up. keep_soon() only notes that
// the file is behind; at most `delay` later the contents are taken on the window's thread and
// written on a thread of the writer's own, the newest contents replacing any not yet begun.
// keep_now() writes at once, on the calling thread, after the write under way. Nothing else may
// use the keeper while a write is due or under way.
class RecoveryWriter : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds delay{500};

    RecoveryWriter(RecoveryKeeper& keeper, std::function<RecoveryContents()> contents,
                   QObject* parent = nullptr);
    // A write under way ends first; contents due but not yet begun are dropped: the mission
    // closes saved or discarded.
    ~RecoveryWriter() override;

    void keep_soon();
    // Fails as the keeper fails; failed() is not emitted for it.
    Status keep_now();
    // Drops what is due, waits for the write under way, and removes the recovery file.
    Status forget_now();

    // A keep is due or under way.
    [[nodiscard]] bool behind() const;

  signals:
    // A write on the writer's thread failed, told on the window's thread.
    void failed(const QString& message);
    // The file holds the contents taken last, told on the window's thread.
    void caughtUp();

  private:
    void take_contents();
    void write_in_turn();
    // Waits, holding lock, until no write is under way, dropping contents not yet begun.
    void settle(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] Status write(const RecoveryContents& contents);

    RecoveryKeeper& keeper_;
    std::function<RecoveryContents()> contents_;
    QTimer due_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<RecoveryContents> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    // Started with the first write that is not made at once.
    std::thread thread_;
};

} // namespace kestrel
