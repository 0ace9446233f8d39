// The editor's two documents, the program list and the settings file: the
// switch between them, saving, "Save As" and the changed mark.
#include "editor/formedit.h"

#include "catalog/catalogini.h"
#include "catalog/fileio.h"
#include "controls/catalogviews.h"
#include "controls/guard.h"
#include "editor/dialogpaths.h"
#include "editor/listcopy.h"
#include "editor/samename.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace fs = std::filesystem;

namespace {

const QString kNothingLoaded =
    QStringLiteral("Файл не загружен, и пустой редактор не будет записан поверх него. "
                   "Нажмите \"Дерево Кат\" или \"INI\", чтобы загрузить файл снова.");

platform::Answer Ask(const QString& question, platform::Buttons buttons)
{
    return platform::services().dialogs->Confirm(controls::ApplicationTitle(), question, buttons);
}

} // namespace

// The file's name is looked up again at every use: a list made since
// under another letter case ("List.txt" for "list.txt") is the same file,
// and writing the name as held would put a second file beside it.
const fs::path& TFormEdit::PathOf(Document document)
{
    fs::path& path = document == Document::List ? listPath_ : settingsPath_;
    path = editor::ExistingSpelling(path);
    return path;
}

QToolButton* TFormEdit::ButtonOf(Document document) const
{
    return document == Document::List ? SpeedBut_Tree : SpeedBut_ini;
}

void TFormEdit::SpeedBut_TreeClick()
{
    controls::Guarded([this] { SwitchTo(Document::List); });
}

void TFormEdit::SpeedBut_iniClick()
{
    controls::Guarded([this] { SwitchTo(Document::Settings); });
}

// By the time this runs the pressed button is already down. An editor that
// holds nothing loads the pressed button's document, the current one too.
void TFormEdit::SwitchTo(Document document)
{
    if (current_ == document && holdsText_)
        return;
    if (unsaved_ && !OfferToSave(current_)) {
        ButtonOf(current_)->setChecked(true);
        return;
    }
    ClearEditor();
    LoadDocument(PathOf(document));
    current_ = document;
}

// False when the author cancels the switch. A save that fails puts the
// current document's button down again before the error goes on: the editor
// still holds that document's unsaved text, and a later "Сохранить", which
// goes by the button that is down, must not write it over the other file.
bool TFormEdit::OfferToSave(Document document)
{
    const platform::Answer answer =
        Ask(QStringLiteral("Сохранить изменения в файле ?   -  ") + editor::DisplayText(PathOf(document)),
            platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Cancel)
        return false;
    if (answer == platform::Answer::Yes) {
        try {
            SaveDocument(document);
        } catch (...) {
            ButtonOf(document)->setChecked(true);
            throw;
        }
    }
    return true;
}

// Writes the editor text; the catalog tree follows a saved list.
void TFormEdit::SaveDocument(Document document)
{
    controls::SaveTextFile(Memo1, PathOf(document));
    if (document == Document::List)
        controls::LoadCatalogTree(TreeView1, listPath_);
}

// Goes by the button that is down, which is the current document except
// after a switch whose load failed. An editor emptied by a failed load is
// never written: the file it would empty is not the author's choice.
void TFormEdit::SpeedButton12Click()
{
    controls::Guarded([this] {
        if (!holdsText_) {
            platform::services().dialogs->Notice(controls::ApplicationTitle(), kNothingLoaded);
            return;
        }
        if (SpeedBut_Tree->isChecked() && ConfirmOverwrite(PathOf(Document::List))) {
            SaveDocument(Document::List);
            MarkSaved();
        }
        if (SpeedBut_ini->isChecked() && ConfirmOverwrite(PathOf(Document::Settings))) {
            if (catalogIni_)
                catalogIni_->Flush();
            SaveDocument(Document::Settings);
            MarkSaved();
        }
    });
}

bool TFormEdit::ConfirmOverwrite(const fs::path& path)
{
    const QString question = QStringLiteral("Перезаписать файл ") + editor::DisplayText(path) + QStringLiteral(" ?");
    return Ask(question, platform::Buttons::YesNo) == platform::Answer::Yes;
}

// Copies the list file as it is on disk, whatever the editor holds. The list
// is read whole before the dialog, so the copy never reads what it writes.
void TFormEdit::SpeedButton13Click()
{
    controls::Guarded([this] {
        const std::string list = catalog::ReadFileBytes(PathOf(Document::List));
        if (const auto chosen = platform::services().dialogs->SaveFile(SaveDialog1)) {
            const fs::path target = editor::WithDefaultExtension(editor::PathFromDialog(*chosen), "txt");
            editor::WriteListCopy(list, listPath_, target);
        }
        Label1->hide();
    });
}

// Every change shows the mark and counts as the author's; the program's own
// loads and clears undo that when they finish.
void TFormEdit::Memo1Change()
{
    Label1->show();
    unsaved_ = true;
    holdsText_ = true;
}

// Emptying the editor discards what it held, so nothing is left unsaved,
// and nothing is held until a load succeeds or the author types.
void TFormEdit::ClearEditor()
{
    Memo1->clear();
    unsaved_ = false;
    holdsText_ = false;
}

void TFormEdit::LoadDocument(const fs::path& path)
{
    controls::LoadTextFile(Memo1, path);
    MarkSaved();
}

void TFormEdit::MarkSaved()
{
    unsaved_ = false;
    holdsText_ = true;
    Label1->hide();
}
