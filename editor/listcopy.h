#pragma once

#include <filesystem>
#include <string_view>

// "Save As" copies the program list file on disk, not the editor text.
namespace editor {

// The part of a file that a text-mode copy takes: everything before the
// first Ctrl+Z (26), which ends a text file; line ends stay as they are.
std::string_view TextBeforeEof(std::string_view bytes);

// Writes the copy of the list, read whole beforehand, to `target`, replacing
// any file there. When the target is the list file itself it is left as it
// is: the copy would only cut it at its Ctrl+Z. Throws EFCreateError or
// EWriteError with the target unchanged.
void WriteListCopy(std::string_view listBytes, const std::filesystem::path& list,
                   const std::filesystem::path& target);

// A name picked without an extension gets the dialog's default one.
std::filesystem::path WithDefaultExtension(std::filesystem::path path, std::string_view extension);

} // namespace editor
