#include "sectiongen.h"

#include "catalogini.h"
#include "names.h"

namespace catalog {

bool NamesASection(std::string_view entry)
{
    return entry.find_first_not_of(" \t\v\f\x1a") != std::string_view::npos;
}

void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini)
{
    for (const std::string& entry : entries) {
        if (!NamesASection(entry) || ini.SectionHasKeys(entry))
            continue;
        for (const std::string_view key : {kKeyBrowse, kKeyInstall, kKeyDescription})
            ini.WriteText(entry, key, "");
    }
}

} // namespace catalog
