#include "form1_driver.hpp"

#include "window_support/twips.hpp"

#include <QTest>

namespace kestrel::testing {

Form1Driver::Form1Driver(const QByteArray& mission_bytes)
    : fixture(mission_bytes), window(fixture.document) {
    window.show();
    QApplication::setActiveWindow(&window);
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
}

QLineEdit* Form1Driver::text(const char* name) const {
    return window.findChild<QLineEdit*>(QLatin1String(name));
}

QSlider* Form1Driver::slider(const char* name) const {
    return window.findChild<QSlider*>(QLatin1String(name));
}

QPushButton* Form1Driver::button(const char* name) const {
    return window.findChild<QPushButton*>(QLatin1String(name));
}

QCheckBox* Form1Driver::auto_save() const {
    return window.findChild<QCheckBox*>(QStringLiteral("Check1"));
}

QComboBox* Form1Driver::difficulty() const {
    return window.findChild<QComboBox*>(QStringLiteral("Difficulty"));
}

PlacementMap* Form1Driver::map() const {
    return window.findChild<PlacementMap*>(QStringLiteral("Picture1"));
}

MapMarker* Form1Driver::marker() const {
    return window.findChild<MapMarker*>(QStringLiteral("Shape1"));
}

void Form1Driver::clear_unit_number() const {
    QLineEdit* unit_number = text("Text12");
    QTest::keyClick(unit_number, Qt::Key_End);
    while (!unit_number->text().isEmpty())
        QTest::keyClick(unit_number, Qt::Key_Backspace);
}

void Form1Driver::type_unit_number(const QString& keys) const {
    QLineEdit* unit_number = text("Text12");
    QTest::keyClick(unit_number, Qt::Key_End);
    QTest::keyClicks(unit_number, keys);
}

void Form1Driver::show_unit(const QString& number) const {
    clear_unit_number();
    type_unit_number(number);
}

void Form1Driver::retype(const char* field, const QString& keys) const {
    QLineEdit* edit = text(field);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
}

void Form1Driver::click_map(QPoint area_pixels) const {
    const QPoint spot = map()->area()->mapToParent(area_pixels);
    QTest::mouseMove(map(), spot);
    QTest::mouseClick(map(), Qt::LeftButton, {}, spot);
}

void Form1Driver::move_pointer_to_twips(int x, int y) const {
    const QPoint area_pixels{pixels_from_twips(x), pixels_from_twips(y)};
    QTest::mouseMove(map(), map()->area()->mapToParent(area_pixels));
}

} // namespace kestrel::testing
