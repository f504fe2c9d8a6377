#include "window_support/window_title.hpp"

#include "window_support/file_names.hpp"

#include <QWidget>

namespace kestrel {

void show_mission_in_title(QWidget& window, const QString& caption,
                           const std::filesystem::path& file, bool unsaved_changes) {
    if (file.empty()) {
        window.setWindowTitle(caption);
        window.setWindowModified(false);
        return;
    }
    // "[*]" is where Qt puts the modified mark; doubled, it stands for itself.
    QString name = text_from_path(file.filename());
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window.setWindowTitle(caption + QStringLiteral(" \u2014 ") + name + QStringLiteral("[*]"));
    window.setWindowModified(unsaved_changes);
}

} // namespace kestrel
