#include "sectiongen.h"

#include "catalogini.h"
#include "catalogini_lines.h"
#include "names.h"

namespace catalog {

namespace {

constexpr std::size_t kLineBreak = 2; // CR LF

} // namespace

bool NamesASection(std::string_view entry)
{
    return !ini::Trim(entry).empty();
}

std::array<std::string, 5> SectionLines(std::string_view entry)
{
    // Appended, not concatenated: GCC 12 warns of an overlap that cannot be
    // in the inlined operator+ of a literal and a temporary.
    const auto key = [](std::string_view name) { return std::string(name).append("="); };
    return {std::string(), std::string("[").append(entry).append("]"), key(kKeyBrowse), key(kKeyInstall),
            key(kKeyDescription)};
}

std::size_t SectionTextSize(std::string_view entry)
{
    // For "Game" the five lines take 2 + 8 + 8 + 10 + 14 = 42 characters; Windows-1251 has one
    // byte per character, so bytes can be counted.
    std::size_t size = 0;
    for (const std::string& line : SectionLines(entry))
        size += line.size() + kLineBreak;
    return size;
}

std::optional<std::vector<int>> EntriesWithoutSection(int count, const std::function<std::string(int)>& entryAt,
                                                      const CatalogIni& ini, std::size_t room)
{
    std::vector<int> found;
    std::size_t size = 0;
    for (int number = 0; number < count; ++number) {
        const std::string entry = entryAt(number);
        if (!NamesASection(entry) || ini.SectionHasKeys(entry))
            continue;
        size += SectionTextSize(entry);
        // Filling `room` exactly is allowed. An empty list means no entry needs a section, unlike
        // nullopt. Nothing is written here, so an entry listed twice counts twice.
        if (size > room)
            return std::nullopt;
        found.push_back(number);
    }
    return found;
}

// An entry's three keys go in as one change, so no entry is ever left in
// the file with only some of them.
void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini)
{
    for (const std::string& entry : entries) {
        if (!NamesASection(entry) || ini.SectionHasKeys(entry))
            continue;
        const CatalogIni::Entry keys[] = {
            {entry, kKeyBrowse, ""}, {entry, kKeyInstall, ""}, {entry, kKeyDescription, ""}};
        ini.WriteTexts(keys);
    }
}

} // namespace catalog
