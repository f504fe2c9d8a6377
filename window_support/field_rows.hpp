#pragma once

#include "checks/value_rules.hpp"
#include "window_logic/field_help.hpp"
#include "window_support/field_marks.hpp"
#include "window_support/held_values.hpp"

#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;

namespace kestrel {

// An editor's text fields, one row each, handled alike in every editor: shown from the mission's
// values (too long ones held whole), read back as typed, their lines explained and their values
// checked as they change, each field's marks drawn as one.
class FieldRows {
  public:
    struct Row {
        QLineEdit* value;
        // The field's name in the question before a save.
        std::string_view name;
        FieldHolds holds;
        FieldHelp help;
        // A control that sets the value too, such as a slider; none for most.
        QWidget* setter = nullptr;
    };

    // edited is called with a row's place after each change of what its field holds that the
    // program did not make itself.
    FieldRows(std::vector<Row> rows, HeldValues& held_values, QObject& context,
              std::function<void(std::size_t)> edited);

    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

    // What the fields hold, in the rows' order.
    [[nodiscard]] std::vector<std::string> shown() const;
    // Shows the values without calling edited.
    void show(const std::vector<std::string>& values);

    // The values the game would misread among those changed since filled, each after its
    // field's name.
    [[nodiscard]] QStringList problems(const std::vector<std::string>& filled) const;

    // Each field's help with the key of its line (none when unknown), and whether its line is not
    // a setting; both in the rows' order.
    void explain(const std::vector<std::optional<std::string>>& keys,
                 const std::vector<bool>& not_a_setting);

    // A further doubt about a row's value, such as a unit type that no known type matches: a
    // sentence, or empty for none. Marks the field when the game would read the value as meant;
    // never asked about before a save. Redraws the row's marks.
    using Doubt = std::function<QString(const std::string& value)>;
    void doubt_with(std::size_t at, Doubt doubt);

  private:
    void draw(std::size_t at);

    std::vector<Row> rows_;
    std::vector<FieldMarks> marks_;
    std::vector<Doubt> doubts_;
    HeldValues& held_values_;
    std::function<void(std::size_t)> edited_;
    bool showing_ = false;
};

} // namespace kestrel
