#pragma once

#include "document/mission_document.hpp"
#include "file_size_limit.hpp"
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

// Base lines of the units in standard_mission_lines().
namespace standard {
inline constexpr int easy_unit0 = 6;
inline constexpr int easy_unit1 = 17;
inline constexpr int easy_unit12 = 28;
inline constexpr int medium_unit1 = 42;
inline constexpr int hard_unit3 = 56; // three lines before the end of the file
inline constexpr int line_count = 59;
} // namespace standard

// Easy units 0, 1 and 12, Medium unit 1 and, at the file's end, Hard unit 3 cut short after its
// +3 line. Unit 1 of Easy: CORAK at 1000, 500, height 40, owner 2, health 87.5, angle 90, 3 kills.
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
