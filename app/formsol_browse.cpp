// Browsing the catalog: descriptions, launching, the INSTALL hover, keys,
// the font size wheel and the popup menu.
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "colours/form5.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/colorref.h"
#include "controls/gradpanel.h"
#include "controls/guard.h"
#include "editor/formedit.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace fs = std::filesystem;

const QStringList TFormSol::kHelpLines = {
    QString(),
    QString(),
    QStringLiteral("         Чтобы вызвать редактор - "),
    QStringLiteral("   -снять с программы атрибут только чтение "),
    QString(),
    QStringLiteral("        В каталоге Autorun\\"),
    QStringLiteral("   List.txt-список программ"),
    QStringLiteral("   Setting.txt-пути к ним"),
    QStringLiteral("   Start.wav-звук при старте, может и не быть."),
    QStringLiteral("   INSTALL.wav-звук к кнопке, может и не быть."),
    QString(),
    QStringLiteral("   В корневой директории readme - будет загружен в это окно если, не указано описание."),
    QString(),
    QStringLiteral("   Ctrl + колесико мышки - изменить размер шрифта."),
    QStringLiteral("   F - изменить шрифт."),
};

namespace {

void SetCaptionColor(QToolButton* button, const QColor& color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}

} // namespace

std::string TFormSol::SelectedEntry() const
{
    return controls::EntryBytes(TreeView1Sol->SelectedEntry());
}

void TFormSol::TreeView1SolChange()
{
    if (!TreeView1Sol->SelectedEntry().isValid() || !catalogIni_)
        return;
    controls::Guarded([this] { ShowDescription(SelectedEntry()); });
}

void TFormSol::ShowDescription(const std::string& entry)
{
    std::string name = catalogIni_->ReadText(entry, catalog::kKeyDescription, catalog::kReadme);
    if (name.empty())
        name = catalog::kReadme;
    const fs::path file = CatalogPath(name);
    if (platform::FileExists(file))
        controls::LoadTextFile(Memo1, file);
    else
        Memo1->clear();
}

void TFormSol::InstallBt1Click(QToolButton* Sender)
{
    if (!TreeView1Sol->SelectedEntry().isValid() || !catalogIni_)
        return;
    controls::Guarded([this, Sender] {
        const std::string entry = SelectedEntry();
        if (Sender == InstallBt1) {
            const std::string installer = catalogIni_->ReadText(entry, catalog::kKeyInstall, "");
            if (!installer.empty())
                OpenTarget(installer);
        } else {
            const std::string folder = catalogIni_->ReadText(entry, catalog::kKeyBrowse, "");
            if (folder.empty())
                platform::services().shell->Open(programFolder_);
            else
                OpenTarget(folder);
        }
    });
}

void TFormSol::OpenTarget(const std::string& cp1251Target)
{
    platform::services().shell->Open(CatalogPath(cp1251Target));
}

void TFormSol::SpeedButton3Click()
{
    controls::Guarded([this] { platform::services().shell->Open(mediumRoot_); });
}

void TFormSol::InstallBt1MouseMove()
{
    if (InstallHighlighted)
        return;
    controls::Guarded([this] {
        const fs::path sound = CatalogPath(catalog::kInstallSound);
        if (!platform::FileExists(sound))
            return;
        platform::services().sound->Play(sound);
        SetCaptionColor(InstallBt1, controls::ColorToQColor(controls::clLime));
        InstallHighlighted = true;
    });
}

void TFormSol::FormKeyDown(int key)
{
    controls::Guarded([this, key] {
        if (key == Qt::Key_F1) {
            Memo1->setPlainText(kHelpLines.join(QLatin1Char('\n')));
        } else if (key == Qt::Key_F) {
            if (const auto font = platform::services().dialogs->ChooseFont(Memo1->font()))
                Memo1->setFont(*font);
        }
    });
}

void TFormSol::FormMouseWheelDown(Qt::KeyboardModifiers shift)
{
    QFont font = Memo1->font();
    if (shift.testFlag(Qt::ControlModifier) && font.pointSize() < 20) {
        font.setPointSize(font.pointSize() + 2);
        Memo1->setFont(font);
    }
}

void TFormSol::FormMouseWheelUp(Qt::KeyboardModifiers shift)
{
    QFont font = Memo1->font();
    if (shift.testFlag(Qt::ControlModifier) && font.pointSize() > 8) {
        font.setPointSize(font.pointSize() - 2);
        Memo1->setFont(font);
    }
}

// Every 120 units of rotation make one step; a step toward the user is a
// wheel-down. Only Ctrl steps do anything, and they are not passed on: the
// text pane would zoom its own font as well, and a wheel event passed on to
// the parents would be counted again.
bool TFormSol::WheelStep(const QWheelEvent* wheel)
{
    if (!wheel->modifiers().testFlag(Qt::ControlModifier)) {
        wheelRemainder_ = 0;
        return false;
    }
    wheelRemainder_ += wheel->angleDelta().y();
    for (; wheelRemainder_ <= -120; wheelRemainder_ += 120)
        FormMouseWheelDown(wheel->modifiers());
    for (; wheelRemainder_ >= 120; wheelRemainder_ -= 120)
        FormMouseWheelUp(wheel->modifiers());
    return true;
}

void TFormSol::ShowPopupMenu(const QPoint& globalPos)
{
    if (popupAutoPopup_)
        PopupMenu1->popup(globalPos);
}

// The editor takes the catalog window's place until it closes, which ends
// the program. It exists only while it is open.
void TFormSol::PopupEdCDClick()
{
    controls::Guarded([this] {
        auto* editor = new TFormEdit(programFolder_, catalogIni_.get(), this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        hide();
        editor->show();
    });
}

// The colours window works on the settings this window opened; without them
// (start-up stopped early) there is nothing to show or store, so it does not
// open. Each opening is a new window, released once it has closed.
void TFormSol::NFormSettingClick()
{
    if (!catalogIni_)
        return;
    controls::Guarded([this] {
        const auto Form5 = std::make_unique<TForm5>(
            TForm5::CatalogWindow{this, GradPanel1, GradPanel2, catalogIni_.get()});
        Form5->ShowModal();
    });
}
