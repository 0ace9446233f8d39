// Small tools around the catalog tree and the file browser: the tree's
// search mode, "Обновить", "Создать ..", renaming a file with F2 and opening
// a file with the shell.
#include "editor/formedit.h"

#include "catalog/cp1251.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/colorref.h"
#include "controls/guard.h"
#include "editor/browsermodels.h"
#include "editor/dialogpaths.h"
#include "editor/eventhook.h"
#include "editor/listcopy.h"
#include "editor/renaming.h"
#include "editor/samename.h"
#include "platform/files.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr controls::TColor clHighlight = controls::clSystemColor | 13;

// The editor position after the first `count` characters of the text as the
// list file holds it, where a line break is the two characters CR LF. A
// count that ends inside a line break stops before it.
int PositionAfter(const QString& text, qsizetype count)
{
    qsizetype position = 0;
    for (qsizetype taken = 0; position < text.size(); ++position) {
        taken += text[position] == u'\n' ? 2 : 1;
        if (taken > count)
            break;
    }
    return int(position);
}

// Where a click in search mode puts the editor's selection, as the editor
// positions of its start and end: the first occurrence of the entry's text
// that begins at the text's second character or later, without regard to
// case; when there is none, the text's first characters, as many as the
// entry has.
std::pair<int, int> EntryPlace(const QString& text, const QString& entry)
{
    const qsizetype found = text.indexOf(entry, 1, Qt::CaseInsensitive);
    if (found >= 0)
        return {int(found), int(found + entry.size())};
    return {0, PositionAfter(text, entry.size())};
}

platform::Dialogs& Dialogs()
{
    return *platform::services().dialogs;
}

} // namespace

void TFormEdit::SetUpTools()
{
    SaveDialog2.filter = QStringLiteral("Текстовый файл (*.txt);;Все файлы (*)");
    connect(Timer2, &QTimer::timeout, this, &TFormEdit::Timer2Timer);
    connect(TreeView1, &QAbstractItemView::clicked, this, &TFormEdit::TreeView1Click);
    new editor::EventHook(TreeView1->viewport(), [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            TreeView1DblClick();
        return false;
    });
    connect(SpeedBut_ReopenTree, &QToolButton::clicked, this, &TFormEdit::SpeedBut_ReopenTreeClick);
    connect(SpeedBut_CreateFile, &QToolButton::clicked, this, &TFormEdit::SpeedBut_CreateFileClick);
    // The window has seen the key already; the list gets it afterwards.
    new editor::EventHook(FileListBox1, [this](QEvent* event) {
        if (event->type() == QEvent::KeyPress)
            FileListBox1KeyDown(static_cast<QKeyEvent*>(event)->key());
        return false;
    });
    connect(Openf, &QAction::triggered, this, &TFormEdit::OpenfClick);
    connect(FileListBox1, &QAbstractItemView::doubleClicked, this, &TFormEdit::OpenfClick);
}

// The flash is the same whichever way the mode goes.
void TFormEdit::TreeView1DblClick()
{
    SearchMode = !SearchMode;
    SetTreeBackground(clHighlight);
    Timer2->start();
}

void TFormEdit::Timer2Timer()
{
    SetTreeBackground(controls::clWindow);
    Timer2->stop();
}

void TFormEdit::SetTreeBackground(controls::TColor colour)
{
    QPalette palette = TreeView1->palette();
    palette.setColor(QPalette::Base, controls::ColorToQColor(colour));
    TreeView1->setPalette(palette);
}

// Every click searches afresh, so clicking one entry again selects the same
// place; the editor scrolls to it.
void TFormEdit::TreeView1Click()
{
    const QModelIndex entry = TreeView1->currentIndex();
    if (!SearchMode || !entry.isValid())
        return;
    Memo1->setFocus();
    const QString name = QString::fromStdString(catalog::DecodeCp1251(controls::EntryBytes(entry)));
    const auto [start, end] = EntryPlace(controls::PaneText(Memo1), name);
    QTextCursor cursor = Memo1->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Memo1->setTextCursor(cursor);
}

// From the saved list; a list that fails part-way leaves the entries before
// the fault, one that cannot be read leaves none.
void TFormEdit::SpeedBut_ReopenTreeClick()
{
    controls::Guarded([this] {
        TreeView1->Model()->Clear();
        controls::LoadCatalogTree(TreeView1, PathOf(Document::List));
    });
}

// The list is read again also after Cancel, but not when the file could not
// be made.
void TFormEdit::SpeedBut_CreateFileClick()
{
    controls::Guarded([this] {
        const QString folder = editor::DisplayText(editor::FolderTreeModel::PathOf(ShellTreeView1->currentIndex()));
        SaveDialog2.folder = folder;
        SaveDialog2.fileName = folder + QDir::separator() + QStringLiteral("readme.txt");
        SaveDialog2.title = folder;
        if (const auto chosen = Dialogs().SaveFile(SaveDialog2))
            CreateAndOpen(editor::WithDefaultExtension(editor::PathFromDialog(*chosen), "txt"));
        if (!fileList_->Folder().empty())
            fileList_->ReadAgain();
    });
}

// An existing file is never touched: the author is told and nothing is made.
void TFormEdit::CreateAndOpen(const fs::path& path)
{
    if (editor::NameTaken(path)) {
        Dialogs().Notice(controls::ApplicationTitle(), QStringLiteral("Файл с этим именем уже существует"));
        return;
    }
    platform::CreateEmptyFile(path);
    platform::services().shell->Open(path);
}

void TFormEdit::FileListBox1KeyDown(int key)
{
    if (key == Qt::Key_F2)
        controls::Guarded([this] { RenameSelectedFile(); });
}

// The entry shows the answer at once. A change of letter case alone is not
// applied, though the entry shows it; the file keeps its name on disk, which
// the entry still knows, so opening and picking it find the file. Cancel
// changes nothing, even when the entry still shows an answer that failed.
void TFormEdit::RenameSelectedFile()
{
    const QModelIndex entry = FileListBox1->currentIndex();
    if (!entry.isValid())
        return;
    const QString oldName = editor::FileListModel::NameOf(entry);
    const fs::path oldPath = fileList_->PathOf(entry);
    const std::optional<QString> typed = Dialogs().InputBox(QStringLiteral("Переименовать"),
                                                            QStringLiteral("Новое имя"), entry.data().toString());
    if (!typed)
        return;
    const QString& answer = *typed;
    if (editor::SameNameIgnoringCase(oldPath.filename(), editor::PathFromDialog(answer))) {
        fileList_->setData(entry, answer);
        return;
    }
    const fs::path newPath = editor::SiblingPath(oldPath, answer);
    fileList_->setData(entry, answer);
    FileListBox1->setCurrentIndex(entry);
    if (editor::NameTaken(newPath, oldPath)) {
        fileList_->setData(entry, oldName);
        Dialogs().Notice(controls::ApplicationTitle(), QStringLiteral("А вот совпадение имен не допустимо!"));
        return;
    }
    editor::RenameFile(oldPath, newPath);
    fileList_->SetNameOnDisk(entry, newPath.filename());
}

void TFormEdit::OpenfClick()
{
    const QModelIndex entry = FileListBox1->currentIndex();
    if (entry.isValid())
        platform::services().shell->Open(fileList_->PathOf(entry));
}
