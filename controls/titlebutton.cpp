/*
 * Looks up a picture pair by glyph kind and builds a button from it under the given parent, with
 * every property set before the caller receives it.
 */
#include "controls/titlebutton.h"

#include "controls/bbut.h"

namespace controls {

TBBut* MakeTitleButton(QWidget* parent, GlyphKind kind, const QString& hint)
{
    const GlyphPair glyphs = TitleGlyphs(kind);
    auto* button = new TBBut(parent);
    // The Up picture alone decides the button's size.
    button->resize(glyphs.Up.size());
    button->SetShape(bsSpacer);
    button->SetStyle(bsRaised);
    button->SetTranspPict(true);
    button->SetPictUp(TPicture(TGraphic::Bitmap(glyphs.Up)));
    button->SetPictEn(TPicture(TGraphic::Bitmap(glyphs.En)));
    button->SetTransparent(true);
    button->SetCorner(0);
    button->SetUnMouse(1);
    button->SetUseFontDown(true);
    button->SetParentFont(true);
    button->SetColor(clBtnFace);
    button->SetParentColor(true);
    button->setToolTip(hint);
    return button;
}

} // namespace controls
