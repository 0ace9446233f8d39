// The number rule: written numbers read back, and anything accepted has the
// shape the rule allows.
#include "catalog/numberrule.h"

#include "fuzzcheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Spaces, an optional sign, then digits or a hex marker and hex digits.
bool HasTheRulesShape(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    std::string_view rest = text.substr(i);
    for (const std::string_view marker : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(marker)) {
            rest.remove_prefix(marker.size());
            return !rest.empty() && std::all_of(rest.begin(), rest.end(), IsHex);
        }
    }
    return !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text = AsText(data, size);
    if (const auto number = catalog::ParseNumber(text))
        FUZZ_CHECK(HasTheRulesShape(text));

    std::int32_t value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    FUZZ_CHECK(catalog::ParseNumber(std::to_string(value)) == value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", static_cast<std::uint32_t>(value));
    FUZZ_CHECK(catalog::ParseNumber(hex) == value);
    return 0;
}
