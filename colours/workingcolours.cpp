#include "colours/workingcolours.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "controls/gradpanel.h"

namespace colours {

namespace {

// A colour is stored as the signed number of its 32 bits.
controls::TColor ReadColour(const catalog::CatalogIni& ini, std::string_view key, controls::TColor fallback)
{
    return static_cast<controls::TColor>(
        ini.ReadNumber(catalog::kSectionForm, key, static_cast<std::int32_t>(fallback)));
}

void WriteColour(catalog::CatalogIni& ini, std::string_view key, controls::TColor colour)
{
    ini.WriteNumber(catalog::kSectionForm, key, static_cast<std::int32_t>(colour));
}

} // namespace

WorkingColours ReadStoredColours(const catalog::CatalogIni& ini)
{
    const WorkingColours designed;
    WorkingColours stored;
    stored.TitleTop = ReadColour(ini, catalog::kKeyPanel1ColorBegin, designed.TitleTop);
    stored.BodyTop = ReadColour(ini, catalog::kKeyPanel2ColorBegin, designed.BodyTop);
    stored.TitleBottom = ReadColour(ini, catalog::kKeyPanel1ColorEnd, designed.TitleBottom);
    stored.BodyBottom = ReadColour(ini, catalog::kKeyPanel2ColorEnd, designed.BodyBottom);
    return stored;
}

void StoreColours(catalog::CatalogIni& ini, const WorkingColours& colours)
{
    WriteColour(ini, catalog::kKeyPanel1ColorBegin, colours.TitleTop);
    WriteColour(ini, catalog::kKeyPanel1ColorEnd, colours.TitleBottom);
    WriteColour(ini, catalog::kKeyPanel2ColorBegin, colours.BodyTop);
    WriteColour(ini, catalog::kKeyPanel2ColorEnd, colours.BodyBottom);
}

void ApplyColours(const WorkingColours& colours, controls::TGradPanel& titlePanel,
                  controls::TGradPanel& bodyPanel)
{
    titlePanel.SetColorBegin(colours.TitleTop);
    titlePanel.SetColorEnd(colours.TitleBottom);
    bodyPanel.SetColorBegin(colours.BodyTop);
    bodyPanel.SetColorEnd(colours.BodyBottom);
}

} // namespace colours
