#include "systemnames.h"

#include "cp1251.h"

namespace catalog {

std::filesystem::path SystemNameOf(std::string_view cp1251)
{
    return PathOfSpelling(DecodeCp1251(cp1251));
}

// A spelling that is not UTF-8 can only come from a Linux name, which then
// holds the catalog's bytes already.
std::optional<std::string> CatalogNameOf(std::string_view spelling)
{
    if (!IsUtf8(spelling))
        return std::string(spelling);
    EncodeResult encoded = EncodeCp1251(spelling);
    if (!encoded.ok())
        return std::nullopt;
    return std::move(encoded.bytes);
}

} // namespace catalog
