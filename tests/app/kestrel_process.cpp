/*
 * Runs the built program as a child process with a controlled environment, waits up to 30 seconds,
 * and returns its exit code, standard output and standard error as a Run.
 */
#include "kestrel_process.hpp"

#include <QProcess>
#include <QTemporaryDir>

namespace kestrel::tests {

Run run_kestrel(const QStringList& arguments, bool with_display, const QString& working_folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every display variable is removed, so the child has no display unless with_display sets Qt's
    // offscreen platform.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // A static folder: one runtime directory is shared by every run in this test process.
    static QTemporaryDir runtime_folder;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_folder.path());
    if (with_display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess kestrel;
    kestrel.setProcessEnvironment(environment);
    kestrel.setWorkingDirectory(working_folder);
    kestrel.start(QStringLiteral(KESTREL_PROGRAM), arguments);
    // When the child does not finish in time, it is killed and a default Run is returned: exit
    // code -1 and empty output.
    if (!kestrel.waitForFinished(30000)) {
        kestrel.kill();
        kestrel.waitForFinished();
        return {};
    }
    // A crash gives -1 instead of whatever exit code Qt reports.
    return {kestrel.exitStatus() == QProcess::NormalExit ? kestrel.exitCode() : -1,
            QString::fromLocal8Bit(kestrel.readAllStandardOutput()),
            QString::fromLocal8Bit(kestrel.readAllStandardError())};
}

} // namespace kestrel::tests
