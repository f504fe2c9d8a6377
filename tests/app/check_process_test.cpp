/*
 * Runs the built program with --check on mission files written into a temporary folder, then
 * compares the exit status, standard output and standard error with exact expected text. A
 * temporary Wine prefix holds two clean missions, which gives the program CORAK as a known unit
 * type. Each test writes a clean or broken mission with put and runs the program with false as the
 * display flag. The statuses checked are 0 for no findings, 1 for findings, and 2 when a named
 * file cannot be read or a folder holds no missions, even if other files had findings. The JSON
 * form reports the same findings, file by file.
 */
#include "check_samples.hpp"
#include "kestrel_process.hpp"
#include "temporary_wine_prefix.hpp"

#include "storage/mission_file.hpp"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using kestrel::tests::clean_mission_lines;
using kestrel::tests::crlf_lines;
using kestrel::tests::run_kestrel;
using kestrel::tests::unit_line;
using kestrel::tests::with_lines;
namespace clean = kestrel::tests::clean;

// The clean mission with a gravity that is not a number and a misspelt Hard unit type.
std::string mission_with_problems() {
    // with_lines replaces whole lines by index: the gravity line at 19, and the line two after
    // clean::hard_unit0, which unit_line fills as the unit's type field. crlf_lines then ends
    // every line with a carriage return and line feed.
    return crlf_lines(
        with_lines(clean_mission_lines(), {{19, "\tgravity=high;"},
                                           {clean::hard_unit0 + 2, unit_line("type", "CORAKK")}}));
}

// Builds the exact standard output expected for a file holding those two problems. There is one
// finding per line, in the form path:line: severity: text, with the error before the warning. Each
// line ends in a newline and repeats the path exactly as it was passed to the program.
QString problems_of(const QString& file) {
    return file +
           QStringLiteral(
               ":19: error: Gravity \"high\". It is not a number: it reads as 0. Write a "
               "number, with a full stop before a fraction.\n") +
           file +
           QStringLiteral(":80: warning: Hard unit 0: Unit type \"CORAKK\" is in neither the "
                          "game's other missions nor unit-types.txt: did you mean \"CORAK\"?\n");
}

} // namespace

// `kestrel --check` run as the program, always without a display. The game's folder holds two
// missions of CORAK units, so that CORAK is a known type.
class CheckProcessTest : public QObject {
    Q_OBJECT

  private:
    // Holds the two CORAK missions for every test. The last test builds a second prefix with no
    // missions and expects the types to go unchecked while that prefix exists.
    kestrel::tests::TemporaryWinePrefix prefix_;
    // Scratch folder for the files under test, removed together with the test object.
    QTemporaryDir folder_;

    // Writes the bytes unchanged under that name in folder_ and returns the full path. That path
    // is what the tests pass to the program and expect back at the start of each message.
    QString put(const QString& name, const std::string& bytes) const {
        const QString path = folder_.filePath(name);
        kestrel::tests::write_bytes(path.toStdString(), bytes);
        return path;
    }

  private slots:
    // Runs once before every test. The JSON test later expects these missions to yield exactly one
    // known type.
    void initTestCase() {
        for (const char* name : {"Cc01.ota", "Cc02.ota"})
            prefix_.put_mission(name, crlf_lines(clean_mission_lines()));
    }

    // Both streams must be empty: any output at all, even a blank line, fails the comparison.
    void a_clean_mission_gives_nothing_and_status_0() {
        const QString clean = put(QStringLiteral("clean.ota"), crlf_lines(clean_mission_lines()));
        const kestrel::tests::Run run = run_kestrel({QStringLiteral("--check"), clean}, false);
        QCOMPARE(run.exit_code, 0);
        QCOMPARE(run.output, QString());
        QCOMPARE(run.errors, QString());
    }

