#include "controls/bbut.h"

#include "controls/bevel.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <optional>

namespace controls {
namespace {

TFont FormFont(const QWidget* form)
{
    return TFont{form->font(), form->palette().color(QPalette::WindowText)};
}

// A button made without a parent is a window of its own and has no form to
// copy from; it starts with the application's font instead of failing.
TFont OwnerFont(const QWidget* parent)
{
    if (!parent)
        return TFont{QApplication::font(), QApplication::palette().color(QPalette::WindowText)};
    return FormFont(parent->window());
}

} // namespace

QSize ApplicationIconSize()
{
    const int side = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    return QSize(side, side);
}

TBBut::TBBut(QWidget* parent)
    : QWidget(parent)
    , FFont(OwnerFont(parent))
    , FFontDown(FFont)
{
    resize(40, 40);
    setMouseTracking(true);
}

void TBBut::Click()
{
    emit OnClick(this);
}

void TBBut::SetShape(TBevelShape value)
{
    if (FShape == value)
        return;
    FShape = value;
    update();
}

void TBBut::SetStyle(TBevelStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    update();
}

template <typename T>
void TBBut::Store(T& field, const T& value)
{
    field = value;
    emit OnPropertyChange(this);
    update();
}

void TBBut::SetPicture(TPicture& field, const TPicture& value)
{
    Store(field, value);
    if (!field.Empty() && !field.HoldsIcon())
        field.Graphic()->SetTransparent(FTranspPict);
}

void TBBut::SetPictDown(const TPicture& value)
{
    SetPicture(FPictDown, value);
}
void TBBut::SetPictUp(const TPicture& value)
{
    SetPicture(FPictUp, value);
}

// A new hover picture shows the next time the mouse comes in, so only
// emptying it needs a repaint (it also ends a hover shown now).
void TBBut::SetPictEn(const TPicture& value)
{
    FPictEn = value;
    if (FPictEn.Empty()) {
        FState.HoverShown = false;
        emit OnPropertyChange(this);
        update();
    } else if (!FPictEn.HoldsIcon()) {
        FPictEn.Graphic()->SetTransparent(FTranspPict);
    }
}

void TBBut::SetTranspPict(bool value)
{
    Store(FTranspPict, value);
}
void TBBut::SetTransparent(bool value)
{
    Store(FTransparent, value);
}
void TBBut::SetParentFont(bool value)
{
    Store(FParentFont, value);
}
void TBBut::SetCorner(std::uint16_t value)
{
    Store(FCorner, value);
}
void TBBut::SetUnMouse(std::int8_t value)
{
    Store(FUnMouse, value);
}
void TBBut::SetUseFontDown(bool value)
{
    Store(FUseFontDown, value);
}
void TBBut::SetCaption(const QString& value)
{
    Store(FCaption, value);
}
void TBBut::SetParentColor(bool value)
{
    Store(FParentColor, value);
}

void TBBut::SetColor(TColor value)
{
    FColor = value;
    SetParentColor(false);
    emit OnPropertyChange(this);
    update();
}

void TBBut::SetFont(const TFont& value)
{
    FFont = value;
    SetParentFont(false);
    update();
}

void TBBut::SetFontDown(const TFont& value)
{
    FFontDown = value;
    update();
}

// A pointer that jumps (a touch screen, a tablet, a remote desktop) may
// press and release over the button with no enter before: the toolkit
// reports enter and leave only as it follows the pointer from widget to
// widget, and it takes the pointer to be where it last saw it. The button
// therefore goes by where each press, move and release really is.
void TBBut::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TrackInside(rect().contains(pos));
    if (event->button() == Qt::LeftButton)
        LeftButtonDown(event->modifiers(), pos);
    else
        emit OnMouseDown(this, event->button(), event->modifiers(), pos);
}

void TBBut::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    TrackInside(rect().contains(pos));
    if (event->button() == Qt::LeftButton)
        LeftButtonUp(event->modifiers(), pos);
    else
        emit OnMouseUp(this, event->button(), event->modifiers(), pos);
}

// The second press of a double click comes here instead of to the press
// handler, so it shows no pressed look; its release still clicks.
void TBBut::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        LeftDoubleClick();
    else
        emit OnMouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

// While the left button is held the mouse stays grabbed by this button and
// Qt holds back enter and leave until the release, so crossing the edge is
// followed here too.
void TBBut::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseMove(this, event->buttons(), event->modifiers(), pos);
    TrackInside(rect().contains(pos));
}

