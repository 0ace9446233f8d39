// "Построить INI": an empty program section for every catalog entry that has
// none yet, written as text into the settings document or as keys through
// the settings store, and then the settings document shown.
#include "editor/formedit.h"

#include "catalog/catalogini.h"
#include "catalog/cp1251.h"
#include "catalog/names.h"
#include "catalog/paths.h"
#include "catalog/sectiongen.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/guard.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

bool Agrees(const QString& question)
{
    return platform::services().dialogs->Confirm(controls::ApplicationTitle(), question,
                                                 platform::Buttons::YesNo) != platform::Answer::No;
}

// The wait cursor for as long as the object lives, however its scope ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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
    ClearEditor();
    controls::LoadTextFile(Memo1, settingsPath_);
    const QString loaded = controls::PaneText(Memo1);
    QString text = loaded;
    for (const std::string& entry : CatalogEntries()) {
        if (!catalog::NamesASection(entry) || Settings().SectionHasKeys(entry))
            continue;
        const QString name = QString::fromStdString(catalog::DecodeCp1251(entry));
        for (const QString& line : {QString(), QLatin1Char('[') + name + QLatin1Char(']'),
                                    QStringLiteral("Обзор="), QStringLiteral("INSTALL="),
                                    QStringLiteral("DESCRIPTION=")})
            AppendLine(text, line);
    }
    if (text.size() != loaded.size())
        Memo1->setPlainText(text);
    MakeSettingsCurrent();
    controls::SaveTextFile(Memo1, settingsPath_);
    Settings().Flush();
    MarkSaved();
}

void TFormEdit::GenerateSectionsAsKeys()
{
    ClearEditor();
    catalog::GenerateSectionKeys(CatalogEntries(), Settings());
    Settings().Flush();
    controls::LoadTextFile(Memo1, settingsPath_);
    MakeSettingsCurrent();
    MarkSaved();
}

void TFormEdit::MakeSettingsCurrent()
{
    SpeedBut_ini->setChecked(true);
    current_ = Document::Settings;
}

// The tree's entries in depth-first order, as the list file's bytes.
std::vector<std::string> TFormEdit::CatalogEntries() const
{
    const controls::CatalogTreeModel& model = *TreeView1->Model();
    std::vector<std::string> entries;
    entries.reserve(std::size_t(model.EntryCount()));
    for (int number = 0; number < model.EntryCount(); ++number)
        entries.push_back(controls::EntryBytes(model.EntryAt(number)));
    return entries;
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
