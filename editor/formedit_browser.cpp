// The browser column: the folder tree and the file list, whose picks fill
// the path fields and the clipboard, the root and mode buttons, the depth
// box and the clicks on the path fields.
#include "editor/formedit.h"

#include "catalog/pathparts.h"
#include "controls/guard.h"
#include "editor/browsermodels.h"
#include "editor/dialogpaths.h"
#include "editor/eventhook.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QToolButton>
#include <QTreeView>

namespace {

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Selects the whole text and copies it; an empty field leaves the clipboard
// as it is.
void CopyWhole(QLineEdit* field)
{
    field->selectAll();
    field->copy();
}

bool IsLeftButton(QEvent* event, QEvent::Type type)
{
    return event->type() == type && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

} // namespace

void TFormEdit::SetUpBrowser()
{
    folderTree_ = new editor::FolderTreeModel(this);
    ShellTreeView1->setModel(folderTree_);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList_ = new editor::FileListModel(this);
    FileListBox1->setModel(fileList_);
    FileListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DirectoryListBox1->setModel(new QStringListModel(DirectoryListBox1));

    connect(ShellTreeView1, &QAbstractItemView::clicked, this, &TFormEdit::ShellTreeView1Click);
    // A list that is read again has no current file; that is no pick.
    connect(FileListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    FileListBox1Click();
            });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFormEdit::DirectoryListBox1Click);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TFormEdit::ComboBox1Change);
    for (QToolButton* root : {SpeedButton15, SpeedButton16})
        connect(root, &QToolButton::clicked, this, &TFormEdit::SpeedButton15Click);
    HookPathFields();
}

// A click is the release of the left button, after the field has placed its
// caret or selection. The double-click in `Edit1` is kept from the field,
// which would otherwise select one word of the whole text just selected.
void TFormEdit::HookPathFields()
{
    new editor::EventHook(Edit1, [this](QEvent* event) {
        if (IsLeftButton(event, QEvent::MouseButtonDblClick)) {
            Edit1DblClick();
            return true;
        }
        if (IsLeftButton(event, QEvent::MouseButtonRelease))
            Edit1Click();
        return false;
    });
    const std::pair<QLineEdit*, void (TFormEdit::*)()> wholeFields[] = {
        {Edit2, &TFormEdit::Edit2Click}, {Edit3, &TFormEdit::Edit3Click}, {Edit4, &TFormEdit::Edit4Click}};
    for (const auto& [field, handler] : wholeFields) {
        new editor::EventHook(field, [this, handler](QEvent* event) {
            if (IsLeftButton(event, QEvent::MouseButtonRelease))
                (this->*handler)();
            return false;
        });
    }
}

// The folder tree starts at the program folder; until the first folder pick
// the file list and the zero-width controls show the current folder.
void TFormEdit::StartBrowser()
{
    folderTree_->SetRoot(ProgramFolderPath());
    ShellTreeView1->expand(folderTree_->index(0, 0));
    std::error_code ec;
    directoryListFolder_ = std::filesystem::current_path(ec);
    static_cast<QStringListModel*>(DirectoryListBox1->model())
        ->setStringList(editor::FolderListEntries(directoryListFolder_));
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
    controls::Guarded([this] { fileList_->ReadFolder(directoryListFolder_); });
}

// Without the separator it ends with, as the tree names folders.
std::filesystem::path TFormEdit::ProgramFolderPath() const
{
    const std::filesystem::path folder = programFolder_.lexically_normal();
    return folder.has_filename() || !folder.has_relative_path() ? folder : folder.parent_path();
}

// The path field's text for a picked folder or file: its native full path in
// full-path mode, else the path relative to the program folder.
QString TFormEdit::PickedPath(const std::filesystem::path& path) const
{
    const QString native = QDir::toNativeSeparators(editor::DisplayText(path));
    if (SpeedButton17->isChecked())
        return native;
    const std::string programFolder = editor::DisplayText(programFolder_).toStdString();
    return FromUtf8(catalog::ProgramRelativePath(native.toStdString(), programFolder));
}

void TFormEdit::FillPathPieces()
{
    const int depth = catalog::DepthFromText(ComboBox1->currentText().toStdString());
    const std::string path = Edit1->text().toStdString();
    Edit2->setText(FromUtf8(catalog::FolderPart(path, depth)));
    Edit4->setText(FromUtf8(catalog::PathTail(path, depth)));
}

// A folder that cannot be read ends the pick with the file system's error,
// the fields as they were.
void TFormEdit::ShellTreeView1Click()
{
    controls::Guarded([this] {
        const std::filesystem::path folder = editor::FolderTreeModel::PathOf(ShellTreeView1->currentIndex());
        if (!folder.empty())
            fileList_->ReadFolder(folder);
        Edit1->setText(PickedPath(folder));
        if (SpeedButton18->isChecked()) {
            CopyWhole(Edit1);
            FillPathPieces();
        }
    });
}

void TFormEdit::FileListBox1Click()
{
    const QModelIndex file = FileListBox1->currentIndex();
    Edit1->setText(PickedPath(fileList_->PathOf(file)));
    if (SpeedButton18->isChecked()) {
        CopyWhole(Edit1);
        const QString name = editor::FileListModel::NameOf(file);
        Edit3->setText(SpeedButt_EXT->isChecked() ? FromUtf8(catalog::NameWithoutExt(name.toStdString())) : name);
    }
    FillPathPieces();
}

void TFormEdit::ComboBox1Change()
{
    FillPathPieces();
}

// Serves both root buttons; the one pressed is already down. The desktop
// shows full paths, as paths relative to the program folder mean little
// outside it; the author may still switch that off.
void TFormEdit::SpeedButton15Click()
{
    const bool desktop = SpeedButton15->isChecked();
    // Only one top folder is opened: opening every drive would read them all.
    if (folderTree_->SetRoot(desktop ? editor::DesktopRoot() : ProgramFolderPath()) && folderTree_->rowCount() == 1)
        ShellTreeView1->expand(folderTree_->index(0, 0));
    SpeedButton17->setChecked(desktop);
}

// Selecting a part with the mouse copies that part.
void TFormEdit::Edit1Click()
{
    if (Edit1->hasSelectedText())
        Edit1->copy();
}

void TFormEdit::Edit1DblClick()
{
    CopyWhole(Edit1);
}

void TFormEdit::Edit2Click()
{
    CopyWhole(Edit2);
}

void TFormEdit::Edit3Click()
{
    CopyWhole(Edit3);
}

void TFormEdit::Edit4Click()
{
    CopyWhole(Edit4);
}

// The zero-width folder list is reached only with the keyboard; moving in
// it shows the folder it stands in.
void TFormEdit::DirectoryListBox1Click()
{
    Edit1->setText(QDir::toNativeSeparators(editor::DisplayText(directoryListFolder_)));
}
