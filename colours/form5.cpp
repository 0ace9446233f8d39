// The colours window's controls as designed, and its handlers.
#include "colours/form5.h"

#include "catalog/catalogini.h"
#include "controls/bbut.h"
#include "controls/colorref.h"
#include "controls/flatbutton.h"
#include "controls/gradpanel.h"
#include "controls/guard.h"
#include "controls/keypreview.h"
#include "controls/titlebutton.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

namespace {

QFont SansSerif11()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // The style hint lets Qt pick another sans serif face where this one is not installed.
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels, as the controls are placed at fixed pixel positions.
    font.setPixelSize(11);
    return font;
}

void SetColour(QWidget* control, QPalette::ColorRole role, controls::TColor colour)
{
    // Works on a copy of the control's palette, so the roles set earlier keep their colours.
    QPalette palette = control->palette();
    palette.setColor(role, controls::ColorToQColor(colour));
    control->setPalette(palette);
}

// A flat speed button: no frame until the pointer is over it, a white caption
// over the panel's gradient.
QToolButton* MakeSpeedButton(QWidget* parent, const QString& caption, const QString& hint, const QRect& geometry)
{
    auto* button = new controls::FlatButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setFont(SansSerif11());
    SetColour(button, QPalette::ButtonText, controls::clWhite);
    button->setGeometry(geometry);
    return button;
}

} // namespace

// The controls must exist before the handlers are connected to them. The settings are read right
// here, so CatalogIni must be set when the window is made; the panels are first touched when a
// colour is chosen or the window closes.
TForm5::TForm5(const CatalogWindow& catalog)
    : QWidget(catalog.Window, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , catalog_(catalog)
{
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

void TForm5::CreateControls()
{
    setWindowTitle(QStringLiteral("Настройки"));
    setFont(SansSerif11());
    SetColour(this, QPalette::WindowText, controls::clWindowText);
    // The one-pixel margin around the content shows the window's colour.
    SetColour(this, QPalette::Window, controls::clBtnFace);
    setAutoFillBackground(true);
    setFixedSize(110, 134);

    GradPanel1 = new controls::TGradPanel(this);
    // 108 by 132 at (1, 1) inside 110 by 134 leaves one pixel free on each side.
    GradPanel1->setGeometry(1, 1, 108, 132);
    GradPanel1->SetColorBegin(controls::clBlack);
    GradPanel1->SetColorEnd(controls::clSilver);
    GradPanel1->SetGradDirect(controls::gdVert);
    GradPanel1->SetUseGradient(true);

    // The first pair of buttons sets the title panel's colours and the second pair the body
    // panel's. The captions are the same in both, so only the hints tell them apart.
    colorbegin1 = MakeSpeedButton(GradPanel1, QStringLiteral("Цвет 1"),
                                  QStringLiteral("Верхний цвет  верхней панели"), {5, 21, 93, 20});
    CollorEnd1 = MakeSpeedButton(GradPanel1, QStringLiteral("Цвет 2"), QStringLiteral("Нижний цвет верхней панели"),
                                 {5, 41, 93, 20});
    colorbegin2 = MakeSpeedButton(GradPanel1, QStringLiteral("Цвет 1"),
                                  QStringLiteral("Верхний цвет основной панели"), {5, 65, 93, 20});
    CollorEnd2 = MakeSpeedButton(GradPanel1, QStringLiteral("Цвет 2"), QStringLiteral("Нижний цвет основной панели"),
                                 {5, 84, 93, 20});
    ShemiMemori = MakeSpeedButton(GradPanel1, QStringLiteral("Запомнить"), QString(), {5, 108, 93, 20});

    BBut1 = controls::MakeTitleButton(GradPanel1, controls::GlyphKind::Exit, QStringLiteral("Выход"));
    BBut1->setGeometry(80, 4, 16, 16);

    PopupMenu1 = new QMenu(this);
    NClose = PopupMenu1->addAction(QStringLiteral("Закрыть"));
}

void TForm5::ConnectHandlers()
{
    // Both buttons of a pair share one handler, which tells the panel from the button passed to
    // it. The pointer is captured by value because the loop variable is gone by the time of a
    // click.
    for (QToolButton* button : {colorbegin1, colorbegin2})
        connect(button, &QToolButton::clicked, this, [this, button] { colorbegin2Click(button); });
    for (QToolButton* button : {CollorEnd1, CollorEnd2})
        connect(button, &QToolButton::clicked, this, [this, button] { CollorEnd1Click(button); });
    connect(ShemiMemori, &QToolButton::clicked, this, &TForm5::ShemiMemoriClick);
    connect(BBut1, &controls::TBBut::OnClick, this, &TForm5::ButCloseClick);
    connect(NClose, &QAction::triggered, this, &TForm5::ButCloseClick);

    // The window has no frame to be dragged by, so the panel, which covers all but its margin,
    // takes that part.
    connect(GradPanel1, &controls::TGradPanel::OnMouseDown, this,
            [this](auto*, auto, auto, QPoint pos) { Image1MouseDown(pos); });
    connect(GradPanel1, &controls::TGradPanel::OnMouseMove, this,
            [this](auto*, auto buttons, auto, QPoint pos) { Image1MouseMove(pos, buttons); });
    connect(GradPanel1, &controls::TGradPanel::OnMouseUp, this, [this] { Image1MouseUp(); });
    // The window sees every key before its controls do, and passes it on.
    new controls::KeyPreview(this, [this](const QKeyEvent& key) { FormKeyDown(key.key()); });
}

// Runs an event loop of its own until closeEvent ends it. The modality is set before show(),
// because Qt applies a change to a visible window only when it is shown again.
void TForm5::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    loop.exec(QEventLoop::DialogExec);
    // The loop is a local object, so the pointer must not outlive this call.
    modalLoop_ = nullptr;
}

void TForm5::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // the window then stays where the user put it.
    if (!event->spontaneous())
        CentreOverCatalog();
    QWidget::showEvent(event);
}

