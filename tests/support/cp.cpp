/*
 * Wraps the catalog's own encoder, turning a failed result into an exception so callers need no
 * check.
 */
#include "tempmedium.h"

#include "catalog/cp1251.h"

#include <stdexcept>

std::string Cp(std::string_view utf8)
{
    const catalog::EncodeResult encoded = catalog::EncodeCp1251(utf8);
    if (!encoded.ok())
        throw std::invalid_argument("test text has no Windows-1251 form");
    return encoded.bytes;
}
