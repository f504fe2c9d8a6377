#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include "window_support/unfinished_save_prompt.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

const QByteArray saved = crlf_lines(QList<QByteArray>{"a=1;", "b=saved;"});
// A save cut short before it shrank the file: the new bytes, then the old mission's tail.
const QByteArray torn = saved + "2;\r\n";

// The whole copy that a save which rewrote Cc01.ota in place left; this process writes none
// while it opens a mission, so its own are those of an ended save.
fs::path put_whole_copy(const TemporaryWinePrefix& prefix) {
    const fs::path copy =
        prefix.maps_folder() /
        (".Cc01.ota.kestrel-saved-" + std::to_string(QCoreApplication::applicationPid()) +
         "-0123456789abcdef");
    write_bytes(copy, saved.toStdString());
    return copy;
}

} // namespace

class UnfinishedSavePromptTest : public QObject {
    Q_OBJECT

  private slots:
    void the_copy_is_named_and_offered_data();
    void the_copy_is_named_and_offered();
};

void UnfinishedSavePromptTest::the_copy_is_named_and_offered_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Take the Copy") << QMessageBox::Yes;
    QTest::newRow("Delete the Copy") << QMessageBox::Discard;
    QTest::newRow("the default: Decide Later") << QMessageBox::NoButton;
}

void UnfinishedSavePromptTest::the_copy_is_named_and_offered() {
    QFETCH(QMessageBox::StandardButton, answer);
    TemporaryWinePrefix prefix;
    prefix.put_mission("Cc01.ota", torn.toStdString());
    const fs::path copy = put_whole_copy(prefix);
    MissionFile mission = loaded_mission(fixture_game_path);
    QWidget window;

    MessageBoxAnswers answers(answer);
    offer_unfinished_save(&window, mission);

    QCOMPARE(answers.texts().size(), 1);
    const QString question = answers.text();
    for (const fs::path& named : {prefix.file("Cc01.ota"), copy})
        QVERIFY2(
            question.contains(QDir::toNativeSeparators(QString::fromStdWString(named.wstring()))),
            qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("did not finish")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("holds all of it and 4 bytes more")),
             qPrintable(question));

    const bool taken = answer == QMessageBox::Yes;
    QCOMPARE(qt_bytes(prefix.contents("Cc01.ota")), taken ? saved : torn);
    QCOMPARE(qt_bytes(mission.document().bytes()), taken ? saved : torn);
    QVERIFY(!mission.document().has_unsaved_changes());
    QCOMPARE(fs::exists(copy), answer == QMessageBox::NoButton);
}

QTEST_MAIN(UnfinishedSavePromptTest)
#include "unfinished_save_prompt_test.moc"
