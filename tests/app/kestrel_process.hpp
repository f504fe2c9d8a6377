#pragma once

#include <QString>
#include <QStringList>

namespace kestrel::tests {

struct Run {
    int exit_code = -1;
    QString output;
    QString errors;
};

// The program run to its end with the given arguments and this process's environment, with a
// display (Qt's offscreen platform) or without any.
Run run_kestrel(const QStringList& arguments, bool with_display,
                const QString& working_folder = QString());

} // namespace kestrel::tests
