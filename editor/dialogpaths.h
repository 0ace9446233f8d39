#pragma once

#include "catalog/systemnames.h"

#include <QString>

#include <filesystem>

// The one crossing between names on screen and names on the system. A path
// is shown in the system's form, a name that is not UTF-8 on Linux decoded
// from Windows-1251; what is typed or chosen in a dialog is the system's
// name of that text (UTF-16 on Windows, UTF-8 bytes on Linux). Names picked
// from the browser never cross back: its models keep the system's own.
namespace editor {

inline QString DisplayText(const std::filesystem::path& path)
{
    return QString::fromStdString(catalog::DisplayPath(path));
}

inline std::filesystem::path PathFromDialog(const QString& chosen)
{
    return catalog::PathOfSpelling(chosen.toStdString());
}

} // namespace editor
