#include "map_settings_driver.hpp"
#include "message_box_answers.hpp"
#include "other_case_mission.hpp"

#include "window_support/editor_font.hpp"

#include <QApplication>
#include <QTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

// What is left unsaved when the window is closed.
enum class Unsaved {
    nothing,
    // Gravity typed back to what it was.
    typed_back,
    // Gravity 90 typed and not yet saved.
    typed,
    // Gravity 90 typed and saved to the table, but the file could not be written.
    in_table,
};

} // namespace

Q_DECLARE_METATYPE(Unsaved)

class MapSettingsClosingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setFont(editor_font()); }
    void close_asks_about_unsaved_changes_data();
    void close_asks_about_unsaved_changes();
    void the_close_question_answers_alt_keys_data();
    void the_close_question_answers_alt_keys();
};

void MapSettingsClosingTest::close_asks_about_unsaved_changes_data() {
    QTest::addColumn<Unsaved>("unsaved");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    QTest::newRow("in the table, Save")
        << Unsaved::in_table << QMessageBox::Save << true << true << true;
    QTest::newRow("in the table, Discard")
        << Unsaved::in_table << QMessageBox::Discard << true << true << false;
    QTest::newRow("in the table, Cancel")
        << Unsaved::in_table << QMessageBox::Cancel << true << false << false;
    QTest::newRow("typed, Save") << Unsaved::typed << QMessageBox::Save << true << true << true;
    QTest::newRow("typed, Discard")
        << Unsaved::typed << QMessageBox::Discard << true << true << false;
    QTest::newRow("typed, Cancel")
        << Unsaved::typed << QMessageBox::Cancel << true << false << false;
    QTest::newRow("nothing unsaved: no question")
        << Unsaved::nothing << QMessageBox::NoButton << false << true << false;
    QTest::newRow("typed back as it was: no question")
        << Unsaved::typed_back << QMessageBox::NoButton << false << true << false;
}

// Text typed but not yet saved is an unsaved change as well; the question's Save is Save
// Changes.
void MapSettingsClosingTest::close_asks_about_unsaved_changes() {
    QFETCH(Unsaved, unsaved);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    const QString typed = unsaved == Unsaved::typed_back ? QStringLiteral("112")
                          : unsaved == Unsaved::nothing  ? QString()
                                                         : QStringLiteral("90");
    if (!typed.isNull())
        editor.retype(editor.gravity(), typed);
    if (unsaved == Unsaved::in_table) {
        const auto permissions = fs::status(mission.file()).permissions();
        fs::permissions(mission.file(), fs::perms::owner_read);
        MessageBoxAnswers failure(QMessageBox::Ok);
        editor.save_changes();
        QVERIFY(failure.answered());
        fs::permissions(mission.file(), permissions);
    }

    MessageBoxAnswers question(answer);
    QCOMPARE(editor.window.close(), closed);
    QCOMPARE(question.answered(), asked);
    QCOMPARE(editor.window.isVisible(), !closed);
    QCOMPARE(editor.gravity()->text(), typed.isNull() ? QStringLiteral("112") : typed);
    QList<QByteArray> expected = qt_lines(map_settings_lines());
    if (written)
        expected[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

void MapSettingsClosingTest::the_close_question_answers_alt_keys_data() {
    QTest::addColumn<Qt::Key>("letter");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("Alt+S, Save") << Qt::Key_S << true << true;
    QTest::newRow("Alt+D, Discard") << Qt::Key_D << true << false;
    QTest::newRow("Alt+C, Cancel") << Qt::Key_C << false << false;
}

void MapSettingsClosingTest::the_close_question_answers_alt_keys() {
    QFETCH(Qt::Key, letter);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    OtherCaseMission mission;
    MapSettingsDriver editor(mission.session);
    editor.retype(editor.gravity(), QStringLiteral("90"));

    MessageBoxAnswers question(MessageBoxAnswers::AltKey{letter});
    QCOMPARE(editor.window.close(), closed);
    QVERIFY(question.answered());
    QVERIFY2(!question.alt_key_failed(), "the key left the question open");
    QList<QByteArray> expected = qt_lines(map_settings_lines());
    if (written)
        expected[18] = "\tgravity=90;";
    QCOMPARE(mission.on_disk(), crlf_lines(expected));
}

QTEST_MAIN(MapSettingsClosingTest)
#include "map_settings_closing_test.moc"
