#pragma once

#include "checks/unit_type_scan.hpp"

#include <QObject>

#include <memory>
#include <optional>

class QThread;

namespace kestrel {

// The unit types learnt once, on a thread of their own, from the game's missions and the user's
// list, for the unit editor to complete and check unit types with. Nothing is known until the
// scan has ended; the windows start without waiting for it.
class LearntUnitTypes : public QObject {
    Q_OBJECT

  public:
    explicit LearntUnitTypes(QObject* parent = nullptr);
    // Waits for a scan still running: it only reads files.
    ~LearntUnitTypes() override;

    // Starts learning from the sources; later calls do nothing.
    void start(UnitTypeSources sources);

    // What was learnt; null until the scan has ended.
    [[nodiscard]] const UnitTypeScan* scan() const { return scan_ ? &*scan_ : nullptr; }

  signals:
    // The scan has ended: scan() holds what it learnt.
    void learnt();

  private:
    void take_scan();

    QThread* thread_ = nullptr;
    // Written by the scan's thread only, read once it has ended.
    std::unique_ptr<UnitTypeScan> scanned_;
    std::optional<UnitTypeScan> scan_;
};

} // namespace kestrel
