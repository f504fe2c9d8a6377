#pragma once

#include "storage/mission_file.hpp"
#include "window_logic/editor_choice.hpp"

#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace kestrel {

// The mission chooser: a side, a mission number and one button for each editor. A choice loads
// the mission, hands it on to be opened in the chosen editor, and hides the chooser.
class MissionChooserWindow : public QWidget {
    Q_OBJECT

  public:
    // Opens a mission the user chose, loaded, in the chosen editor.
    using OpenMission = std::function<void(MissionFile mission, Editor editor)>;

    explicit MissionChooserWindow(OpenMission open, QWidget* parent = nullptr);

    // Shows the chooser for another mission after one was closed: the mission number has the
    // focus with its text selected, so that the number typed next replaces it.
    void show_for_another_choice();

  protected:
    // Return presses the button that has the focus, and "Edit Units" from anywhere else.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build_controls();
    void place_controls();
    void connect_controls();

    // Loads the chosen mission and hands it on; a failure is shown to the user, and the chooser
    // stays for another choice.
    void choose(Editor editor);
    // A mission file from any folder, chosen in a file dialog, for the unit editor.
    void choose_file();
    void hand_on(MissionFile mission, Editor editor);
    // When the mission file is gone and an ended editor left changes to it, offers to save them
    // elsewhere and opens what they were saved as. True when they were saved there.
    bool open_changes_left_to(const std::filesystem::path& file, Editor editor);

    OpenMission open_;

    QFrame* frame_ = nullptr;
    QRadioButton* core_ = nullptr;
    QRadioButton* arm_ = nullptr;
    QComboBox* mission_number_ = nullptr;
    QPushButton* edit_units_button_ = nullptr;
    QPushButton* edit_map_settings_button_ = nullptr;
    QPushButton* open_file_button_ = nullptr;
};

} // namespace kestrel
