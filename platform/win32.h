#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The Win32 calls behind this system's services on Windows, free of Qt so the
// core build can test them on their own. The wide forms of the calls are
// used: they take a path exactly as the file system names it, where the ANSI
// forms would turn every character outside the ANSI code page into "?". For
// a path the code page can hold, both forms see the same file.
namespace platform::win32 {

// The attribute word of a find-first search for the path, which is closed
// before this returns. Empty when the search finds nothing.
std::optional<std::uint32_t> FindAttributeWord(const std::filesystem::path& path);

// The shell's "open" of one target, shown restored (SW_RESTORE), owned by
// `window` (a window handle, or null). The target is one file name, never
// split into a program and its arguments; a relative one resolves against
// the current folder, which is also the started program's working folder.
// True when the shell took it on; the program ignores the answer.
bool ShellOpen(void* window, const std::filesystem::path& target);

// Starts a sound by name (SND_ASYNC alone) and returns at once; a sound of
// this process still playing stops. False when nothing could be started.
bool PlayWave(const std::filesystem::path& name);

} // namespace platform::win32
