// The catalog window's controls as designed, and its life from creation to
// destruction.
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "controls/anchors.h"
#include "controls/bbut.h"
#include "controls/catalogtree.h"
#include "controls/colorref.h"
#include "controls/flatbutton.h"
#include "controls/gradpanel.h"
#include "controls/titlebutton.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace {

using controls::Anchor;

// Designed background of the tree and the text pane. ApplyColorSwitch replaces it at start-up when
// the settings ask for system colours.
constexpr controls::TColor kPaneColor = 13094343; // 0xC7CDC7

// The style hint lets Qt pick another sans font where the named family is missing. A font sized in
// pixels reports a point size of -1, so code that reads pointSize() needs one set in points first.
QFont SansSerif(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Changes the Base role on a copy of the control's own palette, so its other colours stay as they
// were.
void SetBaseColor(QWidget* control, controls::TColor color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, controls::ColorToQColor(color));
    control->setPalette(palette);
}

// A flat speed button: white bold caption, transparent over the gradient.
QToolButton* MakeSpeedButton(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* button = new controls::FlatButton(parent);
    button->setText(caption);
    button->setFont(SansSerif(12, true));
    button->setGeometry(geometry);
    QPalette palette = button->palette();
    // InstallBt1MouseMove turns this role lime on the INSTALL button, and Image1MouseMove puts it
    // back to white.
    palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    controls::SetAnchors(button, Anchor::Left | Anchor::Bottom);
    return button;
}

// Callers space the buttons 24 pixels apart. The last starts at 500 and ends at 520, 4 pixels
// short of the 524-pixel panel, and the Right anchor ties them to that edge.
controls::TBBut* MakeTitleButton(controls::TGradPanel* panel, controls::GlyphKind kind, const QString& hint, int left)
{
    controls::TBBut* button = controls::MakeTitleButton(panel, kind, hint);
    button->setGeometry(left, 7, 20, 20);
    controls::SetAnchors(button, Anchor::Top | Anchor::Right | Anchor::Bottom);
    return button;
}

} // namespace

