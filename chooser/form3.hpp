#pragma once

#include "document/mission_document.hpp"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kestrel {

// The mission chooser: a side, a mission number and one button for each editor. A choice loads
// the mission and hides the chooser for the rest of the run.
class Form3 : public QWidget {
    Q_OBJECT

  public:
    explicit Form3(MissionDocument& document, QWidget* parent = nullptr);

  signals:
    // The mission is loaded and the chooser hidden; the chosen editor is to be shown.
    void unitEditorChosen();
    void mapSettingsEditorChosen();

  private:
    void build_controls();
    void place_controls();
    void connect_controls();

    // True when the mission was loaded and opened for editing (changes an earlier run left
    // restored or discarded); a failure has been shown to the user.
    bool load_mission();

    MissionDocument& document_;

    QFrame* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace kestrel
