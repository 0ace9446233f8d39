#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names and paths that Windows will not create or open, whatever the system
// the medium is written on allows.
namespace check {

// Why Windows refuses one name (UTF-8 or Windows-1251: the rule looks at
// ASCII only), or nothing when it takes it: a character it reserves
// (: ? * < > | " or a control character), a trailing dot or blank, or a
// device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), also with an
// extension.
std::optional<std::string> WindowsRefusesName(std::string_view name);

// The most characters a path on a medium may have after its drive ("D:\"),
// so that the whole path stays within Windows' 260 with its closing NUL.
inline constexpr std::size_t kWindowsPathLimit = 256;

} // namespace check
