#pragma once

class QToolButton;

namespace controls {

// Makes a tool button a flat speed button over a gradient panel: no fill in
// any state, so the panel shows through and a white caption stays readable;
// a thin frame while the pointer is over it and a dark one while pressed.
// The caption keeps the button's own font and colour.
void MakeFlat(QToolButton* button);

} // namespace controls
