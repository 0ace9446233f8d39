#include "sectiongen.h"

#include "catalogini.h"
#include "catalogini_lines.h"
#include "names.h"

namespace catalog {

bool NamesASection(std::string_view entry)
{
    return !ini::Trim(entry).empty();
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
