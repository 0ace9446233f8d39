// Start-up of the catalog window: the mode decision, the authoring files and
// defaults, the colours, the tree, the start text and the start sound.
#include "app/formsol.h"
#include "app/startuppreload.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "catalog/paths.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/gradpanel.h"
#include "controls/guard.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>

namespace fs = std::filesystem;

// Passes no base folder, unlike the settings path, which FormCreate ties to the program folder.
// The path is worked out anew on each call, so a change of current folder affects later calls.
fs::path TFormSol::CatalogPath(std::string_view cp1251) const
{
    return catalog::ResolveCatalogPath(cp1251, {}, mediumRoot_);
}

void TFormSol::FormCreate()
{
    controls::Guarded([this] {
        // Set before the early return below, so SettingsPath() is filled even when start-up stops
        // there.
        settingsPath_ = catalog::ResolveCatalogPath(catalog::kSettingsFile, programFolder_);
        const auto attributes = platform::services().attributes->AttributeWord(executable_);
        // Leaves catalogIni_ null, the tree unfilled and the designed colours in place; the
        // selection and launch handlers test for that null.
        if (!attributes)
            return;
        // Compares the whole attribute word, not one bit: read-only combined with another
        // attribute selects authoring.
        if (*attributes == platform::kAttrReadOnly)
            StartReadOnly();
        else
            StartAuthoring();
    });
}

void TFormSol::FormDestroy()
{
    catalogIni_.reset();
}

// Leaves out the steps that create files and write defaults. The settings must be open before the
// colour and text steps, which use catalogIni_ without a null check.
void TFormSol::StartReadOnly()
{
    popupAutoPopup_ = false;
    catalogIni_ = StartupPreload::TakeOrOpenSettings(settingsPath_);
    ApplyColorSwitch();
    ApplyPanelColors();
    LoadTree();
    LoadStartText(false);
    PlayStartSound();
}

void TFormSol::StartAuthoring()
{
    // Comes before the settings are opened, because it creates the settings file when there is
    // none.
    PrepareAutorunFolder();
    catalogIni_ = StartupPreload::TakeOrOpenSettings(settingsPath_);
    ApplyColorSwitch();
    WriteAuthoringDefaults();
    ApplyPanelColors();
    LoadTree();
    LoadStartText(true);
    PlayStartSound();
}

void TFormSol::PrepareAutorunFolder()
{
    // The folder must exist before the files are created in it. Existing files are left untouched.
    if (!platform::FolderExists(CatalogPath(catalog::kAutorunFolder)))
        platform::CreateFolder(CatalogPath(catalog::kAutorunFolder));
    for (const auto file : {catalog::kListFile, catalog::kSettingsFile}) {
        if (!platform::FileExists(CatalogPath(file)))
            platform::CreateEmptyFile(CatalogPath(file));
    }
}

void TFormSol::WriteAuthoringDefaults()
{
    if (!catalogIni_->SectionHasKeys(catalog::kSectionStart))
        catalogIni_->WriteText(catalog::kSectionStart, catalog::kKeyOpenAtStart, "");
    // Tests the section as a whole: if it holds only a width, no height is added, and
    // EnlargeOrRestore falls back to 100 when reading it.
    if (!catalogIni_->SectionHasKeys(catalog::kSectionForm)) {
        catalogIni_->WriteFlag(catalog::kSectionForm, catalog::kKeyColorWindows, false);
        catalogIni_->WriteNumber(catalog::kSectionForm, catalog::kKeyWidthPlus, 100);
        catalogIni_->WriteNumber(catalog::kSectionForm, catalog::kKeyHeightPlus, 100);
    }
}

void TFormSol::ApplyColorSwitch()
{
    // A missing flag counts as false and keeps the designed pane colour.
    if (!catalogIni_->ReadFlag(catalog::kSectionForm, catalog::kKeyColorWindows, false))
        return;
    for (QWidget* control : {static_cast<QWidget*>(TreeView1Sol), static_cast<QWidget*>(Memo1)}) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        control->setPalette(palette);
    }
}

void TFormSol::ApplyPanelColors()
{
    using namespace catalog;
    const auto color = [this](std::string_view key, std::int32_t fallback) {
        // The cast keeps the bit pattern of a negative setting, so -1 becomes 0xFFFFFFFF.
        return std::uint32_t(catalogIni_->ReadNumber(kSectionForm, key, fallback));
    };
    // The numbers cross over: Panel1 keys colour GradPanel2, the title bar, and Panel2 keys colour
    // GradPanel1. The fallbacks repeat the colours set in CreateControls.
    GradPanel2->SetColorBegin(color(kKeyPanel1ColorBegin, 0));
    GradPanel2->SetColorEnd(color(kKeyPanel1ColorEnd, 0xFFFFFF));
    GradPanel1->SetColorBegin(color(kKeyPanel2ColorBegin, 0xFFFF00));
    GradPanel1->SetColorEnd(color(kKeyPanel2ColorEnd, 0));
}

void TFormSol::LoadTree()
{
    const fs::path list = CatalogPath(catalog::kListFile);
    // Uses the list if it was read ahead, otherwise reads it now. Adopting into the existing model
    // keeps the selection connection made in ConnectHandlers.
    if (auto readAhead = StartupPreload::TakeList(list))
        TreeView1Sol->Model()->Adopt(std::move(*readAhead));
    else
        controls::LoadCatalogTree(TreeView1Sol, list);
}

void TFormSol::LoadStartText(bool fallBackWhenMissing)
{
    const std::string named = catalogIni_->ReadText(catalog::kSectionStart, catalog::kKeyOpenAtStart, "");
    if (!named.empty()) {
        const fs::path file = CatalogPath(named);
        // With a named file that is missing, read-only mode (false) still tries to load it and
        // never reaches the readme, while authoring mode (true) goes on to the readme. An empty
        // name leads to the readme in both.
        if (!fallBackWhenMissing || platform::FileExists(file)) {
            controls::LoadTextFile(Memo1, file);
            return;
        }
    }
    if (platform::FileExists(CatalogPath(catalog::kReadme)))
        controls::LoadTextFile(Memo1, CatalogPath(catalog::kReadme));
}

// Starting the player starts the sound system (under Wine its drivers and
// sound servers too) on a thread that competes with the window's creation,
// so the sound is asked for once the event loop runs: it begins as the
// window appears instead of holding the window back. A window destroyed
// before then plays nothing.
void TFormSol::PlayStartSound()
{
    if (!platform::FileExists(CatalogPath(catalog::kStartSound)))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Needs its own guard, since the one in FormCreate has already returned when the
            // queued call runs.
            controls::Guarded([this] { platform::services().sound->Play(CatalogPath(catalog::kStartSound)); });
        },
        Qt::QueuedConnection);
}
