#include "map_settings_driver.hpp"
#include "other_case_mission.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QList<QByteArray> sample_lines = qt_lines(map_settings_lines());

// The sample mission with gravity (line 19) and tidal strength (line 12) as given.
QByteArray sample_with(const QByteArray& gravity, const QByteArray& tidal) {
    QList<QByteArray> lines = sample_lines;
    lines[18] = "\tgravity=" + gravity + ";";
    lines[11] = "\ttidalstrength=" + tidal + ";";
    return crlf_lines(lines);
}

} // namespace

class MapSettingsUndoTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }

    // Saved, a field has no typing of its own left: Ctrl+Z there takes back the save.
    void ctrl_z_in_a_saved_field_takes_back_the_save() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        editor.gravity()->setFocus();
        editor.retype(editor.gravity(), QStringLiteral("90"));
        editor.save_changes();
        editor.gravity()->setFocus();
        QTest::keyClick(editor.gravity(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.gravity()->text(), QStringLiteral("112"));
        QCOMPARE(mission.session.document().line(19), std::string_view("\tgravity=112;"));
    }

    // Ctrl+Z takes back what is typed before what is saved; redo makes them again in the
    // other order, and the title follows whether the table still differs from the file.
    void undo_takes_back_typed_edits_then_saved_changes() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        editor.retype(editor.gravity(), QStringLiteral("90"));
        editor.save_changes();
        QCOMPARE(mission.on_disk(), sample_with("90", "20"));
        editor.retype(editor.tidal_strength(), QStringLiteral("25"));
        editor.press(editor.win_game());
        QVERIFY(editor.window.isWindowModified());

        editor.undo();
        QCOMPARE(editor.tidal_strength()->text(), QStringLiteral("20"));
        QCOMPARE(editor.win_game()->checkState(), Qt::Checked);
        QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
        QVERIFY(!mission.session.has_unsaved_changes());
        QVERIFY(!editor.window.isWindowModified());

        editor.undo();
        QCOMPARE(editor.gravity()->text(), QStringLiteral("112"));
        QCOMPARE(mission.session.document().line(19), std::string_view("\tgravity=112;"));
        // The file holds 90: the table now differs from it.
        QVERIFY(editor.window.isWindowModified());
        editor.undo(); // nothing more to take back
        QCOMPARE(editor.gravity()->text(), QStringLiteral("112"));

        editor.redo();
        QCOMPARE(editor.gravity()->text(), QStringLiteral("90"));
        QVERIFY(!editor.window.isWindowModified());
        editor.press_on_window(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(editor.tidal_strength()->text(), QStringLiteral("25"));
        QCOMPARE(editor.win_game()->checkState(), Qt::Unchecked);
        QCOMPARE(mission.session.document().line(12), std::string_view("\ttidalstrength=20;"));
        QVERIFY(editor.window.isWindowModified());

        editor.press_on_window(QKeySequence::Save);
        QList<QByteArray> expected = sample_lines;
        expected[18] = "\tgravity=90;";
        expected[11] = "\ttidalstrength=25;";
        expected[23] = "\tDestroyAllUnits=0;";
        QCOMPARE(mission.on_disk(), crlf_lines(expected));
    }

    // A change made after an undo starts a new line of history: what was taken back is gone.
    void a_new_change_after_undo_drops_what_was_taken_back() {
        OtherCaseMission mission;
        MapSettingsDriver editor(mission.session);
        editor.retype(editor.gravity(), QStringLiteral("90"));
        editor.save_changes();
        editor.undo();
        editor.retype(editor.tidal_strength(), QStringLiteral("25"));
        editor.save_changes();
        editor.redo();
        QCOMPARE(editor.gravity()->text(), QStringLiteral("112"));
        QCOMPARE(mission.on_disk(), sample_with("112", "25"));
    }
};

QTEST_MAIN(MapSettingsUndoTest)
#include "map_settings_undo_test.moc"
