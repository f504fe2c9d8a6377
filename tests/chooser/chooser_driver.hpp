#pragma once

#include "window_controls.hpp"

#include "chooser/mission_chooser_window.hpp"
#include "storage/mission_file.hpp"
#include "window_logic/editor_choice.hpp"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrel::tests {

// The mission chooser, driven through its controls: one of its own, which keeps what it hands on
// to be opened, or one that exists already, such as the program's own.
class ChooserDriver {
  public:
    ChooserDriver();
    // The given chooser, as it stands.
    explicit ChooserDriver(MissionChooserWindow& existing);
    ~ChooserDriver();
    ChooserDriver(const ChooserDriver&) = delete;
    ChooserDriver& operator=(const ChooserDriver&) = delete;

    [[nodiscard]] QFrame* frame() const;
    [[nodiscard]] QRadioButton* core() const;
    [[nodiscard]] QRadioButton* arm() const;
    [[nodiscard]] QComboBox* mission_number() const;
    [[nodiscard]] QPushButton* edit_units_button() const;
    [[nodiscard]] QPushButton* edit_map_settings_button() const;
    [[nodiscard]] QPushButton* open_file_button() const;

    // Every control and label with its place in the layout, in twips.
    [[nodiscard]] std::vector<ExpectedPlace> expected_layout() const;

    // Clicks the button with the mouse.
    void press(QAbstractButton* button) const;

    // Runs open (which should open the chooser's file dialog) and answers the dialog with file,
    // or cancels it when file is empty. Gives the folder the dialog showed first; empty when no
    // dialog opened.
    QString answer_file_dialog(const std::function<void()>& open, const QString& file) const;

    // What a chooser of its own handed on: the mission, and the editor chosen; nothing before a
    // choice.
    std::optional<MissionFile> opened;
    std::optional<Editor> opened_in;

  private:
    std::unique_ptr<MissionChooserWindow> own_window_;

  public:
    MissionChooserWindow& window;
};

} // namespace kestrel::tests
