#include "controls/flatbutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

#include <optional>

namespace controls {

namespace {

const QColor kHoverFrame(255, 255, 255, 96);
const QColor kPressedFrame(0, 0, 0, 128);

// Each side is a strip the whole length of the button, so where two meet the
// translucent colour is laid twice and the corners come out a shade stronger.
void DrawFrame(QPainter& painter, const QSize& size, const QColor& colour)
{
    const int w = size.width();
    const int h = size.height();
    for (const QRect& side : {QRect(0, h - 1, w, 1), QRect(w - 1, 0, 1, h), QRect(0, 0, 1, h), QRect(0, 0, w, 1)})
        painter.fillRect(side, colour);
}

// Pressed wins over the pointer being over it; a disabled button never
// answers the pointer.
std::optional<QColor> FrameColour(QStyle::State state)
{
    if (state & QStyle::State_Sunken)
        return kPressedFrame;
    if ((state & QStyle::State_Enabled) && (state & QStyle::State_MouseOver))
        return kHoverFrame;
    return std::nullopt;
}

} // namespace

FlatButton::FlatButton(QWidget* parent)
    : QToolButton(parent)
{
    // Auto-raise repaints the button as the pointer enters and leaves it.
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter painter(this);
    QRect captionArea = rect();
    if (const std::optional<QColor> frame = FrameColour(option.state)) {
        DrawFrame(painter, size(), *frame);
        captionArea.adjust(1, 1, -1, -1);
    }
    // The caption stays where it is when pressed: only the frame changes.
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        alignment |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, captionArea, alignment, palette(), isEnabled(), text(), QPalette::ButtonText);
}

} // namespace controls
