/*
 * Cuts the drive or network share off the front of a path, returning a view into the caller's
 * string.
 */
#include "catalog/drivepart.h"

namespace catalog {

std::string_view DrivePart(std::string_view windowsPath)
{
    if (windowsPath.size() >= 2 && windowsPath[1] == ':')
        return windowsPath.substr(0, 2);
    if (windowsPath.starts_with("\\\\")) {
        const auto afterServer = windowsPath.find('\\', 2);
        if (afterServer == std::string_view::npos)
            return windowsPath;
        // Without a further backslash, find gives npos and the whole path is returned.
        return windowsPath.substr(0, windowsPath.find('\\', afterServer + 1));
    }
    return {};
}

} // namespace catalog
