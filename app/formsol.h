#pragma once

#include "controls/windowdrag.h"

#include <QPoint>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QModelIndex;
class QWheelEvent;

namespace catalog {
class CatalogIni;
}

namespace controls {
class CatalogTreeView;
class TBBut;
class TGradPanel;
} // namespace controls

// The catalog window: the tree of programs, the description pane and the
// buttons that start an installer or open a folder.
class TFormSol : public QWidget {
    Q_OBJECT

public:
    // The pane's help text, shown with F1.
    static const QStringList kHelpLines;

    // `executable` is the running program's full path; the program folder
    // and the settings path come from it.
    explicit TFormSol(std::filesystem::path executable, QWidget* parent = nullptr);
    ~TFormSol() override;

    // Null until start-up opens it, and again if start-up stopped early.
    catalog::CatalogIni* CatalogIni() const { return catalogIni_.get(); }
    const std::filesystem::path& ProgramFolder() const { return programFolder_; }
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }
    // False in read-only mode: the popup menu never opens.
    bool PopupAutoPopup() const { return popupAutoPopup_; }

    controls::TGradPanel* GradPanel1 = nullptr;
    controls::TGradPanel* GradPanel2 = nullptr;
    controls::TBBut* BBut1 = nullptr;
    controls::TBBut* BBut2 = nullptr;
    controls::TBBut* BBut3 = nullptr;
    controls::CatalogTreeView* TreeView1Sol = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* InstallBt1 = nullptr;
    QToolButton* ExplorerBt1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* PopupEdCD = nullptr;
    QAction* NFormSetting = nullptr;
    QAction* CloseSol = nullptr;

    // Frame state, in memory only.
    controls::WindowDrag Drag;
    bool Enlarged = false;
    int RestoreLeft = 0;
    int RestoreTop = 0;
    // The INSTALL caption is lime and its sound has played.
    bool InstallHighlighted = false;

    // Handlers, named after the controls and events they serve.
    void TreeView1SolChange();
    void InstallBt1Click(QToolButton* Sender);
    void SpeedButton3Click();
    void InstallBt1MouseMove();
    void FormKeyDown(int key);
    void FormMouseWheelDown(Qt::KeyboardModifiers shift);
    void FormMouseWheelUp(Qt::KeyboardModifiers shift);
    void Image1MouseDown(QWidget* Sender, QPoint pos);
    void Image1MouseMove(QPoint pos, Qt::MouseButtons buttons);
    void Image1MouseUp(QWidget* Sender, Qt::MouseButton Button, QPoint pos);
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton4Click();
    void PopupEdCDClick();
    void NFormSettingClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void PreviewKeys();
    void ExpandSelected(const QModelIndex& current, const QModelIndex& previous);
    void ShowPopupMenu(const QPoint& globalPos);
    QPoint PointerOnScreen(QWidget* panel, QPoint pos) const;
    void ShowDescription(const std::string& entry);
    void OpenTarget(const std::string& cp1251Target);
    std::string SelectedEntry() const;
    bool WheelStep(const QWheelEvent* wheel);
    void EnlargeOrRestore();
    void Enlarge(QSize size);
    void Restore();
    void CentreOnScreen();
    void FormCreate();
    void FormDestroy();

    // Start-up steps.
    void StartReadOnly();
    void StartAuthoring();
    void PrepareAutorunFolder();
    void WriteAuthoringDefaults();
    void ApplyColorSwitch();
    void ApplyPanelColors();
    void LoadTree();
    void LoadStartText(bool fallBackWhenMissing);
    void PlayStartSound();
    // A path from the catalog files, as the current folder and the medium's
    // root resolve it.
    std::filesystem::path CatalogPath(std::string_view cp1251) const;

    std::filesystem::path executable_;
    std::filesystem::path programFolder_;
    std::filesystem::path settingsPath_;
    // Where " Обзор CD" leads, and what a path starting with "\" starts from.
    std::filesystem::path mediumRoot_;
    std::unique_ptr<catalog::CatalogIni> catalogIni_;
    bool popupAutoPopup_ = true;
    int wheelRemainder_ = 0;
    // Where the pointer was when the button went down on a panel.
    QPoint pressPoint_;
    // The enlarge that could not make the window larger leaves its size for
    // the restore; one that widened the tree and narrowed the pane says so.
    std::optional<QSize> restoreSize_;
    bool widened_ = false;
};

// The enlarged window size for the "Form" settings "Width+" and "Height+" on
// a primary screen of the given size.
QSize EnlargedSize(int widthPlus, int heightPlus, QSize screen);
