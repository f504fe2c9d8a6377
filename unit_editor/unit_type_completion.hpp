#pragma once

#include "checks/unit_types.hpp"

#include <filesystem>

class QCompleter;
class QLineEdit;

namespace kestrel {

struct UnitTypeScan;

// The unit types the mission's checks know, once learnt, and the unit type field completing from
// them, case aside.
class UnitTypeCompletion {
  public:
    explicit UnitTypeCompletion(QLineEdit& unit_type) : field_(unit_type) {}

    // Learns the types of the scan, those of the mission's own file apart (its own types would
    // vouch for themselves); the field completes from every type of the catalogue.
    void learn(const UnitTypeScan& scan, const std::filesystem::path& mission_file);
    // The known types; null until they are learnt.
    [[nodiscard]] const KnownUnitTypes* known() const { return learnt_ ? &known_ : nullptr; }

  private:
    QLineEdit& field_;
    // They refer to the learnt catalogue.
    KnownUnitTypes known_;
    bool learnt_ = false;
    QCompleter* completer_ = nullptr;
};

} // namespace kestrel
