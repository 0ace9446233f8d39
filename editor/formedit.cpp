// The editor window's life from creation to closing, its keys, the help
// panel, the movable button strip and the font and focus buttons.
#include "editor/formedit.h"

#include "catalog/catalogini.h"
#include "catalog/fileio.h"
#include "catalog/paths.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/guard.h"
#include "controls/keypreview.h"
#include "editor/dialogpaths.h"
#include "editor/editactions.h"
#include "editor/samename.h"
#include "platform/files.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace fs = std::filesystem;

namespace {

constexpr int kDesignHelpHeight = 48;
constexpr int kHelpRaisedHeight = 248;

} // namespace

// A window owned by another stays out of the taskbar, and the catalog
// window is hidden while the editor is open; so the editor is a window of
// its own that merely goes when the catalog window goes.
TFormEdit::TFormEdit(fs::path programFolder, catalog::CatalogIni* catalogIni, QWidget* catalogWindow)
    : programFolder_(std::move(programFolder))
    , catalogIni_(catalogIni)
    , catalogWindow_(catalogWindow)
    , startHeight_(kDesignHelpHeight)
{
    if (catalogWindow)
        connect(catalogWindow, &QObject::destroyed, this, [this] { delete this; });
    CreateControls();
    ConnectHandlers();
    CentreOnScreen();
    FormCreate();
}

TFormEdit::~TFormEdit() = default;

void TFormEdit::ConnectHandlers()
{
    // Selecting an entry opens it; an entry that is merely current does not.
    connect(TreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, TreeView1,
            [this](const QItemSelection& selected) {
                for (const QModelIndex& entry : selected.indexes())
                    TreeView1->expand(entry);
            });
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormEdit::Memo1Change);
    connect(SpeedBut_Tree, &QToolButton::clicked, this, &TFormEdit::SpeedBut_TreeClick);
    connect(SpeedBut_ini, &QToolButton::clicked, this, &TFormEdit::SpeedBut_iniClick);
    for (QToolButton* save : {SpeedButton12, SpeedButton14})
        connect(save, &QToolButton::clicked, this, &TFormEdit::SpeedButton12Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TFormEdit::SpeedButton13Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TFormEdit::SpeedButton8Click);
    connect(SpeedBut_Font, &QToolButton::clicked, this, &TFormEdit::SpeedBut_FontClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFormEdit::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormEdit::SpeedButton7Click);
    SetUpBrowser();
    SetUpTools();
    // The window sees every key and mouse event of its controls first.
    qApp->installEventFilter(this);
    new controls::KeyPreview(this, [this](const QKeyEvent& key) { FormKeyDown(key.key(), key.modifiers()); });
}

void TFormEdit::CentreOnScreen()
{
    const QSize screen = platform::services().screen->PrimarySize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TFormEdit::FormCreate()
{
    setWindowTitle(editor::DisplayText(programFolder_));
    StartBrowser();
    controls::Guarded([this] {
        const fs::path autorun = programFolder_ / "Autorun";
        // Named as on disk, so the dialogs and questions show the file's own name.
        listPath_ = editor::ExistingSpelling(catalog::ResolveCatalogPath("Autorun\\list.txt", programFolder_));
        settingsPath_ = editor::ExistingSpelling(catalog::ResolveCatalogPath("Autorun\\setting.ini", programFolder_));
        OpenDialog1 = {QString(), editor::DisplayText(autorun), editor::DisplayText(listPath_),
                       QStringLiteral("текстовый файл (*.txt);;все файлы (*)")};
        OpenDialog2 = {QString(), editor::DisplayText(autorun), editor::DisplayText(settingsPath_),
                       QStringLiteral("файл настройки (*.ini);;все файлы (*)")};
        SaveDialog1.filter = QStringLiteral("Текстовый документ (*.txt);;Файл настройки (*.ini);;Все (*)");
        OpenListDocument();
        ChooseSettingsDocument();
        Memo2->move(Memo2->x(), Panel17->y() + Panel17->height() + 5);
        startHeight_ = Panel14->height();
    });
}

void TFormEdit::OpenListDocument()
{
    if (platform::FileExists(listPath_)) {
        controls::LoadCatalogTree(TreeView1, listPath_);
        LoadDocument(Document::List);
        return;
    }
    auto& dialogs = *platform::services().dialogs;
    dialogs.Notice(controls::ApplicationTitle(),
                   QStringLiteral("Выберите файл для Treeview (по умолчанию list.txt)."));
    if (const auto chosen = dialogs.OpenFile(OpenDialog1)) {
        listPath_ = editor::PathFromDialog(*chosen);
        OpenDialog1.fileName = *chosen;
        controls::LoadCatalogTree(TreeView1, listPath_);
    }
}

void TFormEdit::ChooseSettingsDocument()
{
    if (platform::FileExists(settingsPath_))
        return;
    auto& dialogs = *platform::services().dialogs;
    dialogs.Notice(controls::ApplicationTitle(), QStringLiteral("Выберите файл ini (по умолчанию setting.ini)."));
    if (const auto chosen = dialogs.OpenFile(OpenDialog2)) {
        settingsPath_ = editor::PathFromDialog(*chosen);
        OpenDialog2.fileName = *chosen;
    }
}

void TFormEdit::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFormEdit::FormCloseQuery(bool& CanClose)
{
    if (!unsaved_)
        return;
    const platform::Answer answer = platform::services().dialogs->Confirm(
        controls::ApplicationTitle(), QStringLiteral("Изменения в редакторе не сохранины. Всё равно выход?"),
        platform::Buttons::YesNo);
    CanClose = answer != platform::Answer::No;
}

// The catalog window is the program's main window: closing it ends the
// program.
void TFormEdit::FormClose()
{
    if (catalogWindow_)
        catalogWindow_->close();
}

void TFormEdit::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    switch (key) {
    case Qt::Key_F1:
        SetHelpHeight(Panel14->height() == kDesignHelpHeight ? kHelpRaisedHeight : kDesignHelpHeight);
        break;
    case Qt::Key_F2:
        PasteIntoEditor();
        break;
    case Qt::Key_F3:
        RunOnEditor(EditUndo1);
        break;
    case Qt::Key_F4:
        RunOnEditor(EditDelete1);
        break;
    case Qt::Key_S:
        if (shift.testFlag(Qt::ControlModifier))
            SpeedButton12Click();
        break;
    default:
        break;
    }
}

