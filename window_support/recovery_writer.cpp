#include "window_support/recovery_writer.hpp"

#include <utility>

namespace kestrel {

RecoveryWriter::RecoveryWriter(RecoveryKeeper& keeper, std::function<RecoveryContents()> contents,
                               QObject* parent)
    : QObject(parent), keeper_(keeper), contents_(std::move(contents)) {
    due_.setSingleShot(true);
    due_.setInterval(delay);
    connect(&due_, &QTimer::timeout, this, &RecoveryWriter::take_contents);
}

RecoveryWriter::~RecoveryWriter() {
    {
        std::unique_lock lock(mutex_);
        settle(lock);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void RecoveryWriter::keep_soon() {
    // Not restarted by each key: the file is never more than the delay behind the typing.
    if (!due_.isActive())
        due_.start();
}

Status RecoveryWriter::keep_now() {
    due_.stop();
    std::unique_lock lock(mutex_);
    settle(lock);
    return write(contents_());
}

Status RecoveryWriter::forget_now() {
    due_.stop();
    std::unique_lock lock(mutex_);
    settle(lock);
    return keeper_.forget();
}

bool RecoveryWriter::behind() const {
    const std::lock_guard lock(mutex_);
    return due_.isActive() || waiting_ || writing_;
}

void RecoveryWriter::take_contents() {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = contents_();
        if (!thread_.joinable())
            thread_ = std::thread([this] { write_in_turn(); });
    }
    wake_.notify_all();
}

void RecoveryWriter::write_in_turn() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_)
            return;
        const RecoveryContents contents = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const Status written = write(contents);
        lock.lock();
        writing_ = false;
        wake_.notify_all();
        const bool last = !waiting_;
        QMetaObject::invokeMethod(
            this,
            [this, written, last] {
                if (!written.ok())
                    emit failed(QString::fromStdString(written.message()));
                else if (last && !behind())
                    emit caughtUp();
            },
            Qt::QueuedConnection);
    }
}

void RecoveryWriter::settle(std::unique_lock<std::mutex>& lock) {
    waiting_.reset();
    wake_.wait(lock, [this] { return !writing_; });
}

Status RecoveryWriter::write(const RecoveryContents& contents) {
    return contents.table ? keeper_.keep(*contents.table, contents.base) : keeper_.forget();
}

} // namespace kestrel
