#pragma once

#include "controls/glyphs.h"

#include <QString>

class QWidget;

namespace controls {

class TBBut;

// A caption button of the borderless windows, set up as their forms have it:
// the glyph's normal and hover pictures at the glyph's size, no bevel lines,
// no background so the panel shows through the glyph's white, pushed one
// pixel right and down while pressed, and `hint` as its tool tip. The caller
// positions it and connects OnClick.
TBBut* MakeTitleButton(QWidget* parent, GlyphKind kind, const QString& hint);

} // namespace controls
