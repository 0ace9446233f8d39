#pragma once

#include "platform/services.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeView;

namespace catalog {
class CatalogIni;
}

namespace controls {
class CatalogTreeView;
}

namespace editor {
class TEditActions;
class FileListModel;
class FolderTreeModel;
} // namespace editor

// A document's text as the editor shows it. A settings file that starts with
// the UTF-16 byte order mark is read as UTF-16, as the settings store reads
// it; anything else is Windows-1251 bytes. Throws as LoadTextFile does, and
// ENotText for bytes that the text shown would not give back when saved.
struct DocumentText {
    QString text;
    bool utf16 = false;
};
DocumentText ReadDocumentText(const std::filesystem::path& path, bool mayBeUtf16);

// The catalog editor: the program list or the settings file in one text
// editor, the catalog tree built from the saved list beside it, and a file
// browser column from which paths are picked.
class TFormEdit : public QWidget {
    Q_OBJECT

public:
    enum class Document { List, Settings };

    // The help panel's text, shown when the panel is raised with F1.
    static const QStringList kHelpLines;

    // `catalogIni` is the catalog window's settings object, borrowed; it may
    // be null when the catalog window's start-up stopped early. Closing the
    // editor closes `catalogWindow`, which ends the program, and the editor
    // is destroyed with `catalogWindow` if it still exists then.
    TFormEdit(std::filesystem::path programFolder, catalog::CatalogIni* catalogIni, QWidget* catalogWindow);
    ~TFormEdit() override;

    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    const std::filesystem::path& ListPath() const { return listPath_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    Document CurrentDocument() const { return current_; }
    bool UnsavedChanges() const { return unsaved_; }
    int StartHeight() const { return startHeight_; }

    // Columns and splitters.
    QFrame* Panel1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;

    // Tree column.
    QSplitter* Splitter4 = nullptr;
    QFrame* Panel11 = nullptr;
    controls::CatalogTreeView* TreeView1 = nullptr;
    QFrame* Panel12 = nullptr;
    QToolButton* SpeedBut_ReopenTree = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QMenu* PopupMenu7 = nullptr;
    QAction* NIniPostroitXP = nullptr;

    // Editor column.
    QSplitter* Splitter5 = nullptr;
    QFrame* Panel13 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* Panel14 = nullptr;
    QToolButton* SpeedBut_Tree = nullptr;
    QToolButton* SpeedBut_ini = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton13 = nullptr;
    QToolButton* SpeedBut_Font = nullptr;
    QFrame* Panel22 = nullptr;
    QSplitter* Splitter8 = nullptr;
    QFrame* Panel23 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* Panel24 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QToolButton* SpeedButt_EXT = nullptr;
    QFrame* Panel17 = nullptr;
    QSplitter* Splitter6 = nullptr;
    QFrame* Panel18 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QFrame* Panel19 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

    // Browser column.
    QFrame* Panel8 = nullptr;
    QSplitter* Splitter3 = nullptr;
    QFrame* Panel9 = nullptr;
    QTreeView* ShellTreeView1 = nullptr;
    QListView* DirectoryListBox1 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QFrame* Panel10 = nullptr;
    QListView* FileListBox1 = nullptr;
    QAction* Openf = nullptr;
    QFrame* Panel16 = nullptr;
    QToolButton* SpeedBut_CreateFile = nullptr;

    // Bottom strip.
    QFrame* Panel7 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton14 = nullptr;
    QFrame* Panel15 = nullptr;
    QToolButton* SpeedButton17 = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton16 = nullptr;
    QToolButton* SpeedButton18 = nullptr;

    // The standard edit actions, owned by ActionManager1.
    editor::TEditActions* ActionManager1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditDelete1 = nullptr;
    QAction* EditSelectAll1 = nullptr;

    platform::FileDialogRequest OpenDialog1;
    platform::FileDialogRequest OpenDialog2;
    platform::FileDialogRequest SaveDialog1;
    platform::FileDialogRequest SaveDialog2;
    QTimer* Timer2 = nullptr;

    // The button strip is being dragged; where the mouse took hold of it.
    bool StripDragging = false;
    int StripGrabX = 0;
    // A click on an entry of the catalog tree finds it in the editor.
    bool SearchMode = false;

    // Handlers, named after the controls and events they serve.
    void FormCloseQuery(bool& CanClose);
    void FormClose();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void Memo1MouseDown(Qt::MouseButton button);
    void Memo1Change();
    void Panel7MouseDown(int x);
    void Panel7MouseMove(int x);
    void Panel7MouseUp();
    void Panel14DblClick();
    void Panel14Resize();
    void SpeedBut_FontClick();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedBut_TreeClick();
    void SpeedBut_iniClick();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton8Click();

    // The browser column and the path fields.
    void ShellTreeView1Click();
    void FileListBox1Click();
    void ComboBox1Change();
    void SpeedButton15Click();
    void Edit1Click();
    void Edit1DblClick();
    void Edit2Click();
    void Edit3Click();
    void Edit4Click();
    void DirectoryListBox1Click();

    // Tree search, "Обновить", "Создать ..", renaming and opening files.
    void TreeView1DblClick();
    void Timer2Timer();
    void TreeView1Click();
    void SpeedBut_ReopenTreeClick();
    void SpeedBut_CreateFileClick();
    void FileListBox1KeyDown(int key);
    void OpenfClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateTreeColumn();
    void CreateEditorColumn();
    void CreateHelpPanel();
    void CreatePathRows();
    void CreateBrowserColumn();
    void CreateBottomStrip();
    void CreateStripButtons();
    void CreateRootButtons();
    void CreateActions();
    void ConnectHandlers();
    void WatchMouse();
    void CentreOnScreen();
    void FormCreate();
    void OpenListDocument();
    void ChooseSettingsDocument();

    void SetHelpHeight(int height);
    void KeepStripCentre(int newWidth);
    bool FilterMouse(QObject* watched, QEvent* event);
    bool RepeatOfKeyPressedElsewhere(QObject* watched, QEvent* event);
    void PasteIntoEditor();
    void RunOnEditor(QAction* action);

    // Documents.
    const std::filesystem::path& PathOf(Document document);
    QToolButton* ButtonOf(Document document) const;
    void SwitchTo(Document document);
    bool OfferToSave();
    void SaveDocument(Document document);
    bool SaveTypedText();
    void TakeAsDocument(const std::filesystem::path& path);
    bool ConfirmOverwrite(const std::filesystem::path& path);
    void ClearEditor();
    void LoadDocument(Document document);
    void ShowDocument(Document document, const QString& text, bool utf16);
    void MarkSaved();

    // Section generator.
    void GenerateSectionsAsText();
    void GenerateSectionsAsKeys();
    void MakeSettingsCurrent();
    DocumentText ReadSettingsText();
    enum class Mode { Text, Keys };
    std::optional<std::vector<int>> EntriesWithoutSection(const QString& settingsText, Mode mode);
    void RefuseTooLarge();
    catalog::CatalogIni& Settings();

    // Browser column.
    void SetUpBrowser();
    void HookPathFields();
    void StartBrowser();
    std::filesystem::path ProgramFolderPath() const;
    QString PickedPath(const std::filesystem::path& path) const;
    void FillPathPieces();

    // Tools.
    void SetUpTools();
    void SetTreeBackground(std::uint32_t colour);
    void CreateAndOpen(const std::filesystem::path& path);
    void RenameSelectedFile();

    std::filesystem::path programFolder_;
    catalog::CatalogIni* catalogIni_;
    std::unique_ptr<catalog::CatalogIni> ownIni_;
    QPointer<QWidget> catalogWindow_;
    std::filesystem::path listPath_;
    std::filesystem::path settingsPath_;
    Document current_ = Document::List;
    bool unsaved_ = false;
    // The document the editor's text was loaded from, edited or not. None
    // before the first load, after a load that failed, and for text typed
    // then: such text belongs to no file until the author names one.
    std::optional<Document> textOf_;
    // The settings document was read as UTF-16 and is written back so.
    bool settingsInUtf16_ = false;
    int startHeight_;
    // The bottom strip's width when the button strip was last placed.
    int stripParentWidth_ = 0;
    // The key whose first press reached this window and is still held; 0
    // when none is.
    int keyPressedHere_ = 0;
    editor::FolderTreeModel* folderTree_ = nullptr;
    editor::FileListModel* fileList_ = nullptr;
    // The folder the zero-width folder list stands in: the current folder at
    // creation.
    std::filesystem::path directoryListFolder_;
};

// Appends `line` to the editor text: after the text when it is empty or ends
// with a line break, otherwise after a line break of its own.
void AppendLine(QString& text, const QString& line);
