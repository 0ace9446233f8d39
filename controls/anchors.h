#pragma once

#include <QFlags>

class QWidget;

// Keeps a child's distances to the anchored edges of its parent as the
// parent is resized: anchored left and right, the child stretches; anchored
// right only, it moves with the right edge; likewise for top and bottom.
namespace controls {

enum class Anchor { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

// Takes the child's current geometry within its current parent size as the
// design to keep.
void SetAnchors(QWidget* child, Anchors anchors);

} // namespace controls
