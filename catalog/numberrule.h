#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace catalog {

// The number rule of the settings file: leading spaces (not tabs), an
// optional sign, then decimal digits or a hex marker ("$", "x", "X", "0x",
// "0X") with hex digits, and nothing after. Decimal must fit a 32-bit signed
// integer; hex must fit 32 bits and is taken as a bit pattern. Empty when the
// text breaks the rule.
std::optional<std::int32_t> ParseNumber(std::string_view text);

} // namespace catalog
