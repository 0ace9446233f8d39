#pragma once

#include "colours/workingcolours.h"
#include "controls/windowdrag.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

class QAction;
class QEventLoop;
class QMenu;
class QToolButton;

namespace catalog {
class CatalogIni;
}

namespace controls {
class TBBut;
class TGradPanel;
} // namespace controls

// The colours window: the author picks the four gradient colours of the
// catalog window, sees each choice on it at once, and stores them with
// "Запомнить". Any close puts the catalog window back to the stored colours.
class TForm5 : public QWidget {
    Q_OBJECT

public:
    // What the window works on, all of it given; it owns none of it.
    struct CatalogWindow {
        QWidget* Window = nullptr;                  // centred over, kept modal to
        controls::TGradPanel* GradPanel1 = nullptr; // the body panel
        controls::TGradPanel* GradPanel2 = nullptr; // the title panel
        catalog::CatalogIni* CatalogIni = nullptr;  // the settings, borrowed
    };

    explicit TForm5(const CatalogWindow& catalog);

    // Shows the window modally, centred over the catalog window, and returns
    // once it has closed.
    void ShowModal();

    controls::TGradPanel* GradPanel1 = nullptr;
    QToolButton* colorbegin1 = nullptr;
    QToolButton* CollorEnd1 = nullptr;
    QToolButton* colorbegin2 = nullptr;
    QToolButton* CollorEnd2 = nullptr;
    QToolButton* ShemiMemori = nullptr;
    controls::TBBut* BBut1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // attached to no control, as designed
    QAction* NClose = nullptr;

    // The colours being chosen, and the dialog's custom colours; both last
    // as long as the window.
    colours::WorkingColours Colours;
    QList<std::uint32_t> CustomColors;

    // Dragging by the panel, in memory only.
    controls::WindowDrag Drag;

    // Handlers, named after the controls and events they serve.
    void FormCreate();
    void FormCloseQuery();
    void FormKeyDown(int key);
    void colorbegin2Click(QToolButton* Sender);
    void CollorEnd1Click(QToolButton* Sender);
    void ShemiMemoriClick();
    void ButCloseClick();
    void Image1MouseDown(QPoint pos);
    void Image1MouseMove(QPoint pos, Qt::MouseButtons buttons);
    void Image1MouseUp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void CentreOverCatalog();
    // The colour dialog opened on `initial`; nothing when the user cancels.
    std::optional<controls::TColor> ChooseColor(controls::TColor initial);

    CatalogWindow catalog_;
    QEventLoop* modalLoop_ = nullptr;
};
