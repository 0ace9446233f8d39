/*
 * Paints a 3-D frame from plain one-pixel fills, one ring at a time from the outside in.
 */
#include "controls/bevel.h"

#include <QPainter>

namespace controls {

QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight, int width)
{
    // A 3x3 rectangle with width 5 gets two rings, 3x3 and 1x1; then it is empty and the loop
    // stops.
    for (int ring = 0; ring < width && !rect.isEmpty(); ++ring) {
        const int w = rect.width();
        const int h = rect.height();
        painter.fillRect(QRect(rect.left(), rect.top(), 1, h), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), w - 1, 1), topLeft);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, h), bottomRight);
        painter.fillRect(QRect(rect.left() + 1, rect.bottom(), w - 1, 1), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace controls
