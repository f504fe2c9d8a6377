#include "window_support/learnt_unit_types.hpp"

#include <QThread>
#include <QtGlobal>

namespace kestrel {

LearntUnitTypes::LearntUnitTypes(QObject* parent) : QObject(parent) {}

LearntUnitTypes::~LearntUnitTypes() {
    if (thread_)
        thread_->wait();
}

void LearntUnitTypes::start(UnitTypeSources sources) {
    if (thread_)
        return;
    scanned_ = std::make_unique<UnitTypeScan>();
    thread_ = QThread::create([sources = std::move(sources), into = scanned_.get()] {
        *into = scan_unit_types(sources);
    });
    thread_->setParent(this);
    // Queued to this object's thread, where the windows read what was learnt.
    connect(thread_, &QThread::finished, this, &LearntUnitTypes::take_scan);
    thread_->start(QThread::LowPriority);
}

void LearntUnitTypes::take_scan() {
    thread_->wait();
    scan_ = std::move(*scanned_);
    scanned_.reset();
    // Files that could not be read leave their types unknown: the user hears why.
    for (const std::string& note : scan_->notes)
        qWarning("%s", note.c_str());
    emit learnt();
}

} // namespace kestrel