void TForm5::CentreOverCatalog()
{
    const QRect owner = catalog_.Window->frameGeometry();
    // For a catalog window at (100, 50) of 800 by 600, this 110 by 134 window goes to (445, 283).
    // Over a smaller owner the offset turns negative and it sticks out evenly on both sides.
    move(owner.x() + (owner.width() - width()) / 2, owner.y() + (owner.height() - height()) / 2);
}

// The stored colours are put back before the modal loop is told to end. The close is accepted in
// any case, and without ShowModal there is no loop to end.
void TForm5::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
    if (modalLoop_)
        modalLoop_->quit();
}

void TForm5::FormCreate()
{
    // The choice starts from the stored colours, so storing after changing just one writes the
    // other three back as they were read.
    Colours = colours::ReadStoredColours(*catalog_.CatalogIni);
}

void TForm5::FormCloseQuery()
{
    controls::Guarded([this] {
        // Reads the settings again instead of using Colours: choices that were not stored vanish
        // from the catalog window, while those just stored stay. The title panel, GradPanel2,
        // comes first in the call.
        colours::ApplyColours(colours::ReadStoredColours(*catalog_.CatalogIni), *catalog_.GradPanel2,
                              *catalog_.GradPanel1);
    });
}

void TForm5::FormKeyDown(int key)
{
    // Goes through the close button, so that Escape and a click on it share one path.
    if (key == Qt::Key_Escape)
        BBut1->Click();
}

std::optional<controls::TColor> TForm5::ChooseColor(controls::TColor initial)
{
    // Custom colours the user defines are kept only when the dialog is confirmed.
    QList<std::uint32_t> custom = CustomColors;
    const auto chosen = platform::services().dialogs->ChooseColor(initial, custom);
    if (chosen)
        CustomColors = custom;
    return chosen;
}

// Serves the top colour of both panels. The reference points into Colours, so a confirmed choice
// changes what ShemiMemoriClick will store as well as the panel on view; a cancelled dialog
// changes neither.
void TForm5::colorbegin2Click(QToolButton* Sender)
{
    controls::Guarded([this, Sender] {
        const bool title = Sender == colorbegin1;
        controls::TColor& colour = title ? Colours.TitleTop : Colours.BodyTop;
        if (const auto chosen = ChooseColor(colour)) {
            colour = *chosen;
            (title ? catalog_.GradPanel2 : catalog_.GradPanel1)->SetColorBegin(colour);
        }
    });
}

// The same for the bottom colours: CollorEnd1 stands for the title panel, any other sender for the
// body panel.
void TForm5::CollorEnd1Click(QToolButton* Sender)
{
    controls::Guarded([this, Sender] {
        const bool title = Sender == CollorEnd1;
        controls::TColor& colour = title ? Colours.TitleBottom : Colours.BodyBottom;
        if (const auto chosen = ChooseColor(colour)) {
            colour = *chosen;
            (title ? catalog_.GradPanel2 : catalog_.GradPanel1)->SetColorEnd(colour);
        }
    });
}

void TForm5::ShemiMemoriClick()
{
    controls::Guarded([this] {
        // Stored before closing, because closing reads the settings again and shows what it finds.
        // If storing throws, close() is not reached and the window stays open with the choices
        // intact.
        colours::StoreColours(*catalog_.CatalogIni, Colours);
        close();
    });
}

void TForm5::ButCloseClick()
{
    // Leads to closeEvent, which puts the stored colours back.
    close();
}

void TForm5::Image1MouseDown(QPoint pos)
{
    Drag.Press(GradPanel1, pos);
}

// The top edge moves first, then the left one.
void TForm5::Image1MouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    if (const auto travel = Drag.Move(pos, buttons)) {
        move(x(), y() + travel->y());
        // x() and y() are read afresh, so this step keeps the vertical one. From (200, 100), a
        // travel of (5, -3) goes to (200, 97) and then to (205, 97).
        move(x() + travel->x(), y());
    }
}

void TForm5::Image1MouseUp()
{
    Drag.Release();
}
