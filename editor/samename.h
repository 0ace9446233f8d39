#pragma once

#include <filesystem>
#include <optional>

// File names as a Windows medium matches them: without regard to letter
// case. The editor's files are made on Linux as often as on Windows, and a
// name that differs from another only in case collides once the medium is
// read on Windows.
namespace editor {

// The entry of the path's folder named like the path, the name as written
// first, else the first by name that matches without regard to case;
// `except` never counts. Nothing when no entry matches.
std::optional<std::filesystem::path> EntryNamedLike(const std::filesystem::path& path,
                                                    const std::filesystem::path& except = {});

// Whether two names differ at most in letter case, as a catalog path finds
// them; names the code page cannot spell only when they are the same.
bool SameNameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b);

// The path under the name its file has on disk, or the path as it is when
// no entry matches.
std::filesystem::path ExistingSpelling(const std::filesystem::path& path);

} // namespace editor