    // Status 1 means findings were reported. Standard error stays empty because every file could
    // be read.
    void problems_are_told_one_a_line_as_compilers_tell_them() {
        const QString file = put(QStringLiteral("problems.ota"), mission_with_problems());
        const kestrel::tests::Run run = run_kestrel({QStringLiteral("--check"), file}, false);
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.output, problems_of(file));
        QCOMPARE(run.errors, QString());
    }

    // The unreadable file comes first, yet the file after it is still checked. Its findings stay
    // on standard output and the status becomes 2. The error line is the loader's own message for
    // that path with "kestrel: " in front, so the test follows whatever MissionFile says.
    void a_file_that_cannot_be_read_is_named_and_the_others_are_checked() {
        const QString missing = folder_.filePath(QStringLiteral("missing.ota"));
        const QString file = put(QStringLiteral("problems.ota"), mission_with_problems());
        const kestrel::tests::Run run =
            run_kestrel({QStringLiteral("--check"), missing, file}, false);
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.output, problems_of(file));
        QCOMPARE(run.errors,
                 QStringLiteral("kestrel: ") +
                     QString::fromStdString(
                         kestrel::MissionFile().load_file(missing.toStdString()).message()) +
                     QLatin1Char('\n'));
    }

    // Files are reported in the order given, readable or not. A mission-wide finding such as
    // gravity carries null difficulty and unit, while a unit's finding names both. The unreadable
    // file's error goes into the report, so standard error stays empty, unlike in the text form.
    void json_gives_every_finding_with_its_unit_and_field() {
        const QString file = put(QStringLiteral("problems.ota"), mission_with_problems());
        const QString missing = folder_.filePath(QStringLiteral("missing.ota"));
        const kestrel::tests::Run run = run_kestrel(
            {QStringLiteral("--check"), QStringLiteral("--json"), file, missing}, false);
        QCOMPARE(run.exit_code, 2);
        QCOMPARE(run.errors, QString());
        QJsonParseError error;
        const QJsonObject report = QJsonDocument::fromJson(run.output.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(report[QStringLiteral("format")].toString(), QStringLiteral("kestrel-check"));
        QCOMPARE(report[QStringLiteral("version")].toInt(), 1);
        const QJsonObject types = report[QStringLiteral("unit_types")].toObject();
        QCOMPARE(types[QStringLiteral("checked")].toBool(), true);
        QCOMPARE(types[QStringLiteral("known")].toInt(), 1);

        const QJsonArray files = report[QStringLiteral("files")].toArray();
        QCOMPARE(files.size(), 2);
        const QJsonObject checked = files[0].toObject();
        QCOMPARE(checked[QStringLiteral("file")].toString(), file);
        QCOMPARE(checked[QStringLiteral("readable")].toBool(), true);
        const QJsonArray findings = checked[QStringLiteral("findings")].toArray();
        QCOMPARE(findings.size(), 2);
        const QJsonObject gravity = findings[0].toObject();
        QCOMPARE(gravity[QStringLiteral("line")].toInt(), 19);
        QCOMPARE(gravity[QStringLiteral("severity")].toString(), QStringLiteral("error"));
        QCOMPARE(gravity[QStringLiteral("rule")].toString(), QStringLiteral("misread-value"));
        QVERIFY(gravity[QStringLiteral("difficulty")].isNull());
        QVERIFY(gravity[QStringLiteral("unit")].isNull());
        QCOMPARE(gravity[QStringLiteral("field")].toString(), QStringLiteral("Gravity"));
        const QJsonObject type = findings[1].toObject();
        QCOMPARE(type[QStringLiteral("severity")].toString(), QStringLiteral("warning"));
        QCOMPARE(type[QStringLiteral("rule")].toString(), QStringLiteral("unknown-unit-type"));
        QCOMPARE(type[QStringLiteral("difficulty")].toString(), QStringLiteral("Hard"));
        QCOMPARE(type[QStringLiteral("unit")].toInt(), 0);
        QCOMPARE(type[QStringLiteral("unit_line")].toInt(), clean::hard_unit0);
        QCOMPARE(type[QStringLiteral("field")].toString(), QStringLiteral("Unit type"));
        QVERIFY(type[QStringLiteral("message")].toString().endsWith(
            QStringLiteral("did you mean \"CORAK\"?")));

        const QJsonObject unread = files[1].toObject();
        QCOMPARE(unread[QStringLiteral("readable")].toBool(), false);
        QCOMPARE(unread[QStringLiteral("error")].toString(),
                 QString::fromStdString(
                     kestrel::MissionFile().load_file(missing.toStdString()).message()));
    }

    // Only .ota files are checked, and the name is matched without regard to case since CC02.OTA
    // is found. readme.txt holds the same bad gravity line, but the output is exactly CC02.OTA's
    // two findings, so readme.txt was passed over. Ac01.ota is clean and adds nothing.
    void a_folder_is_checked_mission_by_mission() {
        QTemporaryDir maps;
        const auto put_in = [&maps](const char* name, const std::string& bytes) {
            kestrel::tests::write_bytes(maps.filePath(QString::fromLatin1(name)).toStdString(),
                                        bytes);
        };
        put_in("Ac01.ota", crlf_lines(clean_mission_lines()));
        put_in("CC02.OTA", mission_with_problems());
        put_in("readme.txt", "gravity=high;");
        const kestrel::tests::Run run =
            run_kestrel({QStringLiteral("--check"), maps.path()}, false);
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.output, problems_of(QDir(maps.path()).filePath(QStringLiteral("CC02.OTA"))));

        QTemporaryDir empty;
        const kestrel::tests::Run nothing =
            run_kestrel({QStringLiteral("--check"), empty.path()}, false);
        QCOMPARE(nothing.exit_code, 2);
        QCOMPARE(nothing.errors, QStringLiteral("kestrel: The folder \"") + empty.path() +
                                     QStringLiteral("\" holds no mission files (*.ota).\n"));
    }

    // With a prefix that has no missions, no type is known. Only the gravity error is left, as the
    // single output line, and a note on standard error says why the misspelt type went unreported.
    // The note leaves the status at 1.
    void without_known_types_the_types_are_not_checked_and_that_is_said() {
        const kestrel::tests::TemporaryWinePrefix without_missions;
        const QString file = put(QStringLiteral("problems.ota"), mission_with_problems());
        const kestrel::tests::Run run = run_kestrel({QStringLiteral("--check"), file}, false);
        QCOMPARE(run.exit_code, 1);
        QCOMPARE(run.output.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.errors.startsWith(
                     QStringLiteral("kestrel: note: unit types are not checked: no types were "
                                    "found in the missions of \"")),
                 qPrintable(run.errors));
    }
};

// Starts only a QCoreApplication, since neither the test nor the program it runs needs a display.
QTEST_GUILESS_MAIN(CheckProcessTest)
#include "check_process_test.moc"
