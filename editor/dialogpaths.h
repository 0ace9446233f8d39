#pragma once

#include "catalog/fileio.h"

#include <QFile>
#include <QString>

#include <filesystem>

// Paths between the file system and the texts of messages and dialogs.
namespace editor {

inline QString DisplayText(const std::filesystem::path& path)
{
    return QString::fromStdString(catalog::DisplayPath(path));
}

inline std::filesystem::path PathFromDialog(const QString& chosen)
{
    return std::filesystem::path(QFile::encodeName(chosen).toStdString());
}

} // namespace editor
