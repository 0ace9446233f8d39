#pragma once

#include <string_view>

namespace catalog {

// The drive part of a Windows path: "C:" when the second character is a
// colon; for a network path "\\server\share", up to the backslash after the
// share name; otherwise empty.
std::string_view DrivePart(std::string_view windowsPath);

} // namespace catalog
