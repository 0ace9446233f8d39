/*
 * Paints the panel in layers and reports the mouse through signals. paintEvent draws the bevels,
 * border, face and caption, then, with the gradient on, covers the inside and draws the caption
 * again on top. Setters store through Change, which asks for a repaint, or through ChangeInset,
 * which also renews the contents margins. Inset feeds both those margins and InnerRect, so
 * children and gradient share one area; PaintStandardPanel must use up the same widths for the
 * gradient to meet the bevels.
 */
#include "controls/gradpanel.h"

#include "controls/bevel.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace controls {
namespace {

// A bevel of the given cut drawn inside `rect`; returns the rectangle inside it.
QRect PaintBevel(QPainter& painter, const QRect& rect, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return rect;
    // Looked up at each paint, so the bevels follow the current palette. A lowered bevel is a
    // raised one with the two colours swapped.
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    return cut == bvRaised ? DrawFrame3D(painter, rect, light, dark, width)
                           : DrawFrame3D(painter, rect, dark, light, width);
}

} // namespace

// Weights both ends by their distance and adds half the divisor so that the division rounds to
// nearest. From 0 to 255 in 4 steps, step 1 gives (0 * 2 + 255 * 1 + 1) / 3 = 85. This rounding
// relies on non-negative values, as colour channels are.
int LinearStep(int from, int to, int step, int count)
{
    // A single step would make the divisor zero.
    if (count <= 1)
        return from;
    const int span = count - 1;
    return (from * (span - step) + to * step + span / 2) / span;
}

// 2.5 gives 2 and 3.5 gives 4. Because floor goes downwards, the fraction is never negative and
// the same tests serve negative values: -1.5 gives -2.
int RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    const int base = static_cast<int>(below);
    if (fraction < 0.5)
        return base;
    if (fraction > 0.5)
        return base + 1;
    return base % 2 == 0 ? base : base + 1;
}

TGradPanel::TGradPanel(QWidget* parent)
    : QWidget(parent)
    , FFontColor(ColorToQColor(clWindowText))
{
    resize(185, 41);
    setMouseTracking(true);
    // The default raised outer bevel is 1 wide, so the margins must be 1 before any setter runs.
    ApplyInset();
}

template <typename T>
void TGradPanel::Change(T& field, const T& value)
{
    if (field == value)
        return;
    // update() only queues a paint, so several setters called in a row normally cost one repaint.
    field = value;
    update();
}

template <typename T>
void TGradPanel::ChangeInset(T& field, const T& value)
{
    // The field has to be stored first, since ApplyInset computes the margins from it.
    Change(field, value);
    ApplyInset();
}

void TGradPanel::SetColorBegin(TColor value)
{
    Change(FColorBegin, value);
}
void TGradPanel::SetColorEnd(TColor value)
{
    Change(FColorEnd, value);
}
void TGradPanel::SetGradDirect(TGradDirect value)
{
    Change(FGradDirect, value);
}
void TGradPanel::SetUseGradient(bool value)
{
    Change(FUseGradient, value);
}
void TGradPanel::SetBevelOuter(TBevelCut value)
{
    ChangeInset(FBevelOuter, value);
}
void TGradPanel::SetBevelInner(TBevelCut value)
{
    ChangeInset(FBevelInner, value);
}
void TGradPanel::SetBevelWidth(int value)
{
    ChangeInset(FBevelWidth, value);
}
void TGradPanel::SetBorderWidth(int value)
{
    ChangeInset(FBorderWidth, value);
}
void TGradPanel::SetColor(TColor value)
{
    Change(FColor, value);
}
void TGradPanel::SetCaption(const QString& value)
{
    Change(FCaption, value);
}
void TGradPanel::SetAlignment(Qt::Alignment value)
{
    Change(FAlignment, value);
}

TFont TGradPanel::Font() const
{
    return TFont{font(), FFontColor};
}

void TGradPanel::SetFont(const TFont& value)
{
    if (Font() == value)
        return;
    FFontColor = value.Color;
    setFont(value.Font);
    // The colour is not part of the QFont, so a change of colour alone needs its own repaint
    // request.
    update();
}

