#include "chooser_driver.hpp"
#include "message_box_answers.hpp"
#include "qt_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace kestrel;
using namespace kestrel::tests;
namespace fs = std::filesystem;

namespace {

enum class Open { button, ctrl_o };

} // namespace

Q_DECLARE_METATYPE(Open)

class ChooserFileTest : public QObject {
    Q_OBJECT

  private slots:
    void a_file_from_any_folder_opens_in_the_unit_editor_data() {
        QTest::addColumn<Open>("open");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("refused_because");

        const QByteArray mission("first\r\nsecond\r\nthird");
        QTest::newRow("by the button") << Open::button << mission << false << QString();
        QTest::newRow("by Ctrl+O") << Open::ctrl_o << mission << false << QString();
        QTest::newRow("cancelled") << Open::button << mission << true << QString();
        QTest::newRow("10001 lines")
            << Open::button << qt_bytes(numbered_lines(10001)) << false << "10000 lines";
    }

    // Whatever the file is called and wherever it lies: only its bytes decide.
    void a_file_from_any_folder_opens_in_the_unit_editor() {
        QFETCH(Open, open);
        QFETCH(QByteArray, contents);
        QFETCH(bool, cancelled);
        QFETCH(QString, refused_because);

        TemporaryWinePrefix prefix;
        prefix.put_mission("Cc01.ota", "decoy\r\n");
        QTemporaryDir elsewhere;
        const QString file = elsewhere.filePath(QStringLiteral("mod backup.txt"));
        write_bytes(file.toStdString(), contents.toStdString());

        ChooserDriver chooser;
        chooser.window.show();
        QApplication::setActiveWindow(&chooser.window);
        QVERIFY(QTest::qWaitForWindowActive(&chooser.window));
        MessageBoxAnswers message(QMessageBox::Ok);
        const QString first_folder = chooser.answer_file_dialog(
            [&] {
                if (open == Open::button)
                    chooser.press(chooser.open_file_button());
                else
                    QTest::keyClick(&chooser.window, Qt::Key_O, Qt::ControlModifier);
            },
            cancelled ? QString() : file);

        // The dialog starts where the game keeps its missions.
        QCOMPARE(first_folder,
                 QDir(QString::fromStdString(prefix.maps_folder().string())).canonicalPath());
        const bool opens = !cancelled && refused_because.isEmpty();
        QCOMPARE(chooser.opened.has_value(), opens);
        QCOMPARE(chooser.window.isVisible(), !opens);
        QCOMPARE(message.answered(), !refused_because.isEmpty());
        if (!refused_because.isEmpty()) {
            QVERIFY2(message.text().contains(QStringLiteral("mod backup.txt")),
                     qPrintable(message.text()));
            QVERIFY2(message.text().contains(refused_because), qPrintable(message.text()));
        }
        if (opens) {
            QCOMPARE(chooser.opened_in, std::optional<Editor>(Editor::units));
            QVERIFY(fs::equivalent(chooser.opened->file(), file.toStdString()));
            QCOMPARE(chooser.opened->document().line(3), std::string_view("third"));
        }
        QCOMPARE(qt_bytes(read_bytes(file.toStdString())), contents);
    }
};

QTEST_MAIN(ChooserFileTest)
#include "chooser_file_test.moc"