void TBBut::enterEvent(QEnterEvent*)
{
    TrackInside(true);
}

void TBBut::leaveEvent(QEvent*)
{
    TrackInside(false);
}

void TBBut::moveEvent(QMoveEvent*)
{
    FollowPointer();
}

void TBBut::resizeEvent(QResizeEvent*)
{
    FollowPointer();
}

// Qt tells of enter and leave only when the pointer moves. A button on the
// screen that moves away from a pointer standing still (the enlarge button
// when the window changes size) has the pointer's place looked at instead,
// so that it does not keep its hover picture. A button in a hidden window
// gets its moves late, when it is shown or rendered, and has no pointer to
// follow.
void TBBut::FollowPointer()
{
    if (FState.MouseInside && window()->isVisible())
        TrackInside(rect().contains(mapFromGlobal(QCursor::pos())));
}

// Enter and leave may reach the button twice (once followed from the moves
// of a held button, once from Qt after the release); each crossing counts once.
void TBBut::TrackInside(bool inside)
{
    if (inside == FState.MouseInside)
        return;
    if (inside)
        MouseEntered();
    else
        MouseLeft();
}

void TBBut::MouseEntered()
{
    if (!isEnabled())
        return;
    FState.MouseInside = true;
    FState.HoverShown = !FPictEn.Empty() && ParentFormActive();
    if (FState.HoverShown)
        repaint();
    if (FState.ButtonHeld)
        LeftButtonDown(Qt::NoModifier, QPoint(0, 0));
    emit OnMouseEnter(this);
}

void TBBut::MouseLeft()
{
    if (!isEnabled())
        return;
    FState.MouseInside = false;
    if (FState.Pressed) {
        FState.Pressed = false;
        SetStyle(bsRaised);
    }
    if (FState.HoverShown) {
        FState.HoverShown = false;
        repaint();
    }
    emit OnMouseLeave(this);
}

void TBBut::LeftButtonDown(Qt::KeyboardModifiers shift, QPoint pos)
{
    emit OnMouseDown(this, Qt::LeftButton, shift, pos);
    if (FState.MouseInside) {
        FState.Pressed = true;
        SetStyle(bsLowered);
        repaint();
    }
    FState.ButtonHeld = true;
    emit OnPress(this);
}

void TBBut::LeftButtonUp(Qt::KeyboardModifiers shift, QPoint pos)
{
    emit OnMouseUp(this, Qt::LeftButton, shift, pos);
    if (FState.MouseInside) {
        FState.Pressed = false;
        repaint();
        SetStyle(bsRaised);
        // The raised button reaches the screen, and input already queued is
        // handled, before the click takes effect; either may delete us.
        const QPointer<TBBut> alive(this);
        QCoreApplication::processEvents();
        if (!alive)
            return;
        Click();
        if (!alive)
            return;
    }
    FState.ButtonHeld = false;
    emit OnRelease(this);
}

void TBBut::LeftDoubleClick()
{
    emit OnPropertyChange(this);
    update();
    emit OnDBClick(this);
}

QWidget* TBBut::ParentForm() const
{
    return isWindow() ? nullptr : window();
}

bool TBBut::ParentFormActive() const
{
    const QWidget* form = ParentForm();
    return form && form->isActiveWindow();
}

void TBBut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBevel(painter);
    if (!FTransparent)
        PaintBackground(painter);
    PaintPicture(painter);
    PaintCaption(painter);
}

void TBBut::PaintBevel(QPainter& painter) const
{
    const QColor light = ColorToQColor(clBtnHighlight);
    const QColor dark = ColorToQColor(clBtnShadow);
    const QColor first = FStyle == bsLowered ? dark : light;
    const QColor second = FStyle == bsLowered ? light : dark;
    const int w = width();
    const int h = height();
    switch (FShape) {
    case bsBox:
        DrawFrame3D(painter, rect(), first, second, 1);
        break;
    case bsFrame:
        DrawFrame3D(painter, QRect(QPoint(1, 1), QPoint(w - 1, h - 1)), second, second, 1);
        DrawFrame3D(painter, QRect(QPoint(0, 0), QPoint(w - 2, h - 2)), first, first, 1);
        break;
    case bsTopLine:
        painter.fillRect(QRect(0, 0, w, 1), first);
        painter.fillRect(QRect(0, 1, w, 1), second);
        break;
    case bsBottomLine:
        painter.fillRect(QRect(0, h - 2, w, 1), first);
        painter.fillRect(QRect(0, h - 1, w, 1), second);
        break;
    case bsLeftLine:
        painter.fillRect(QRect(0, 0, 1, h), first);
        painter.fillRect(QRect(1, 0, 1, h), second);
        break;
    case bsRightLine:
        painter.fillRect(QRect(w - 2, 0, 1, h), first);
        painter.fillRect(QRect(w - 1, 0, 1, h), second);
        break;
    case bsSpacer:
        break;
    }
}

