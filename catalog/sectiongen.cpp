#include "sectiongen.h"

#include "catalogini.h"
#include "names.h"

namespace catalog {

void GenerateSectionKeys(std::span<const std::string> entries, CatalogIni& ini)
{
    for (const std::string& entry : entries) {
        if (ini.SectionHasKeys(entry))
            continue;
        for (const std::string_view key : {kKeyBrowse, kKeyInstall, kKeyDescription})
            ini.WriteText(entry, key, "");
    }
}

} // namespace catalog
