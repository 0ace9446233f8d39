// The borderless window's frame: dragging by the panels, minimise, enlarge
// and restore, close. Also the window-wide key and wheel routing.
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "controls/catalogtree.h"
#include "controls/colorref.h"
#include "controls/guard.h"
#include "controls/keypreview.h"
#include "platform/services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kPaneShift = 54;
constexpr int kTreeGrowth = 52;
constexpr QSize kRestoreSize{534, 387};
constexpr QSize kDesignedSize{526, 360};

void SetPointSize(QWidget* control, int points)
{
    QFont font = control->font();
    font.setPointSize(points);
    control->setFont(font);
}

void MoveEdges(QWidget* control, int dLeft, int dRight)
{
    control->setGeometry(control->geometry().adjusted(dLeft, 0, dRight, 0));
}

} // namespace

QSize EnlargedSize(int widthPlus, int heightPlus, QSize screen)
{
    int w = widthPlus + screen.width() - 300;
    int h = heightPlus + screen.height() - 300;
    if (w > screen.width() - 30)
        w = screen.width() - 100;
    if (h > screen.height() - 30)
        h = screen.height() - 100;
    // A large negative "Width+" or "Height+" would give a window too small to
    // map, or none at all; enlarging never makes it smaller than designed.
    return {std::max(w, kDesignedSize.width()), std::max(h, kDesignedSize.height())};
}

void TFormSol::Image1MouseDown(QWidget* Sender, QPoint pos)
{
    if (Drag.Press(Sender, pos))
        pressPoint_ = PointerOnScreen(Sender, pos);
}

void TFormSol::Image1MouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    if (const auto travel = Drag.Move(pos, buttons))
        move(this->pos() + *travel);
    if (InstallHighlighted) {
        QPalette palette = InstallBt1->palette();
        palette.setColor(QPalette::ButtonText, controls::ColorToQColor(controls::clWhite));
        InstallBt1->setPalette(palette);
        InstallHighlighted = false;
    }
}

// The popup menu opens as a desktop's context menu does, on the right
// button's release, and only when the pointer stayed where it went down: a
// right-button drag moves the window, and a menu opened on the press would
// take the drag's release as a choice of the item under the pointer.
void TFormSol::Image1MouseUp(QWidget* Sender, Qt::MouseButton Button, QPoint pos)
{
    const bool pressedHere = Drag.Dragging;
    Drag.Release();
    const QPoint travel = PointerOnScreen(Sender, pos) - pressPoint_;
    if (pressedHere && Button == Qt::RightButton && travel.manhattanLength() < QApplication::startDragDistance())
        ShowPopupMenu(Sender->mapToGlobal(pos));
}

// The window's place plus the pointer's in it: the pointer's place on the
// screen, also while a drag is moving the window under it.
QPoint TFormSol::PointerOnScreen(QWidget* panel, QPoint pos) const
{
    return this->pos() + panel->mapTo(this, pos);
}

void TFormSol::SpeedButton5Click()
{
    showMinimized();
}

void TFormSol::SpeedButton6Click()
{
    controls::Guarded([this] { EnlargeOrRestore(); });
}

void TFormSol::EnlargeOrRestore()
{
    // Without settings (start-up stopped early) the defaults apply.
    const auto read = [this](std::string_view key) {
        return catalogIni_ ? catalogIni_->ReadNumber(catalog::kSectionForm, key, 100) : 100;
    };
    const QSize screen = platform::services().screen->PrimarySize();
    const QSize size = EnlargedSize(read(catalog::kKeyWidthPlus), read(catalog::kKeyHeightPlus), screen);
    if (Enlarged)
        Restore();
    else
        Enlarge(size);
}

// Where the enlarged size is no larger than the window (a high display
// scale leaves little room), the window stays as it is: widening the tree
// and narrowing the pane at the same width would only crowd the pane. The
// tree and the pane change only when the window gets wide enough to give
// the pane back what it loses.
void TFormSol::Enlarge(QSize size)
{
    const QSize screen = platform::services().screen->PrimarySize();
    const QSize target = size.expandedTo(this->size());
    RestoreLeft = x();
    RestoreTop = y();
    restoreSize_ = target == this->size() ? std::optional(target) : std::nullopt;
    widened_ = target.width() - width() >= kPaneShift;
    if (!restoreSize_)
        setGeometry((screen.width() - target.width()) / 2, (screen.height() - target.height()) / 2, target.width(),
                    target.height());
    if (widened_) {
        MoveEdges(Memo1, kPaneShift, 0);
        MoveEdges(TreeView1Sol, 0, kTreeGrowth);
    }
    Enlarged = true;
    SetPointSize(Memo1, 10);
}

void TFormSol::Restore()
{
    setGeometry(QRect(QPoint(RestoreLeft, RestoreTop), restoreSize_.value_or(kRestoreSize)));
    if (widened_) {
        MoveEdges(Memo1, -kPaneShift, 0);
        MoveEdges(TreeView1Sol, 0, -kTreeGrowth);
    }
    widened_ = false;
    Enlarged = false;
    SetPointSize(Memo1, 8);
}

void TFormSol::SpeedButton4Click()
{
    close();
}

namespace {

// The key as its place on the keyboard names it when the layout gives it a
// letter outside the Latin alphabet: under a Russian layout the F key types
// "А", and F must still open the font dialog.
int KeyOf(const QKeyEvent& event)
{
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key();
#ifdef _WIN32
    constexpr quint32 kVirtualKeyF = 0x46;
    if (event.nativeVirtualKey() == kVirtualKeyF)
        return Qt::Key_F;
#else
    constexpr quint32 kScanCodeF = 41; // X11 and Wayland keycode of the F key
    if (event.nativeScanCode() == kScanCodeF)
        return Qt::Key_F;
#endif
    return event.key();
}

} // namespace

// The wheel reaches the window before the focused control, also when the
// window is not active.
bool TFormSol::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InstallBt1 && event->type() == QEvent::MouseMove) {
        InstallBt1MouseMove();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Wheel && widget && widget->window() == this)
        return WheelStep(static_cast<QWheelEvent*>(event));
    return false;
}

void TFormSol::PreviewKeys()
{
    new controls::KeyPreview(this, [this](const QKeyEvent& key) { FormKeyDown(KeyOf(key)); });
}
