// Writing into any settings file, key by key or as one batch: the written
// keys read as written, every other key reads as before, the store reads
// what a fresh reading of the file reads, and a refused write leaves the
// file's bytes.
#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/errors.h"

#include "fuzzcheck.h"
#include "scratchfile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Names distinct without regard to case, so each pair is its own key.
const std::vector<std::string> kSections = {"A", "Form", "\xcf\xf0\xe8 \xe7\xe0\xef\xf3\xf1\xea\xe5", "a b", "["};
const std::vector<std::string> kKeys = {"k", "Width+", "\xce\xe1\xe7\xee\xf0", "x y", "DESCRIPTION"};

using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

Snapshot Take(const catalog::CatalogIni& ini)
{
    Snapshot values;
    for (const std::string& s : kSections) {
        for (const std::string& k : kKeys)
            values[{s, k}] = ini.ReadText(s, k, std::string_view("\0absent", 7));
    }
    return values;
}

// What a read gives back for a written value: blanks (with vertical tab,
// form feed and Ctrl+Z) around it dropped, one pair of matching quotes
// removed, at most 2047 bytes.
std::string AsRead(std::string value)
{
    constexpr const char* kBlanks = " \t\v\f\x1a";
    const auto first = value.find_first_not_of(kBlanks);
    value = first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value.substr(0, 2047);
}

using Plan = std::vector<std::tuple<std::string, std::string, std::string>>;

void WriteBatch(catalog::CatalogIni& ini, const Plan& plan)
{
    Snapshot expected = Take(ini);
    const std::string before = ReadScratch();
    std::vector<catalog::CatalogIni::Entry> entries;
    for (const auto& [section, key, value] : plan)
        entries.push_back({section, key, value});
    try {
        ini.WriteTexts(entries);
    } catch (const catalog::EIniFileException&) {
        bool refused = false;
        for (const auto& entry : plan)
            refused = refused || std::get<2>(entry).find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
        FUZZ_CHECK(refused);
        FUZZ_CHECK(ReadScratch() == before);
        return;
    }
    // The last write of a key is the one that stays.
    for (const auto& [section, key, value] : plan) {
        for (auto& [name, read] : expected) {
            if (catalog::EqualsIgnoreAsciiCase(name.first, section) &&
                catalog::EqualsIgnoreAsciiCase(name.second, key))
                read = AsRead(value);
        }
    }
    FUZZ_CHECK(Take(ini) == expected);
    const catalog::CatalogIni fresh(ScratchFile());
    FUZZ_CHECK(Take(fresh) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::size_t writes = provider.ConsumeIntegralInRange<std::size_t>(1, 4);
    Plan plan;
    for (std::size_t i = 0; i < writes; ++i) {
        const std::string& s = kSections[provider.ConsumeIntegralInRange<std::size_t>(0, kSections.size() - 1)];
        const std::string& k = kKeys[provider.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)];
        plan.emplace_back(s, k, provider.ConsumeRandomLengthString(64));
    }
    const bool batch = provider.ConsumeBool();
    WriteScratch(provider.ConsumeRemainingBytesAsString());

    catalog::CatalogIni ini(ScratchFile());
    if (batch) {
        WriteBatch(ini, plan);
        return 0;
    }
    for (const auto& [section, key, value] : plan) {
        Snapshot expected = Take(ini);
        const std::string before = ReadScratch();
        try {
            ini.WriteText(section, key, value);
        } catch (const catalog::EIniFileException&) {
            FUZZ_CHECK(value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos);
            FUZZ_CHECK(ReadScratch() == before);
            continue;
        }
        for (auto& [name, read] : expected) {
            if (catalog::EqualsIgnoreAsciiCase(name.first, section) &&
                catalog::EqualsIgnoreAsciiCase(name.second, key))
                read = AsRead(value);
        }
        const Snapshot actual = Take(ini);
        for (const auto& [name, read] : expected) {
            if (actual.at(name) != read)
                std::fprintf(stderr, "after writing [%s] %s: [%s] %s reads \"%s\", not \"%s\"\n", section.c_str(),
                             key.c_str(), name.first.c_str(), name.second.c_str(), actual.at(name).c_str(),
                             read.c_str());
        }
        FUZZ_CHECK(actual == expected);
    }
    return 0;
}