// Leaves the outermost pixel ring to the bevel or to the parent behind.
void TBBut::PaintBackground(QPainter& painter) const
{
    const QWidget* form = ParentForm();
    if (!form)
        return;
    const QColor color = FParentColor ? form->palette().color(QPalette::Window) : ColorToQColor(FColor);
    painter.fillRect(QRect(1, 1, width() - 2, height() - 2), color);
}

// No clamping: a Corner past half the size gives a reversed rectangle.
void TBBut::PaintPicture(QPainter& painter)
{
    const int shift = FState.Pressed ? FUnMouse : 0;
    const int corner = FCorner;
    const QRect dest(QPoint(corner + shift, corner + shift), QSize(width() - 2 * corner, height() - 2 * corner));
    if (FState.Pressed)
        PaintPressedPicture(painter, dest);
    else
        PaintNormalPicture(painter, dest);
}

// Only PictUp decides whether anything is drawn; the hover state draws
// PictEn in its place.
void TBBut::PaintNormalPicture(QPainter& painter, const QRect& dest)
{
    if (FPictUp.Empty())
        return;
    TPicture& shown = FState.HoverShown ? FPictEn : FPictUp;
    if (FPictUp.HoldsIcon()) {
        PaintThroughWorkBitmap(painter, dest, shown);
        return;
    }
    if (TGraphic* graphic = shown.Graphic()) {
        graphic->SetTransparent(FTranspPict);
        graphic->Draw(painter, dest);
    }
}

// Falls back from PictDown to PictEn to PictUp; a fallback keeps the
// transparency it was last given.
void TBBut::PaintPressedPicture(QPainter& painter, const QRect& dest)
{
    if (FPictDown.HoldsIcon()) {
        PaintThroughWorkBitmap(painter, dest, FPictDown);
        return;
    }
    if (TGraphic* down = FPictDown.Graphic()) {
        down->SetTransparent(FTranspPict);
        down->Draw(painter, dest);
        return;
    }
    const TPicture& fallback = FPictEn.Empty() ? FPictUp : FPictEn;
    if (const TGraphic* graphic = fallback.Graphic())
        graphic->Draw(painter, dest);
}

// Icons are not stretched themselves: they are drawn at their own size onto
// a white bitmap of the application icon's size, which is then stretched with
// white as its transparent colour. A picture that holds no icon leaves the
// bitmap blank.
void TBBut::PaintThroughWorkBitmap(QPainter& painter, const QRect& dest, const TPicture& icon) const
{
    QImage work(ApplicationIconSize(), QImage::Format_RGB32);
    work.fill(Qt::white);
    if (icon.HoldsIcon()) {
        QPainter onWork(&work);
        onWork.drawImage(QPoint(0, 0), icon.Graphic()->Image());
    }
    TGraphic bitmap = TGraphic::Bitmap(work);
    bitmap.SetTransparentColor(Qt::white);
    bitmap.SetTransparent(FTranspPict);
    bitmap.Draw(painter, dest);
}

// Centred with the position truncated toward zero; without a parent window
// the normal state keeps the painter's font.
void TBBut::PaintCaption(QPainter& painter) const
{
    std::optional<TFont> chosen;
    const QWidget* form = ParentForm();
    if (FState.Pressed)
        chosen = FUseFontDown ? FFontDown : FFont;
    else if (form)
        chosen = FParentFont ? FormFont(form) : FFont;
    if (chosen) {
        painter.setFont(chosen->Font);
        painter.setPen(chosen->Color);
    }
    const QFontMetrics metrics(painter.font());
    const int shift = FState.Pressed ? FUnMouse : 0;
    const int x = static_cast<int>(width() / 2.0 - metrics.horizontalAdvance(FCaption) / 2.0);
    const int y = static_cast<int>(height() / 2.0 - metrics.height() / 2.0);
    painter.drawText(QPoint(x + shift, y + shift + metrics.ascent()), FCaption);
}

} // namespace controls
