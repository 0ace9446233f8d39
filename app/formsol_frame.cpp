// The borderless window's frame: dragging by the panels, minimise, enlarge
// and restore, close. Also the window-wide key and wheel routing.
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "controls/catalogtree.h"
#include "controls/colorref.h"
#include "platform/services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int kPaneShift = 54;
constexpr int kTreeGrowth = 52;
constexpr QSize kRestoreSize{534, 387};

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
    return {w, h};
}

void TFormSol::Image1MouseDown(QPoint pos)
{
    Dragging = true;
    DragOriginX = pos.x();
    DragOriginY = pos.y();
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

void TFormSol::Image1MouseUp()
{
    Dragging = false;
}

void TFormSol::SpeedButton5Click()
{
    showMinimized();
}

void TFormSol::SpeedButton6Click()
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

// The window sees every key and wheel step before the focused control does,
// and passes keys on unchanged.
bool TFormSol::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == InstallBt1 && event->type() == QEvent::MouseMove) {
        InstallBt1MouseMove();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isActiveWindow())
        return false;
    // A key the focused control ignores travels on to its parents; only its
    // first delivery counts.
    QWidget* const firstReceiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (event->type() == QEvent::KeyPress && widget == firstReceiver) {
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
    if (event->type() == QEvent::Wheel)
        return WheelStep(static_cast<QWheelEvent*>(event));
    return false;
}
