#pragma once

#include "document/mission_document.hpp"
#include "file_size_limit.hpp"
#include "mission_samples.hpp"
#include "sample_missions.hpp"
#include "wine_prefix.hpp"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kestrel::testing {

// The values of one unit as a mission file writes them.
struct UnitValues {
    QByteArray type;
    QByteArray x;
    QByteArray height;
    QByteArray y;
    QByteArray owner;
    QByteArray health;
    QByteArray angle;
    QByteArray kills;
};

// A unit's header line ([unitN], indented) and the ten lines below it.
[[nodiscard]] QList<QByteArray> unit_block(int number, const UnitValues& values);

namespace standard = samples::standard;

// The unit mission of the plain samples, as Qt bytes.
[[nodiscard]] QList<QByteArray> standard_mission_lines();

// A Wine prefix of its own whose Cc01.ota holds the given bytes, loaded into document.
class MissionFixture {
  public:
    explicit MissionFixture(const QByteArray& bytes);

    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] QString file() const;
    [[nodiscard]] QByteArray bytes_on_disk() const;

    MissionDocument document;

  private:
    WinePrefix prefix_;
    bool loaded_ = false;
};

} // namespace kestrel::testing
