// The editor's two documents, the program list and the settings file: the
// switch between them, saving, "Save As" and the changed mark.
#include "editor/formedit.h"

#include "catalog/catalogini.h"
#include "catalog/catalogini_form.h"
#include "catalog/documenttext.h"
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

const QString kNothingLoaded = QStringLiteral("Файл не загружен, и пустой редактор не будет записан поверх него. "
                                              "Нажмите \"Дерево Кат\" или \"INI\", чтобы загрузить файл снова.");

const QString kTypedTextQuestion = QStringLiteral("Текст в редакторе не загружен из файла. Сохранить его в файл ?");

platform::Answer Ask(const QString& question, platform::Buttons buttons)
{
    return platform::services().dialogs->Confirm(controls::ApplicationTitle(), question, buttons);
}

} // namespace

DocumentText ReadDocumentText(const fs::path& path, bool mayBeUtf16)
{
    std::error_code error;
    if (fs::file_size(path, error) > catalog::kDocumentFileCapacity && !error)
        throw catalog::EInvalidOperation();
    const std::string bytes = catalog::ReadFileBytes(path);
    if (mayBeUtf16 && catalog::ini::FormOf(bytes) == catalog::ini::FileForm::Utf16) {
        const std::optional<std::u16string> text = catalog::Utf16DocumentText(bytes);
        if (!text)
            throw catalog::ENotText(catalog::DisplayPath(path));
        return {QString::fromStdU16String(*text), true};
    }
    if (bytes.find('\0') != std::string::npos)
        throw catalog::ENotText(catalog::DisplayPath(path));
    return {controls::PaneTextFromBytes(catalog::PaneTextFromFile(bytes)), false};
}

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

// By the time this runs the pressed button is already down. An editor whose
// text is no document's loads the pressed button's document, the current
// one too.
void TFormEdit::SwitchTo(Document document)
{
    if (textOf_ == document)
        return;
    if (unsaved_ && !OfferToSave()) {
        ButtonOf(current_)->setChecked(true);
        return;
    }
    ClearEditor();
    LoadDocument(document);
    current_ = document;
}

// False when the author cancels the switch. The unsaved text is offered to
// the document it was loaded from; text that belongs to no document is never
// offered to one, only to a file the author names. A save that fails puts
// the document's button down again before the error goes on: the editor
// still holds that document's unsaved text, and a later "Сохранить" must
// find it where it was.
bool TFormEdit::OfferToSave()
{
    if (!textOf_) {
        const platform::Answer answer = Ask(kTypedTextQuestion, platform::Buttons::YesNoCancel);
        return answer == platform::Answer::No || (answer == platform::Answer::Yes && SaveTypedText());
    }
    const Document document = *textOf_;
    const platform::Answer answer = Ask(QStringLiteral("Сохранить изменения в файле ?   -  ") +
                                            editor::DisplayText(PathOf(document)),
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

// Writes the editor text in the form its document was read in; the catalog
// tree follows a saved list.
void TFormEdit::SaveDocument(Document document)
{
    const fs::path& path = PathOf(document);
    if (document == Document::Settings && settingsInUtf16_)
        catalog::ReplaceFileContent(path, catalog::Utf16DocumentBytes(controls::PaneText(Memo1).toStdU16String()));
    else
        controls::SaveTextFile(Memo1, path);
    if (document == Document::List)
        controls::LoadCatalogTree(TreeView1, listPath_);
}

// Text that belongs to no document is written only to a file the author
// names. False when the author names none.
bool TFormEdit::SaveTypedText()
{
    const auto chosen = platform::services().dialogs->SaveFile(SaveDialog1);
    if (!chosen)
        return false;
    const fs::path target = editor::WithDefaultExtension(editor::PathFromDialog(*chosen), "txt");
    controls::SaveTextFile(Memo1, target);
    TakeAsDocument(target);
    MarkSaved();
    return true;
}

// The file the author named may be one of the two documents: the editor then
// holds that document's text, and a list rebuilds the tree.
void TFormEdit::TakeAsDocument(const fs::path& path)
{
    std::error_code error;
    for (const Document document : {Document::List, Document::Settings}) {
        if (!fs::equivalent(path, PathOf(document), error))
            continue;
        textOf_ = document;
        current_ = document;
        ButtonOf(document)->setChecked(true);
        if (document == Document::Settings)
            settingsInUtf16_ = false;
        else
            controls::LoadCatalogTree(TreeView1, listPath_);
        return;
    }
}

// Writes the editor text to the document it was loaded from, after asking;
// that is the document whose button is down. Text that belongs to no
// document goes to a file the author names; an editor emptied by a failed
// load is never written.
void TFormEdit::SpeedButton12Click()
{
    controls::Guarded([this] {
        if (!textOf_) {
            if (unsaved_)
                SaveTypedText();
            else
                platform::services().dialogs->Notice(controls::ApplicationTitle(), kNothingLoaded);
            return;
        }
        const Document document = *textOf_;
        if (!ConfirmOverwrite(PathOf(document)))
            return;
        if (document == Document::Settings && catalogIni_)
            catalogIni_->Flush();
        SaveDocument(document);
        MarkSaved();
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
}

// Emptying the editor discards what it held, so nothing is left unsaved,
// and the editor holds no document until a load succeeds.
void TFormEdit::ClearEditor()
{
    Memo1->clear();
    unsaved_ = false;
    textOf_.reset();
}

void TFormEdit::LoadDocument(Document document)
{
    const DocumentText loaded = ReadDocumentText(PathOf(document), document == Document::Settings);
    ShowDocument(document, loaded.text, loaded.utf16);
}

void TFormEdit::ShowDocument(Document document, const QString& text, bool utf16)
{
    if (text != controls::PaneText(Memo1))
        Memo1->setPlainText(text);
    textOf_ = document;
    if (document == Document::Settings)
        settingsInUtf16_ = utf16;
    MarkSaved();
}

void TFormEdit::MarkSaved()
{
    unsaved_ = false;
    Label1->hide();
}
