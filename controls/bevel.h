#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The 3-D frames that panels and bevels draw around themselves.
namespace controls {

// One frame of `width` nested one-pixel rings along the inside of `rect`:
// `topLeft` on the left column and top row, `bottomRight` on the right column
// and bottom row (the top-right pixel is dark, the bottom-left one light).
// Returns the rectangle left inside the frame.
QRect DrawFrame3D(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight, int width);

} // namespace controls
