/*
 * Runs the built program through run_kestrel to check what only shows in a real process: which
 * uses need a display, how Qt's own options pass through, and the output and status of --diff.
 * Each case compares the exit status and the exact text of standard output and standard error.
 * Where possible, the expected text is built from kestrel::help_text, version_text,
 * no_display_text and the loader's own messages rather than written out.
 */
#include "kestrel_process.hpp"

#include "app/command_line.hpp"
#include "storage/mission_file.hpp"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using kestrel::tests::Run;
using kestrel::tests::run_kestrel;

// Appends the newline the program writes after each message, so that the expectations compare
// whole lines.
QString line(const std::string& text) {
    return QString::fromStdString(text) + QLatin1Char('\n');
}

} // namespace

class CommandLineProcessTest : public QObject {
    Q_OBJECT

  private slots:
    // Both rows must give the same result: --help and --version print their text and exit 0
    // whether or not a display is present.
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

    // The chooser, a file and --map-settings each need a window. Without a display each one ends
    // with status 1, a single line on standard error and nothing on standard output.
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

    // A usage mistake gets status 2, apart from the status 1 of a missing display. The message
    // names the option and points to --help.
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
        // A file name that begins with a dash can only be given after --. This row shows that Qt's
        // options placed before -- still reach Qt.
        const QString dashed = QStringLiteral("-Cc04.ota");
        QTest::newRow("before --")
            << QStringList{QStringLiteral("-style"),    QStringLiteral("fusion"),
                           QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("--"),        dashed}
            << dashed;
        // Here Qt's options follow the file, so the parser must step over them, values included,
        // to find it.
        QTest::newRow("after the file")
            << QStringList{QStringLiteral("Cc04.ota"), QStringLiteral("-platform"),
                           QStringLiteral("offscreen"), QStringLiteral("-reverse")}
            << QStringLiteral("Cc04.ota");
    }

    void qt_options_go_to_qt_and_the_file_is_found_among_them() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QTemporaryDir folder;
        // The expected error is the loader's message for the same relative name the program was
        // given. Status 1 shows the program started under -platform offscreen and got as far as
        // reading the file.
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

    // Without a display, before Qt would need one: the changes on standard output, and whether
    // there were any in the exit status.
    void diff_prints_what_differs_between_two_files() {
        QTemporaryDir folder;
        const auto write = [&folder](const char* name, const QByteArray& bytes) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // Past the map settings' lines, so that the unit's lines are none of theirs.
        const QByteArray mission = QByteArray("k=0;\r\n").repeated(25) +
                                   "\t[Schema 1]\r\n\t\t[unit4]\r\n{\r\n"
                                   "type=CORAK;\r\nx\r\nx=1;\r\nh=0;\r\ny=2;\r\n"
                                   "owner=1;\r\nhealth=87;\r\n";
        write("a.ota", mission);
        write("same.ota", mission);
        write("b.ota", QByteArray(mission).replace("health=87", "health=50") +
                           "\t\t[unit5]\r\n{\r\ntype=ARMCOM;\r\n");
        const auto diff = [&folder](const char* first, const char* second) {
            return run_kestrel({QStringLiteral("--diff"),
                                folder.filePath(QString::fromLatin1(first)),
                                folder.filePath(QString::fromLatin1(second))},
                               false);
        };

        // Each change is one line, with the changed field shown as old → new, and status 1 means
        // the files differ. Identical files give status 0 and no output. An unreadable file gives
        // status 2, nothing on standard output and the loader's message on standard error.
        const Run differ = diff("a.ota", "b.ota");
        QCOMPARE(differ.exit_code, 1);
        QCOMPARE(differ.output, QStringLiteral("Medium unit 4: Health 87 \u2192 50\n"
                                               "Medium unit 5 added (ARMCOM)\n"));
        QCOMPARE(differ.errors, QString());

        const Run same = diff("a.ota", "same.ota");
        QCOMPARE(same.exit_code, 0);
        QCOMPARE(same.output, QString());

        const Run missing = diff("a.ota", "missing.ota");
        QCOMPARE(missing.exit_code, 2);
        QCOMPARE(missing.output, QString());
        QCOMPARE(missing.errors,
                 line(kestrel::MissionFile()
                          .load_file(folder.filePath(QStringLiteral("missing.ota")).toStdString())
                          .message()));
    }
};

// Starts only a QCoreApplication: every run here is a separate process, and the test itself needs
// no display.
QTEST_GUILESS_MAIN(CommandLineProcessTest)
#include "command_line_process_test.moc"