// The later initialisers read the member executable_, not the parameter, which has been moved from
// by then; this relies on executable_ being declared before them in the class. FormCreate runs
// last because it fills and recolours the controls that CreateControls makes.
TFormSol::TFormSol(std::filesystem::path executable, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , executable_(std::move(executable))
    , programFolder_(executable_.parent_path() / "")
    , mediumRoot_(platform::MediumRoot(executable_))
{
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

TFormSol::~TFormSol()
{
    // Releases the settings while the controls still exist. The controls are child widgets, so the
    // QWidget base deletes them afterwards and nothing here does.
    FormDestroy();
}

// Places everything at fixed coordinates for a 526 by 360 window; the anchors name the edges each
// control follows when the size changes.
void TFormSol::CreateControls()
{
    setWindowTitle(QStringLiteral("FormSol"));
    setFont(SansSerif(10));
    // The same size as kDesignedSize in the frame code, which is the least an enlarged window may
    // measure; change both together.
    resize(526, 360);

    GradPanel1 = new controls::TGradPanel(this);
    GradPanel1->setGeometry(0, 0, 526, 360);
    // The gradient colours set here and on GradPanel2 last only until ApplyPanelColors runs; they
    // remain if start-up stops before the settings are open.
    GradPanel1->SetColorBegin(controls::clAqua);
    GradPanel1->SetColorEnd(controls::clBlack);
    controls::SetAnchors(GradPanel1, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);

    GradPanel2 = new controls::TGradPanel(GradPanel1);
    // One pixel in from the left, top and right (1 + 524 + 1 = 526), so the outer panel shows as a
    // thin border.
    GradPanel2->setGeometry(1, 1, 524, 33);
    GradPanel2->SetCaption(QStringLiteral("Каталог программ"));
    GradPanel2->SetFont({SansSerif(16, true), controls::ColorToQColor(controls::clSilver)});
    GradPanel2->SetColor(controls::clBlack);
    GradPanel2->SetColorBegin(controls::clBlack);
    GradPanel2->SetColorEnd(controls::clWhite);
    controls::SetAnchors(GradPanel2, Anchor::Left | Anchor::Top | Anchor::Right);

    using controls::GlyphKind;
    BBut1 = MakeTitleButton(GradPanel2, GlyphKind::Minimise, QStringLiteral("Свернуть"), 452);
    BBut2 = MakeTitleButton(GradPanel2, GlyphKind::Enlarge, QStringLiteral("Развернуть"), 476);
    BBut3 = MakeTitleButton(GradPanel2, GlyphKind::Close, QStringLiteral("Закрыть"), 500);

    TreeView1Sol = new controls::CatalogTreeView(GradPanel1);
    // The right edge is at 184 and the pane starts at 210, a gap of 26. Enlarge moves these edges
    // by 52 and 54, so the gap becomes 28; keep its constants in step with this geometry.
    TreeView1Sol->setGeometry(17, 41, 167, 264);
    TreeView1Sol->setIndentation(19);
    SetBaseColor(TreeView1Sol, kPaneColor);
    controls::SetAnchors(TreeView1Sol, Anchor::Left | Anchor::Top | Anchor::Bottom);

    Memo1 = new QPlainTextEdit(GradPanel1);
    Memo1->setGeometry(210, 41, 299, 304);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont paneFont = SansSerif(11);
    // Replaces the pixel size with 8 points. The Ctrl+wheel handlers compare and step pointSize(),
    // which would be -1 without this.
    paneFont.setPointSize(8);
    Memo1->setFont(paneFont);
    Memo1->setPlainText(QStringLiteral("\n"));
    SetBaseColor(Memo1, kPaneColor);
    controls::SetAnchors(Memo1, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);

    InstallBt1 = MakeSpeedButton(GradPanel1, QStringLiteral("  INSTALL"), {17, 309, 75, 16});
    ExplorerBt1 = MakeSpeedButton(GradPanel1, QStringLiteral("Обзор   "), {98, 309, 85, 16});
    SpeedButton3 = MakeSpeedButton(GradPanel1, QStringLiteral(" Обзор CD"), {17, 330, 81, 17});
    SpeedButton4 = MakeSpeedButton(GradPanel1, QStringLiteral("Exit     "), {104, 330, 79, 17});

    // Not attached to a control: ShowPopupMenu opens it after a right click on a panel, unless
    // read-only mode has turned it off.
    PopupMenu1 = new QMenu(this);
    PopupEdCD = PopupMenu1->addAction(QStringLiteral("Редактор"));
    NFormSetting = PopupMenu1->addAction(QStringLiteral("Цвета"));
    CloseSol = PopupMenu1->addAction(QStringLiteral("Выход"));

    setTabOrder(TreeView1Sol, Memo1);
    TreeView1Sol->setFocus();
    // Needs the final window size, so it comes after resize.
    CentreOnScreen();
}

void TFormSol::ConnectHandlers()
{
    // Bound to the selection model the tree has now. Giving the tree another model would replace
    // that object and lose this connection, so new entries have to go into the existing model.
    connect(TreeView1Sol->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // An empty selection yields an invalid index, which happens on the first selection
                // (nothing deselected) and when the selection is cleared.
                const auto first = [](const QItemSelection& s) {
                    return s.isEmpty() ? QModelIndex() : s.indexes().front();
                };
                ExpandSelected(first(selected), first(deselected));
                TreeView1SolChange();
            });
    // Both buttons share one handler, which tells them apart by the pointer it receives: INSTALL
    // starts the entry's installer, the other opens its folder.
    for (QToolButton* button : {InstallBt1, ExplorerBt1})
        connect(button, &QToolButton::clicked, this, [this, button] { InstallBt1Click(button); });
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormSol::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormSol::SpeedButton4Click);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would never
    // light the caption.
    InstallBt1->setMouseTracking(true);
    // Installed on the application so that wheel events aimed at child controls are seen first.
    // eventFilter therefore receives events of other windows too and has to check whose they are.
    qApp->installEventFilter(this);
    PreviewKeys();

    // Both panels drive the same drag, so the window can be moved by its title bar or its
    // background. A move over either one also ends the INSTALL highlight.
    for (controls::TGradPanel* panel : {GradPanel1, GradPanel2}) {
        connect(panel, &controls::TGradPanel::OnMouseDown, this,
                [this](auto* sender, auto, auto, QPoint pos) { Image1MouseDown(sender, pos); });
        connect(panel, &controls::TGradPanel::OnMouseMove, this,
                [this](auto*, auto buttons, auto, QPoint pos) { Image1MouseMove(pos, buttons); });
        connect(panel, &controls::TGradPanel::OnMouseUp, this,
                [this](auto* sender, auto button, auto, QPoint pos) { Image1MouseUp(sender, button, pos); });
    }
    connect(CloseSol, &QAction::triggered, this, &TFormSol::SpeedButton4Click);
    connect(PopupEdCD, &QAction::triggered, this, &TFormSol::PopupEdCDClick);
    connect(NFormSetting, &QAction::triggered, this, &TFormSol::NFormSettingClick);

    connect(BBut1, &controls::TBBut::OnClick, this, &TFormSol::SpeedButton5Click);
    connect(BBut2, &controls::TBBut::OnClick, this, &TFormSol::SpeedButton6Click);
    connect(BBut3, &controls::TBBut::OnClick, this, &TFormSol::SpeedButton4Click);
}

// A selected entry opens; the one left collapses unless it holds the new one.
void TFormSol::ExpandSelected(const QModelIndex& current, const QModelIndex& previous)
{
    bool holdsCurrent = false;
    // Walks from the new entry up to the root looking for the old one. Going from A to its child B
    // meets A, so A stays open; going from B to an unrelated C meets nothing, so B collapses while
    // its parent A stays expanded.
    for (QModelIndex entry = current; entry.isValid() && !holdsCurrent; entry = entry.parent())
        holdsCurrent = entry == previous;
    if (!holdsCurrent)
        TreeView1Sol->collapse(previous);
    TreeView1Sol->expand(current);
}

void TFormSol::CentreOnScreen()
{
    const QSize screen = platform::services().screen->PrimarySize();
    // On a 1920 by 1080 screen the designed window lands at (1920 - 526) / 2 = 697 and (1080 -
    // 360) / 2 = 360.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}
