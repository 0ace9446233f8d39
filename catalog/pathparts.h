#pragma once

#include <string>
#include <string_view>

// The texts the editor's path fields are made of: a picked path relative to
// the program folder, pieces of it of a chosen depth, and a file name
// without its extension. Texts are UTF-8; "\" and "/" both separate path
// components, so Windows paths and native Linux paths are cut alike, and a
// piece keeps the separators it had.
namespace catalog {

bool IsPathSeparator(char c);

// The path without its first as many characters as `programFolder` has, or
// empty when it is no longer than that. The characters are dropped without
// being compared, so a path outside the program folder loses whatever its
// start holds. The result is written with "\" separators, the form the
// settings file keeps on every system ("Soft\setup.sh", never
// "Soft/setup.sh").
std::string ProgramRelativePath(std::string_view path, std::string_view programFolder);

// The `depth` components before the last one. A separator in the last
// position belongs to the last component. Where the text before the last
// separator holds exactly `depth` components, the whole of that text is
// taken: for depth 1 that is the only rule that fits, and for greater depths
// it keeps the meaning "the components before the last one" rather than
// giving only the first of them.
std::string FolderPart(std::string_view text, int depth);

// The last `depth` + 1 components, or empty when the text has fewer
// separators than that.
std::string PathTail(std::string_view text, int depth);

// The text before the last full stop; a name without one is returned whole.
std::string NameWithoutExt(std::string_view name);

inline constexpr int kMinDepth = 1;
inline constexpr int kMaxDepth = 7;

// The depth box's text as a depth: a whole number is clamped to 1 to 7, and
// a text that is no whole number (while the author is still typing, say)
// counts as depth 1. Clamping rather than refusing, because the box reports
// every keystroke and a refusal would interrupt the typing of each one.
int DepthFromText(std::string_view text);

// A name that can only name an entry of the folder it is joined to: not
// empty, not "." or "..", and without "\" or "/".
bool IsPlainFileName(std::string_view name);

} // namespace catalog
