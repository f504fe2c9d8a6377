#include "chooser_driver.hpp"

#include <QTest>

namespace kestrel::tests {

ChooserDriver::ChooserDriver()
    : own_window_(
          std::make_unique<MissionChooserWindow>([this](MissionFile mission, Editor editor) {
              opened = std::move(mission);
              opened_in = editor;
          })),
      window(*own_window_) {}

ChooserDriver::ChooserDriver(MissionChooserWindow& existing) : window(existing) {}

ChooserDriver::~ChooserDriver() = default;

QFrame* ChooserDriver::frame() const {
    return control<QFrame>(window, "frame");
}
QRadioButton* ChooserDriver::core() const {
    return control<QRadioButton>(window, "core");
}
QRadioButton* ChooserDriver::arm() const {
    return control<QRadioButton>(window, "arm");
}
QComboBox* ChooserDriver::mission_number() const {
    return control<QComboBox>(window, "mission_number");
}
QPushButton* ChooserDriver::edit_units_button() const {
    return control<QPushButton>(window, "edit_units_button");
}
QPushButton* ChooserDriver::edit_map_settings_button() const {
    return control<QPushButton>(window, "edit_map_settings_button");
}

std::vector<ExpectedPlace> ChooserDriver::expected_layout() const {
    return {
        {frame(), {0, 0, 3615, 3615}},
        {core(), {2400, 360, 855, 255}},
        {arm(), {2400, 720, 735, 255}},
        {mission_number(), {360, 600, 1215, 315}},
        {label(window, QStringLiteral("Mission Number")), {360, 360, 1215, 255}},
        {edit_units_button(), {600, 3120, 1095, 375}},
        {edit_map_settings_button(), {1680, 3120, 1455, 375}},
    };
}

void ChooserDriver::press(QAbstractButton* button) const {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace kestrel::tests
