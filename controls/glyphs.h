#pragma once

#include <QImage>

// The glyphs of the borderless windows' caption buttons, drawn pixel by pixel
// as opaque images on white. White is their transparent colour: it is the
// colour of their bottom-left pixel.
namespace controls {

enum class GlyphKind {
    Minimise, // 20 x 20, a flat bar in the lower half
    Enlarge,  // 20 x 20, a square
    Close,    // 20 x 20, a diagonal cross
    Exit,     // 16 x 16, a diagonal cross
};

struct GlyphPair {
    QImage Up; // normal picture
    QImage En; // hover picture
};

GlyphPair TitleGlyphs(GlyphKind kind);

} // namespace controls
