/*
 * Tracks one drag as a flag and a grab point, so moves yield offsets, not positions.
 */
#include "controls/windowdrag.h"

#include <QWidget>

namespace controls {

bool WindowDrag::Press(const QWidget* panel, QPoint pos)
{
    if (panel->childAt(pos))
        return false;
    Dragging = true;
    DragOriginX = pos.x();
    DragOriginY = pos.y();
    return true;
}

std::optional<QPoint> WindowDrag::Move(QPoint pos, Qt::MouseButtons buttons)
{
    if (Dragging && buttons == Qt::NoButton)
        Dragging = false;
    if (!Dragging)
        return std::nullopt;
    // Pressed at (10, 5) and now at (13, 4), this gives (3, -1).
    return QPoint(pos.x() - DragOriginX, pos.y() - DragOriginY);
}

void WindowDrag::Release()
{
    Dragging = false;
}

} // namespace controls
