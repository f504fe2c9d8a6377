#include "kestrel_process.hpp"

#include "app/command_line.hpp"
#include "storage/mission_file.hpp"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using kestrel::tests::Run;
using kestrel::tests::run_kestrel;

QString line(const std::string& text) {
    return QString::fromStdString(text) + QLatin1Char('\n');
}

} // namespace

class CommandLineProcessTest : public QObject {
    Q_OBJECT

  private slots:
    void help_and_version_need_no_display_data() {
        QTest::addColumn<bool>("with_display");
        QTest::newRow("without a display") << false;
        QTest::newRow("with a display") << true;
    }

    void help_and_version_need_no_display() {
        QFETCH(bool, with_display);
        const Run help = run_kestrel({QStringLiteral("--help")}, with_display);
        QCOMPARE(help.exit_code, 0);
        QCOMPARE(help.output, QString::fromStdString(kestrel::help_text()));
        QCOMPARE(help.errors, QString());

        const Run version = run_kestrel({QStringLiteral("--version")}, with_display);
        QCOMPARE(version.exit_code, 0);
        QCOMPARE(version.output, line(kestrel::version_text()));
    }

    void without_a_display_any_other_use_says_so_in_one_line_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("the chooser") << QStringList{};
        QTest::newRow("a file") << QStringList{QStringLiteral("Cc03.ota")};
        QTest::newRow("map settings")
            << QStringList{QStringLiteral("--map-settings"), QStringLiteral("Cc03.ota")};
    }

    void without_a_display_any_other_use_says_so_in_one_line() {
        QFETCH(QStringList, arguments);
        const Run run = run_kestrel(arguments, false);
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.errors, line(kestrel::no_display_text()));
        QCOMPARE(run.output, QString());
    }

    void a_wrong_use_is_named() {
        const Run run = run_kestrel({QStringLiteral("--bogus")}, false);
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.errors,
                 QStringLiteral("kestrel: unknown option \"--bogus\"; see kestrel --help\n"));
    }

    // Without a display in the environment only Qt's -platform lets the program start, so the
    // message about the file shows that Qt was given its options and the file was found.
    void qt_options_go_to_qt_and_the_file_is_found_among_them_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        const QString dashed = QStringLiteral("-Cc04.ota");
        QTest::newRow("before --")
            << QStringList{QStringLiteral("-style"),    QStringLiteral("fusion"),
                           QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("--"),        dashed}
            << dashed;
        QTest::newRow("after the file")
            << QStringList{QStringLiteral("Cc04.ota"), QStringLiteral("-platform"),
                           QStringLiteral("offscreen"), QStringLiteral("-reverse")}
            << QStringLiteral("Cc04.ota");
    }

    void qt_options_go_to_qt_and_the_file_is_found_among_them() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QTemporaryDir folder;
        const Run run = run_kestrel(arguments, false, folder.path());
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.errors, line(kestrel::MissionFile().load_file(file.toStdString()).message()));
    }

    // The message is the chooser's for the same file, and no window waits for the user.
    void a_file_that_cannot_be_read_is_named_on_standard_error() {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("Cc04.ota"));
        const Run run = run_kestrel({missing}, true);
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.errors,
                 line(kestrel::MissionFile().load_file(missing.toStdString()).message()));
    }
};

QTEST_GUILESS_MAIN(CommandLineProcessTest)
#include "command_line_process_test.moc"