// The bevel width counts once for each bevel present: border 2 and two bevels of width 3 give 8.
int TGradPanel::Inset() const
{
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone)
        inset += FBevelWidth;
    if (FBevelInner != bvNone)
        inset += FBevelWidth;
    return inset;
}

// Layouts then place the children where the panel aligns them.
void TGradPanel::ApplyInset()
{
    const int inset = Inset();
    setContentsMargins(inset, inset, inset, inset);
}

QRect TGradPanel::InnerRect() const
{
    const int inset = Inset();
    return rect().adjusted(inset, inset, -inset, -inset);
}

void TGradPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintStandardPanel(painter);
    if (!FUseGradient)
        return;
    // The gradient hides the standard caption in the inner area, hence the second caption after
    // it.
    PaintGradient(painter);
    PaintCentredCaption(painter);
}

void TGradPanel::PaintStandardPanel(QPainter& painter) const
{
    const QColor face = ColorToQColor(FColor);
    QRect inner = PaintBevel(painter, rect(), FBevelOuter, FBevelWidth);
    // The border is a frame in the face colour, between the outer and the inner bevel. Each step
    // works on the rectangle left by the one before.
    inner = DrawFrame3D(painter, inner, face, face, FBorderWidth);
    inner = PaintBevel(painter, inner, FBevelInner, FBevelWidth);
    painter.fillRect(inner, face);
    painter.setFont(font());
    painter.setPen(FFontColor);
    painter.drawText(inner, int(FAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, FCaption);
}

void TGradPanel::PaintGradient(QPainter& painter) const
{
    const QRect r = InnerRect();
    // The raw bytes are used, so a system colour is not looked up here: clWindow would start the
    // gradient at red 5, green 0, blue 0.
    const QColor begin = RgbOf(FColorBegin);
    const QColor end = RgbOf(FColorEnd);
    const bool vertical = FGradDirect == gdVert;
    const int count = vertical ? r.height() : r.width();
    // One-pixel lines, rows for gdVert and columns otherwise. A panel smaller than its insets
    // gives a count of zero or less and draws none.
    for (int i = 0; i < count; ++i) {
        const QColor color(LinearStep(begin.red(), end.red(), i, count),
                           LinearStep(begin.green(), end.green(), i, count),
                           LinearStep(begin.blue(), end.blue(), i, count));
        const QRect line = vertical ? QRect(r.left(), r.top() + i, r.width(), 1)
                                    : QRect(r.left() + i, r.top(), 1, r.height());
        painter.fillRect(line, color);
    }
}

// Centred on the whole panel, not on the area inside the bevels, and not
// clipped to that area.
void TGradPanel::PaintCentredCaption(QPainter& painter) const
{
    const QFontMetrics metrics(font());
    const int x = RoundHalfEven(width() / 2.0 - metrics.horizontalAdvance(FCaption) / 2.0);
    // With height 41 and a text height of 16 this is 12.5, which rounds to 12. A caption wider
    // than the panel gets a negative x and overhangs both sides.
    const int y = RoundHalfEven(height() / 2.0 - metrics.height() / 2.0);
    painter.setFont(font());
    painter.setPen(FFontColor);
    // drawText places the baseline at the point, so the ascent is added to the top edge.
    painter.drawText(QPoint(x, y + metrics.ascent()), FCaption);
}

void TGradPanel::mousePressEvent(QMouseEvent* event)
{
    // The event stays accepted, so Qt sends the following moves and the release to this panel
    // while the button is held.
    emit OnMouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TGradPanel::mouseMoveEvent(QMouseEvent* event)
{
    // A move over a child that does not track the mouse is handed up to the
    // panel; it belongs to the child, so the window does not hear of it.
    // While a button is held the panel has the mouse, wherever it is.
    const QPoint pos = event->position().toPoint();
    if (event->buttons() == Qt::NoButton && childAt(pos)) {
        // The ignored move goes on to the parent. If that is a TGradPanel too, it finds this panel
        // under the pointer and ignores the move as well.
        event->ignore();
        return;
    }
    emit OnMouseMove(this, event->buttons(), event->modifiers(), pos);
}

void TGradPanel::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}

} // namespace controls
