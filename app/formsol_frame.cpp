// The borderless window's frame: dragging by the panels, minimise, enlarge
// and restore, close. Also the window-wide key and wheel routing.
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "controls/catalogtree.h"
#include "controls/colorref.h"
#include "controls/guard.h"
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
    Dragging = true;
    DragOriginX = pos.x();
    DragOriginY = pos.y();
    pressPoint_ = PointerOnScreen(Sender, pos);
}

void TFormSol::Image1MouseMove(QPoint pos)
{
    if (Dragging)
        move(x() + pos.x() - DragOriginX, y() + pos.y() - DragOriginY);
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
    const bool pressedHere = Dragging;
    Dragging = false;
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

void TFormSol::Enlarge(QSize size)
{
    const QSize screen = platform::services().screen->PrimarySize();
    RestoreLeft = x();
    RestoreTop = y();
    setGeometry((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2,
                size.width(), size.height());
    MoveEdges(Memo1, kPaneShift, 0);
    MoveEdges(TreeView1Sol, 0, kTreeGrowth);
    Enlarged = true;
    SetPointSize(Memo1, 10);
}

void TFormSol::Restore()
{
    setGeometry(RestoreLeft, RestoreTop, kRestoreSize.width(), kRestoreSize.height());
    MoveEdges(Memo1, -kPaneShift, 0);
    MoveEdges(TreeView1Sol, 0, -kTreeGrowth);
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
    constexpr quint32 kScanCodeF = 41;   // X11 and Wayland keycode of the F key
    if (event.nativeScanCode() == kScanCodeF)
        return Qt::Key_F;
#endif
    return event.key();
}

} // namespace

// The window sees every key and wheel step before the focused control does,
// and passes keys on unchanged. The wheel reaches an inactive window too.
bool TFormSol::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InstallBt1 && event->type() == QEvent::MouseMove) {
        InstallBt1MouseMove();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    if (event->type() == QEvent::Wheel)
        return WheelStep(static_cast<QWheelEvent*>(event));
    // A key the focused control ignores travels on to its parents; only its
    // first delivery counts.
    QWidget* const firstReceiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (event->type() == QEvent::KeyPress && isActiveWindow() && widget == firstReceiver)
        FormKeyDown(KeyOf(*static_cast<QKeyEvent*>(event)));
    return false;
}
