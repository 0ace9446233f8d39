// "Построить INI": an empty program section for every catalog entry that has
// none yet, written as text into the settings document or as keys through
// the settings store, and then the settings document shown.
#include "editor/formedit.h"

#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/names.h"
#include "catalog/paths.h"
#include "catalog/sectiongen.h"
#include "catalog/textrules.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/guard.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace fs = std::filesystem;

namespace {

bool Agrees(const QString& question)
{
    return platform::services().dialogs->Confirm(controls::ApplicationTitle(), question, platform::Buttons::YesNo) !=
           platform::Answer::No;
}

// The wait cursor for as long as the object lives, however its scope ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

const QString kTooLarge = QStringLiteral("Файл настройки с новыми разделами не поместится в редактор (больше 8 МБ). "
                                         "Ничего не записано: сократите список или добавьте разделы частями.");

} // namespace

void AppendLine(QString& text, const QString& line)
{
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
        text += QLatin1Char('\n');
        text += line;
        return;
    }
    text += line;
    text += QLatin1Char('\n');
}

void TFormEdit::SpeedButton8Click()
{
    controls::Guarded([this] {
        if (unsaved_ && !Agrees(QStringLiteral("Изменения в редакторе не сохранины.  Продолжить ?")))
            return;
        if (!Agrees(QStringLiteral("Файл уже существует дописать ? ")))
            return;
        const WaitCursor busy;
        if (NIniPostroitXP->isChecked())
            GenerateSectionsAsText();
        else
            GenerateSectionsAsKeys();
    });
}

// The new sections are appended to the settings text, which is then saved.
// The settings document is made current before the save, so that when the
// save fails the text left in the editor belongs to the settings file and a
// later save cannot write it over the program list. The text grows in place,
// so the run stays linear in the number of new sections.
void TFormEdit::GenerateSectionsAsText()
{
    const DocumentText loaded = ReadSettingsText();
    const std::optional<std::vector<int>> missing = EntriesWithoutSection(loaded.text, Mode::Text);
    if (!missing)
        return RefuseTooLarge();
    QString text = loaded.text;
    text.reserve(text.size() + qsizetype(missing->size()) * 64);
    const controls::CatalogTreeModel& model = *TreeView1->Model();
    for (const int number : *missing) {
        for (const std::string& line : catalog::SectionLines(controls::EntryBytes(model.EntryAt(number))))
            AppendLine(text, QString::fromStdString(catalog::DecodeCp1251(line)));
    }
    ClearEditor();
    Memo1->setPlainText(text);
    textOf_ = Document::Settings;
    settingsInUtf16_ = loaded.utf16;
    MakeSettingsCurrent();
    SaveDocument(Document::Settings);
    Settings().Flush();
    MarkSaved();
}

// The store writes the keys; the editor then shows the file, which is
// measured before anything is written.
// A missing file is the store's to create, and measures as empty.
void TFormEdit::GenerateSectionsAsKeys()
{
    const bool missingFile = !fs::exists(PathOf(Document::Settings));
    const std::optional<std::vector<int>> missing = EntriesWithoutSection(
        missingFile ? QString() : ReadSettingsText().text, Mode::Keys);
    if (!missing)
        return RefuseTooLarge();
    std::vector<std::string> entries;
    entries.reserve(missing->size());
    const controls::CatalogTreeModel& model = *TreeView1->Model();
    for (const int number : *missing)
        entries.push_back(controls::EntryBytes(model.EntryAt(number)));
    ClearEditor();
    catalog::GenerateSectionKeys(entries, Settings());
    Settings().Flush();
    LoadDocument(Document::Settings);
    MakeSettingsCurrent();
}

// The settings text as it is now. A file that cannot be read leaves the
// editor empty, as a load that fails does.
DocumentText TFormEdit::ReadSettingsText()
{
    try {
        return ReadDocumentText(PathOf(Document::Settings), true);
    } catch (...) {
        ClearEditor();
        throw;
    }
}

// The tree's entries that get a section, when the settings text with their
// sections still fits the editor; nothing when it would not. Text mode adds
// exactly the sections' lines. The store may put a line of blanks before an
// append, to start it on a new page of the file, and that line is shorter
// than the append, so in keys mode the sections count twice.
std::optional<std::vector<int>> TFormEdit::EntriesWithoutSection(const QString& settingsText, Mode mode)
{
    const std::size_t shown = std::size_t(settingsText.size() + settingsText.count(QLatin1Char('\n')));
    const std::size_t room = (catalog::kPaneCapacity - std::min(shown, catalog::kPaneCapacity)) /
                             (mode == Mode::Keys ? 2 : 1);
    const controls::CatalogTreeModel& model = *TreeView1->Model();
    return catalog::EntriesWithoutSection(
        model.EntryCount(), [&model](int number) { return controls::EntryBytes(model.EntryAt(number)); }, Settings(),
        room);
}

void TFormEdit::RefuseTooLarge()
{
    platform::services().dialogs->Notice(controls::ApplicationTitle(), kTooLarge);
}

void TFormEdit::MakeSettingsCurrent()
{
    SpeedBut_ini->setChecked(true);
    current_ = Document::Settings;
}

// The catalog window's settings object; when its start-up stopped before
// opening one, an object of our own on the same file.
catalog::CatalogIni& TFormEdit::Settings()
{
    if (catalogIni_)
        return *catalogIni_;
    if (!ownIni_)
        ownIni_ = std::make_unique<catalog::CatalogIni>(
            catalog::ResolveCatalogPath(catalog::kSettingsFile, programFolder_));
    return *ownIni_;
}