void TFormEdit::PasteIntoEditor()
{
    Memo1->paste();
}

void TFormEdit::RunOnEditor(QAction* action)
{
    Memo1->setFocus();
    ActionManager1->Update();
    action->trigger();
}

void TFormEdit::Memo1MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        PasteIntoEditor();
}

void TFormEdit::Panel7MouseDown(int x)
{
    StripDragging = true;
    StripGrabX = x;
}

void TFormEdit::Panel7MouseMove(int x)
{
    if (StripDragging)
        Panel7->move(Panel7->x() + x - StripGrabX, Panel7->y());
}

void TFormEdit::Panel7MouseUp()
{
    StripDragging = false;
}

// Keeps the strip's centre at its proportional place across the bottom
// strip when that is resized.
void TFormEdit::KeepStripCentre(int newWidth)
{
    const int centre = Panel7->x() + Panel7->width() / 2;
    if (stripParentWidth_ > 0)
        Panel7->move(centre * newWidth / stripParentWidth_ - Panel7->width() / 2, Panel7->y());
    stripParentWidth_ = newWidth;
}

void TFormEdit::Panel14DblClick()
{
    const int raised = startHeight_ + Panel17->height() + 3;
    SetHelpHeight(Panel14->height() == startHeight_ ? raised : startHeight_);
}

void TFormEdit::SetHelpHeight(int height)
{
    const QList<int> sizes = Splitter5->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    Splitter5->setSizes({total - height, height});
}

// A help panel lower than the text box's top leaves the box no height at
// all rather than a negative one.
void TFormEdit::Panel14Resize()
{
    Memo2->resize(Panel14->width() - 8, std::max(0, Panel14->height() - Memo2->y() - 5));
}

void TFormEdit::SpeedBut_FontClick()
{
    if (const auto font = platform::services().dialogs->ChooseFont(Memo1->font()))
        Memo1->setFont(*font);
}

void TFormEdit::SpeedButton6Click()
{
    Memo1->setFocus();
}

void TFormEdit::SpeedButton7Click()
{
    Edit1->setFocus();
}

bool TFormEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (FilterMouse(watched, event) || RepeatOfKeyPressedElsewhere(watched, event))
        return true;
    if (event->type() == QEvent::Resize && watched == Panel14)
        Panel14Resize();
    else if (event->type() == QEvent::Resize && watched == Panel3)
        KeepStripCentre(Panel3->width());
    return false;
}

// A key held down repeats into whatever has the focus. When its first press
// answered a question box, which closes at once, the repeats would reach the
// editor and type there: a held Enter put blank lines at the top of the text
// just loaded. Only a key first pressed in this window repeats in it.
bool TFormEdit::RepeatOfKeyPressedElsewhere(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !widget)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool here = widget->window() == this;
    if (key->isAutoRepeat())
        return here && type == QEvent::KeyPress && key->key() != keyPressedHere_;
    if (type == QEvent::KeyPress)
        keyPressedHere_ = here ? key->key() : 0;
    else if (key->key() == keyPressedHere_)
        keyPressedHere_ = 0;
    return false;
}

// Mouse events of the editor, the changed mark, the strip and the help
// panel. Events that reach the strip or the panel from a child (a disabled
// button, a label) count as their own, as on the strip's surface; only the
// panel's double-click must hit the panel itself.
bool TFormEdit::FilterMouse(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (watched == Memo1->viewport() && type == QEvent::MouseButtonPress) {
        Memo1MouseDown(mouse->button());
    } else if (watched == Label1) {
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && Label1->rect().contains(pos))
            SpeedButton12Click();
        return true;
    } else if (watched == Panel7) {
        if (type == QEvent::MouseButtonPress)
            Panel7MouseDown(pos.x());
        else if (type == QEvent::MouseMove)
            Panel7MouseMove(pos.x());
        else if (type == QEvent::MouseButtonRelease)
            Panel7MouseUp();
    } else if (watched == Panel14 && type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton &&
               !Panel14->childAt(pos)) {
        Panel14DblClick();
    }
    return false;
}
