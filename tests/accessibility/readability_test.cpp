#include "mission_fixture.hpp"
#include "qt_samples.hpp"
#include "unit_editor_driver.hpp"

#include "unit_editor/other_unit_marks.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/readability.hpp"
#include "window_support/tints.hpp"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// A dark palette as desktops give it: light text on dark grey.
QPalette dark_palette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, text);
    dark.setColor(QPalette::Mid, QColor(80, 80, 80));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(80, 80, 80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(80, 80, 80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(80, 80, 80));
    return dark;
}

QColor over(const QColor& colour, const QColor& ground) {
    const double alpha = colour.alphaF();
    const auto mix = [alpha](int top, int bottom) {
        return static_cast<int>(top * alpha + bottom * (1 - alpha) + 0.5);
    };
    return {mix(colour.red(), ground.red()), mix(colour.green(), ground.green()),
            mix(colour.blue(), ground.blue())};
}

constexpr double least_contrast = 3.0;

const QByteArray mission = crlf_lines(qt_lines(unit_mission_lines()));

} // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QApplication::setFont(editor_font());
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void markers_tints_and_read_only_text_stand_out_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << dark_palette();
    }

    // Every mark of the windows against what it stands on, in light and dark palettes.
    void markers_tints_and_read_only_text_stand_out() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(readable_palette(palette));
        UnitEditorDriver editor(mission);
        const QColor ground = editor.placement_map()->area()->palette().color(QPalette::Window);
        const QPalette shown = editor.window.palette();

        struct Pair {
            const char* what;
            QColor front;
            QColor back;
        };
        const Pair pairs[] = {
            {"own marker", QColor(0, 0, 255), ground},
            {"other marker", QColor(255, 0, 0), ground},
            {"own faint marker", over(OtherUnitMarks::outline_colour(true), ground), ground},
            {"other faint marker", over(OtherUnitMarks::outline_colour(false), ground), ground},
            {"unit not found", shown.color(QPalette::Text), not_found_tint(shown)},
            {"value held whole", shown.color(QPalette::Text), held_value_tint(shown)},
            {"value misread", shown.color(QPalette::Text), value_problem_tint(shown)},
            {"not a setting, or read-only", shown.color(QPalette::Disabled, QPalette::Text),
             shown.color(QPalette::Disabled, QPalette::Base)},
            {"disabled caption", shown.color(QPalette::Disabled, QPalette::WindowText),
             shown.color(QPalette::Disabled, QPalette::Window)},
            {"field text", shown.color(QPalette::Text), shown.color(QPalette::Base)},
        };
        for (const Pair& pair : pairs)
            QVERIFY2(
                contrast_of(pair.front, pair.back) >= least_contrast,
                qPrintable(QStringLiteral("%1: %2 against %3 is %4:1")
                               .arg(QLatin1String(pair.what), pair.front.name(), pair.back.name())
                               .arg(contrast_of(pair.front, pair.back), 0, 'f', 2)));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void the_marker_keeps_its_ring_and_the_map_its_border_data() {
        markers_tints_and_read_only_text_stand_out_data();
    }

    // As drawn: the dark palette's light text would vanish into the light map.
    void the_marker_keeps_its_ring_and_the_map_its_border() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(readable_palette(palette));
        UnitEditorDriver editor(mission);
        const QImage drawn = editor.placement_map()->grab().toImage();
        const QColor ground = editor.placement_map()->area()->palette().color(QPalette::Window);
        const QColor border = drawn.pixelColor(0, drawn.height() / 2);
        // The top of the ring, halfway across the marker.
        const QPoint ring_at = editor.placement_map()->area()->pos() + editor.marker()->pos() +
                               QPoint(editor.marker()->width() / 2, 0);
        const QColor ring = drawn.pixelColor(ring_at);
        QApplication::setPalette(QApplication::style()->standardPalette());
        for (const auto& [what, colour] : {std::pair{"ring", ring}, std::pair{"border", border}})
            QVERIFY2(contrast_of(colour, ground) >= least_contrast,
                     qPrintable(QStringLiteral("%1: %2 against %3")
                                    .arg(QLatin1String(what), colour.name(), ground.name())));
    }

    void contrast_is_reckoned_as_wcag_does() {
        QCOMPARE(contrast_of(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrast_of(Qt::white, Qt::white), 1.0);
        QVERIFY(qAbs(contrast_of(QColor(0, 0, 255), Qt::black) - 2.44) < 0.01);
    }
};

QTEST_MAIN(ReadabilityTest)
#include "readability_test.moc"
