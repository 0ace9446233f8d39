#include "windowsnames.h"

#include <algorithm>
#include <array>

#include "catalog/cp1251.h"

namespace check {
namespace {

bool IsDeviceName(std::string_view name)
{
    // "con.txt" is the console too: only the part before the first dot counts,
    // with the blanks before that dot.
    std::string_view base = name.substr(0, name.find('.'));
    while (base.ends_with(' '))
        base.remove_suffix(1);
    if (base.size() != 3 && base.size() != 4)
        return false;
    static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
    for (const std::string_view device : kPlain)
        if (catalog::EqualsIgnoreAsciiCase(base, device))
            return true;
    if (base.size() != 4 || base[3] < '1' || base[3] > '9')
        return false;
    return catalog::EqualsIgnoreAsciiCase(base.substr(0, 3), "com") ||
           catalog::EqualsIgnoreAsciiCase(base.substr(0, 3), "lpt");
}

// The bytes no name may hold: the control characters and those Windows
// reserves. A table, since every name of every catalog path is looked at.
constexpr std::string_view kReservedCharacters = ":?*<>|\"";
constexpr std::array<bool, 256> kRefusedBytes = [] {
    std::array<bool, 256> refused{};
    for (std::size_t c = 0; c < 0x20; ++c)
        refused[c] = true;
    for (const char c : kReservedCharacters)
        refused[static_cast<unsigned char>(c)] = true;
    return refused;
}();

} // namespace

std::optional<std::string> WindowsRefusesName(std::string_view name)
{
    if (name == "." || name == "..")
        return std::nullopt;
    const auto refused =
        std::find_if(name.begin(), name.end(), [](char c) { return kRefusedBytes[static_cast<unsigned char>(c)]; });
    if (refused != name.end()) {
        if (static_cast<unsigned char>(*refused) < 0x20)
            return "holds a control character";
        return std::string("holds \"").append(1, *refused).append("\"");
    }
    if (name.ends_with('.'))
        return std::string("ends in a dot");
    if (name.ends_with(' '))
        return std::string("ends in a blank");
    if (IsDeviceName(name))
        return std::string("is a device name");
    return std::nullopt;
}

} // namespace check
