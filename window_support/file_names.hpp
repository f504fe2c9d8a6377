#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <filesystem>

namespace kestrel {

// A file's path as the user's system writes it, for messages and titles.
[[nodiscard]] inline QString text_from_path(const std::filesystem::path& path) {
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// A path that the user's system wrote, as a file dialog gives it.
[[nodiscard]] inline std::filesystem::path path_from_text(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

} // namespace kestrel
