#pragma once

#include "controls/colorref.h"

namespace catalog {
class CatalogIni;
}

namespace controls {
class TGradPanel;
}

// The four gradient colours of the catalog window, as the colours window
// reads, changes, stores and re-applies them.
namespace colours {

struct WorkingColours {
    controls::TColor TitleTop = controls::clBlack;    // "Panel1_ColorBegin", GradPanel2.ColorBegin
    controls::TColor TitleBottom = controls::clWhite; // "Panel1_ColorEnd", GradPanel2.ColorEnd
    controls::TColor BodyTop = controls::clAqua;      // "Panel2_ColorBegin", GradPanel1.ColorBegin
    controls::TColor BodyBottom = controls::clBlack;  // "Panel2_ColorEnd", GradPanel1.ColorEnd

    friend bool operator==(const WorkingColours&, const WorkingColours&) = default;
};

// The colours stored in the section "Form"; the catalog window's designed
// colours where none is stored.
WorkingColours ReadStoredColours(const catalog::CatalogIni& ini);

// Writes all four keys, changed or not, as decimal text: title top, title
// bottom, body top, body bottom, in one change of the file. Throws
// EIniFileException when it cannot be written; then none of them is.
void StoreColours(catalog::CatalogIni& ini, const WorkingColours& colours);

// Shows the colours on the catalog window's title and body panels.
void ApplyColours(const WorkingColours& colours, controls::TGradPanel& titlePanel, controls::TGradPanel& bodyPanel);

} // namespace colours
