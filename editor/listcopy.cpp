/*
 * Copies the program list up to its first Ctrl+Z.
 */
#include "editor/listcopy.h"

#include "catalog/fileio.h"

#include <system_error>

namespace editor {

namespace fs = std::filesystem;

std::string_view TextBeforeEof(std::string_view bytes)
{
    // Without a Ctrl+Z, find returns npos and substr keeps the whole text.
    return bytes.substr(0, bytes.find('\x1A'));
}

void WriteListCopy(std::string_view listBytes, const fs::path& list, const fs::path& target)
{
    std::error_code ec;
    // For a target not there yet this is false, so the copy is written.
    if (fs::equivalent(list, target, ec))
        return;
    catalog::ReplaceFileContent(target, TextBeforeEof(listBytes));
}

fs::path WithDefaultExtension(fs::path path, std::string_view extension)
{
    if (!path.has_extension()) {
        path += ".";
        path += extension;
    }
    return path;
}

} // namespace editor
