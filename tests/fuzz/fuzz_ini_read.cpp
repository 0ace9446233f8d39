// Reading any settings file: every listed key reads as present, values keep
// to their limit, and numbers and flags never fail.
#include "catalog/catalogini.h"

#include "fuzzcheck.h"
#include "scratchfile.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(24);
    const std::string key = provider.ConsumeRandomLengthString(24);
    WriteScratch(provider.ConsumeRemainingBytesAsString());

    const catalog::CatalogIni ini(ScratchFile());
    // A value read never holds a zero byte, so no file can spell this.
    const std::string absent("\0absent", 7);
    for (const std::string& s : {section, std::string("Form"), std::string("A")}) {
        const auto keys = ini.SectionKeys(s);
        FUZZ_CHECK(ini.SectionHasKeys(s) == !keys.empty());
        for (const std::string& k : keys) {
            FUZZ_CHECK(ini.ReadText(s, k, absent) != absent);
        }
    }
    const std::string value = ini.ReadText(section, key, absent);
    FUZZ_CHECK(value.size() <= 2047);
    ini.ReadNumber(section, key, 7);
    ini.ReadFlag(section, key, true);
    return 0;
}
