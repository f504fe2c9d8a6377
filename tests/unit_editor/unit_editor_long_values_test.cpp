/*
 * Checks values longer than longest_editable_value in the unit editor. Such a field shows its
 * first shown_part_of_long_value characters and an ellipsis, is read-only, and has a tooltip
 * giving the full length. Saving leaves the long line as it stands while other edits are written,
 * both to the document and to disk. The next unit is edited normally, and a long position is
 * replaced when the marker is put down.
 */
#include "unit_editor_driver.hpp"

#include "window_logic/long_values.hpp"
#include "window_support/editor_font.hpp"
#include "window_support/twips.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

// More than a field edits, so that it is shown in part and kept as it stands.
const QByteArray long_type(static_cast<qsizetype>(longest_editable_value) + 1, 'L');

// Builds two 11-line unit blocks after the schema line: unit 1 carries the long type, and unit 2
// is ordinary.
QList<QByteArray> mission_with_a_long_type() {
    QList<QByteArray> lines{"[Schema 0]"};
    lines += qt_lines(
        unit_block(1, {long_type.toStdString(), "1000", "40", "500", "2", "80", "90", "3"}));
    lines += qt_lines(unit_block(2, {"CORAK", "64", "0", "32", "1", "50", "0", "1"}));
    return lines;
}

// The header lines of the two units.
constexpr int unit1 = 2;
constexpr int unit2 = 13;

// Copies the document's line into a QByteArray so QCOMPARE can compare it with list entries.
QByteArray line_of(const MissionDocument& document, int index) {
    return QByteArray::fromStdString(std::string(document.line(index)));
}

} // namespace

class UnitEditorLongValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    void a_value_too_long_to_edit_shows_its_start_and_is_kept() {
        const QList<QByteArray> lines = mission_with_a_long_type();
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QLineEdit* type = editor.unit_type();
        QCOMPARE(type->text(),
                 QString::fromLatin1(long_type.first(shown_part_of_long_value)) + QChar(0x2026));
        QVERIFY(type->isReadOnly());
        QVERIFY(type->toolTip().contains(QString::number(long_type.size())));

        editor.retype(editor.kills(), QStringLiteral("7"));
        editor.press(editor.save_changes_button());

        // A list index is the document line minus one. Only kills (header + 10) changes, and the
        // long type line (header + 2) must match the original.
        QList<QByteArray> expected = lines;
        expected[unit1 + 10 - 1] = "\t\t\tkills=7;";
        QCOMPARE(line_of(editor.fixture->document(), unit1 + 2), expected[unit1 + 2 - 1]);
        QCOMPARE(line_of(editor.fixture->document(), unit1 + 10), expected[unit1 + 10 - 1]);
        editor.press(editor.save_to_file_button());
        // The file on disk must equal the original lines joined with CRLF, with only the kills
        // line changed.
        QCOMPARE(editor.fixture->bytes_on_disk(), crlf_lines(expected));
    }

    void the_next_unit_is_edited_as_usual() {
        UnitEditorDriver editor(crlf_lines(mission_with_a_long_type()));
        editor.show_unit(QStringLiteral("1"));
        editor.show_unit(QStringLiteral("2"));
        QLineEdit* type = editor.unit_type();
        QCOMPARE(type->text(), QStringLiteral("CORAK"));
        QVERIFY(!type->isReadOnly());

        editor.retype(editor.unit_type(), QStringLiteral("CORTHUD"));
        editor.press(editor.save_changes_button());
        // Unit 2's type line is 13 + 2 = 15.
        QCOMPARE(line_of(editor.fixture->document(), unit2 + 2), QByteArray("\t\t\ttype=CORTHUD;"));
    }

    // A long position is replaced by where the user puts the marker.
    void a_long_position_gives_way_to_the_marker() {
        QList<QByteArray> lines{"[Schema 0]"};
        lines += qt_lines(
            unit_block(1, {"CORAK", long_type.toStdString(), "40", "500", "2", "80", "90", "3"}));
        UnitEditorDriver editor(crlf_lines(lines));
        editor.show_unit(QStringLiteral("1"));
        QVERIFY(editor.x_position()->text().endsWith(QChar(0x2026)));

        // The first click picks the marker up. Moving to 300, 150 twips and clicking there puts it
        // down at x = 300 × 2 = 600 map units.
        editor.click_map();
        editor.move_pointer_to_twips(300, 150);
        editor.click_map({pixels_from_twips(300), pixels_from_twips(150)});
        QCOMPARE(editor.x_position()->text(), QStringLiteral("600"));
        editor.press(editor.save_changes_button());
        // The x line is the header plus 4, so the saved 600 replaces the long text.
        QCOMPARE(line_of(editor.fixture->document(), unit1 + 4), QByteArray("\t\t\tx=600;"));
    }
};

QTEST_MAIN(UnitEditorLongValuesTest)
#include "unit_editor_long_values_test.moc"
