#pragma once

#include "mission_fixture.hpp"
#include "unit_editor/form1.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/placement_map.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace kestrel::testing {

// The unit editor, shown over a loaded fixture mission, driven through its controls.
class Form1Driver {
  public:
    explicit Form1Driver(const QByteArray& mission_bytes);

    [[nodiscard]] QLineEdit* text(const char* name) const;
    [[nodiscard]] QSlider* slider(const char* name) const;
    [[nodiscard]] QPushButton* button(const char* name) const;
    [[nodiscard]] QCheckBox* auto_save() const;
    [[nodiscard]] QComboBox* difficulty() const;
    [[nodiscard]] PlacementMap* map() const;
    [[nodiscard]] MapMarker* marker() const;

    // Clears the unit number field with backspaces, one lookup per keystroke.
    void clear_unit_number() const;
    // Types after what the unit number field holds.
    void type_unit_number(const QString& keys) const;
    // Clears the unit number field, then types the number.
    void show_unit(const QString& number) const;
    // Replaces a field's text by typing, as the user would after selecting it all.
    void retype(const char* field, const QString& keys) const;

    // Moves the pointer to the spot, then clicks there.
    void click_map(QPoint area_pixels = {5, 5}) const;
    void move_pointer_to_twips(int x, int y) const;

    MissionFixture fixture;
    Form1 window;
};

} // namespace kestrel::testing
