/*
 * Carries the four gradient colours between the settings, a plain struct and the two panels.
 * Reading and applying are separate steps, so a caller can show colours that are not stored, or go
 * back to the stored ones by reading and applying them again. The keys and panels are numbered
 * crosswise: the Panel1 keys belong to the title, which callers show on GradPanel2, and the Panel2
 * keys to the body on GradPanel1.
 */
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

std::string ColourText(controls::TColor colour)
{
    // A colour with its top bit set becomes negative: 0x80000008 is written as -2147483640, and
    // the cast in ReadColour gives the same bits back.
    return std::to_string(static_cast<std::int32_t>(colour));
}

} // namespace

WorkingColours ReadStoredColours(const catalog::CatalogIni& ini)
{
    // Each key falls back on its own, so a section with only some of the keys gives a mix of
    // stored and designed colours.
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
    // One change of the file: a scheme is never stored half.
    const std::string values[] = {ColourText(colours.TitleTop), ColourText(colours.TitleBottom),
                                  ColourText(colours.BodyTop), ColourText(colours.BodyBottom)};
    // The index alone ties a key to its text, so the order of `values` and of these rows must
    // change together.
    const catalog::CatalogIni::Entry entries[] = {
        {catalog::kSectionForm, catalog::kKeyPanel1ColorBegin, values[0]},
        {catalog::kSectionForm, catalog::kKeyPanel1ColorEnd, values[1]},
        {catalog::kSectionForm, catalog::kKeyPanel2ColorBegin, values[2]},
        {catalog::kSectionForm, catalog::kKeyPanel2ColorEnd, values[3]},
    };
    ini.WriteTexts(entries);
}

// Both panels have the same type: arguments given in the wrong order still compile and exchange
// the title's gradient with the body's.
void ApplyColours(const WorkingColours& colours, controls::TGradPanel& titlePanel, controls::TGradPanel& bodyPanel)
{
    titlePanel.SetColorBegin(colours.TitleTop);
    titlePanel.SetColorEnd(colours.TitleBottom);
    bodyPanel.SetColorBegin(colours.BodyTop);
    bodyPanel.SetColorEnd(colours.BodyBottom);
}

} // namespace colours
