#include "chooser_driver.hpp"

#include "user_input.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <optional>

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
QPushButton* ChooserDriver::open_file_button() const {
    return control<QPushButton>(window, "open_file_button");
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
        {open_file_button(), {600, 2520, 2535, 375}},
    };
}

void ChooserDriver::press(QAbstractButton* button) const {
    tests::press(button);
}

QString ChooserDriver::answer_file_dialog(const std::function<void()>& open,
                                          const QString& file) const {
    // Qt's own dialog, never the desktop's: only that one can be found and answered here.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    std::optional<QString> first_folder;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!first_folder)
            first_folder = dialog->directory().absolutePath();
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // The dialog puts a file into its name field only while the field has no focus.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(file);
        // As the dialog's Open button does: its own checks run, and a dialog that stays open is
        // answered again on the next round.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start(10);
    open();
    return first_folder.value_or(QString());
}

} // namespace kestrel::tests
