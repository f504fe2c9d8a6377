#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>

class QLineEdit;

namespace kestrel {

// The text that shows a value too long to edit: its start and an ellipsis, for there is more.
[[nodiscard]] QString start_of_long_value(std::string_view value);

// The values of a window's fields that are too long to edit. Such a field shows the value's start,
// read-only (its marks say why), and the value itself is held here whole, so that what the window
// reads back from the field, and Save Changes writes, is the value as it stands.
class HeldValues {
  public:
    // Shows the value in the field, from its start: as it stands, or held when it is too long to
    // edit. A field that already holds the value is left alone, so that what the user typed there
    // is kept as typed.
    void show(QLineEdit& field, std::string_view value);

    // The field's value: the one held for it, or its text.
    [[nodiscard]] std::string value_of(const QLineEdit& field) const;

    // The length of the value held for the field; 0 when it holds none.
    [[nodiscard]] std::size_t held_length(const QLineEdit& field) const;

  private:
    std::map<QLineEdit*, std::string, std::less<>> held_;
};

} // namespace kestrel
