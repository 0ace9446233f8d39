// Windows-1251: every byte string survives decoding and encoding, and text
// that encodes decodes back to itself.
#include "catalog/cp1251.h"

#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view input = AsText(data, size);

    const std::string decoded = catalog::DecodeCp1251(input);
    const catalog::EncodeResult back = catalog::EncodeCp1251(decoded);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.bytes == input);

    // The same bytes read as UTF-8 text from a user.
    const catalog::EncodeResult encoded = catalog::EncodeCp1251(input);
    if (encoded.ok())
        FUZZ_CHECK(catalog::DecodeCp1251(encoded.bytes) == input);
    else
        FUZZ_CHECK(encoded.badOffset < input.size());
    const std::string lossy = catalog::EncodeCp1251Lossy(input);
    if (encoded.ok())
        FUZZ_CHECK(lossy == encoded.bytes);

    FUZZ_CHECK(catalog::LowerCp1251(input).size() == input.size());
    FUZZ_CHECK(catalog::EqualsIgnoreCaseCp1251(input, catalog::LowerCp1251(input)));
    return 0;
}
