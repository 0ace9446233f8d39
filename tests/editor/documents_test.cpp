/*
 * Tests the editor's handling of its two documents, the catalog list and the settings file:
 * loading, switching, saving, copying, and what happens when a file cannot be read or written. A
 * test typically writes the files, opens the editor, queues answers for the dialogs, presses a
 * button and then compares the questions asked, the editor's text, the bytes on disk, the tree and
 * the unsaved marks. Answers have to be queued before the press, since the dialogs need them while
 * it runs. Tests with tables open a new editor for each row.
 */
#include "editorfixture.h"

#include "tests/support/utf16file.h"

#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Document = TFormEdit::Document;
using platform::Answer;

// The editor's form of the two files the fixture writes: lines end in a line feed alone, while a
// saved file gets CR LF.
const QString kListText = QStringLiteral("A\nB\n");
const QString kSettingsText = QStringLiteral("[A]\nINSTALL=a.exe\n");
// The list with line feeds alone, so that a rewrite shows in the file.
constexpr const char* kLfList = "A\nB\n";

// The question a switch asks before it discards unsaved changes.
QString SaveQuestion(const QString& path)
{
    return QStringLiteral("confirm: Сохранить изменения в файле ?   -  ") + path;
}

QString OverwriteQuestion(const QString& path)
{
    return QStringLiteral("confirm: Перезаписать файл ") + path + QStringLiteral(" ?");
}

// The names of a folder's entries in lower case, sorted: two files whose
// names differ only in case show as one name twice, on any system.
std::vector<std::string> NamesIgnoringCase(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(PathText(entry.path().filename()).toLower().toStdString());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Covers each button from each document, with Yes, No and Cancel where unsaved text is about to
// give way to the other document. Pressing the button of the document already shown asks nothing
// and keeps the text. Yes writes the old document first, No drops the changes, and Cancel leaves
// document, button and text as they were.
TEST_F(EditorTest, SwitchingDocumentsByEventUnsavedAndAnswer)
{
    enum class Press { Ini, Tree };
    struct Case {
        const char* name;
        Document from;
        Press press;
        bool unsaved;
        // Empty where no question may come up.
        std::optional<Answer> answer;
        Document current;
        QString editor;
        bool unsavedAfter;
        const char* listOnDisk;
        const char* settingsOnDisk;
        QStringList tree;
    };
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList zab{QStringLiteral("ZA"), QStringLiteral("B")};
    // In "list changed, INI, Yes" a Z typed before A makes the file start with "ZA", and the tree
    // is rebuilt from it, while the editor moves on to the settings. With No or Cancel file and
    // tree keep A and B.
    const Case cases[] = {
        {"list, INI",
         Document::List,
         Press::Ini,
         false,
         {},
         Document::Settings,
         kSettingsText,
         false,
         kList,
         kSettings,
         ab},
        {"list changed, INI, Yes", Document::List, Press::Ini, true, Answer::Yes, Document::Settings, kSettingsText,
         false, "ZA\r\nB\r\n", kSettings, zab},
        {"list changed, INI, No", Document::List, Press::Ini, true, Answer::No, Document::Settings, kSettingsText,
         false, kList, kSettings, ab},
        {"list changed, INI, Cancel", Document::List, Press::Ini, true, Answer::Cancel, Document::List,
         QStringLiteral("ZA\nB\n"), true, kList, kSettings, ab},
        {"list changed, Дерево Кат",
         Document::List,
         Press::Tree,
         true,
         {},
         Document::List,
         QStringLiteral("ZA\nB\n"),
         true,
         kList,
         kSettings,
         ab},
        {"settings, Дерево Кат",
         Document::Settings,
         Press::Tree,
         false,
         {},
         Document::List,
         kListText,
         false,
         kList,
         kSettings,
         ab},
        {"settings changed, Дерево Кат, Yes", Document::Settings, Press::Tree, true, Answer::Yes, Document::List,
         kListText, false, kList, "Z[A]\r\nINSTALL=a.exe\r\n", ab},
        {"settings changed, Дерево Кат, No", Document::Settings, Press::Tree, true, Answer::No, Document::List,
         kListText, false, kList, kSettings, ab},
        {"settings changed, Дерево Кат, Cancel", Document::Settings, Press::Tree, true, Answer::Cancel,
         Document::Settings, QStringLiteral("Z[A]\nINSTALL=a.exe\n"), true, kList, kSettings, ab},
        {"settings changed, INI",
         Document::Settings,
         Press::Ini,
         true,
         {},
         Document::Settings,
         QStringLiteral("Z[A]\nINSTALL=a.exe\n"),
         true,
         kList,
         kSettings,
         ab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, because the Yes rows change the files.
        WriteCatalog();
        Open();
        if (c.from == Document::Settings)
            Click(form->SpeedBut_ini);
        if (c.unsaved)
            TypeAtLine(0, QStringLiteral("Z"));
        if (c.answer)
            services.dialogs.answers.push_back(*c.answer);
        // Forgets what was asked while opening, so that Asked() holds what the press below causes.
        services.dialogs.asked.clear();

        Click(c.press == Press::Ini ? form->SpeedBut_ini : form->SpeedBut_Tree);

        const char* fromPath = c.from == Document::List ? kListAsNamed : "Autorun/setting.ini";
        EXPECT_EQ(Asked(), c.answer ? QStringList{SaveQuestion(Path(fromPath))} : QStringList());
        EXPECT_EQ(form->CurrentDocument(), c.current);
        EXPECT_EQ(form->SpeedBut_ini->isChecked(), c.current == Document::Settings);
        EXPECT_EQ(form->SpeedBut_Tree->isChecked(), c.current == Document::List);
        EXPECT_EQ(EditorText(), c.editor);
        EXPECT_EQ(form->UnsavedChanges(), c.unsavedAfter);
        EXPECT_EQ(form->Label1->isVisible(), c.unsavedAfter);
        EXPECT_EQ(medium.read("Autorun/List.txt"), c.listOnDisk);
        EXPECT_EQ(medium.read("Autorun/setting.ini"), c.settingsOnDisk);
        EXPECT_EQ(TopLevelTexts(), c.tree);
        form.reset();
    }
}

TEST_F(EditorTest, SavingTheSettingsLeavesTheTreeAsBuilt)
{
    WriteCatalog();
    Open();
    Click(form->SpeedBut_ini);
    // Changed behind the editor's back after the tree was built. The switch then loads C into the
    // editor, while the tree still shows A and B: saving the settings rebuilds nothing, and
    // neither does loading the list.
    medium.write("Autorun/List.txt", "C\r\n");
    TypeAtLine(0, QStringLiteral("Z"));
    services.dialogs.answers = {Answer::Yes};

    Click(form->SpeedBut_Tree);
    EXPECT_EQ(TopLevelTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(EditorText(), QStringLiteral("C\n"));
}

TEST_F(EditorTest, SaveAsksAndWritesTheDocumentOfTheButtonThatIsDown)
{
    struct Case {
        const char* name;
        Document document;
        std::function<void()> trigger;
        Answer answer;
        bool unsaved;
        const char* listOnDisk;
        const char* settingsOnDisk;
    };
    // Each action looks up the form when it runs, not when it is made, because each row opens a
    // new form.
    const auto button12 = [this] { Click(form->SpeedButton12); };
    const auto button14 = [this] { Click(form->SpeedButton14); };
    const auto mark = [this] { Click(form->Label1); };
    const auto ctrlS = [this] { Press(Qt::Key_S, Qt::ControlModifier); };
    // The list starts with bare line feeds and is written with CR LF, so even the unchanged row
    // shows a rewrite: "A\nB\n" turns into kList. Where the answer is No, or the settings are
    // saved, the list keeps its line feeds.
    const Case cases[] = {
        {"list, Сохранить, Yes", Document::List, button12, Answer::Yes, true, "ZA\r\nB\r\n", kSettings},
        {"list, strip Сохранить, Yes", Document::List, button14, Answer::Yes, true, "ZA\r\nB\r\n", kSettings},
        {"list, changed mark, Yes", Document::List, mark, Answer::Yes, true, "ZA\r\nB\r\n", kSettings},
        {"list, Ctrl+S, No", Document::List, ctrlS, Answer::No, true, kLfList, kSettings},
        {"list unchanged, Yes rewrites it", Document::List, button12, Answer::Yes, false, kList, kSettings},
        {"settings, Сохранить, Yes", Document::Settings, button12, Answer::Yes, true, kLfList,
         "Z[A]\r\nINSTALL=a.exe\r\n"},
        {"settings, Сохранить, No", Document::Settings, button12, Answer::No, true, kLfList, kSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("Autorun/List.txt", kLfList);
        medium.write("Autorun/setting.ini", kSettings);
        Open();
        if (c.document == Document::Settings)
            Click(form->SpeedBut_ini);
        if (c.unsaved)
            TypeAtLine(0, QStringLiteral("Z"));
        services.dialogs.answers = {c.answer};
        services.dialogs.asked.clear();

        c.trigger();

        const char* path = c.document == Document::List ? kListAsNamed : "Autorun/setting.ini";
        EXPECT_EQ(Asked(), QStringList{OverwriteQuestion(Path(path))});
        EXPECT_EQ(medium.read("Autorun/List.txt"), c.listOnDisk);
        EXPECT_EQ(medium.read("Autorun/setting.ini"), c.settingsOnDisk);
        // Yes alone ends the unsaved state; after No the text is still waiting to be saved.
        const bool saved = c.answer == Answer::Yes;
        EXPECT_EQ(form->UnsavedChanges(), c.unsaved && !saved);
        EXPECT_EQ(form->Label1->isVisible(), c.unsaved && !saved);
        // Saving the list rebuilds the tree, so a typed Z shows there as ZA.
        if (saved && c.document == Document::List) {
            EXPECT_EQ(TopLevelTexts(),
                      (QStringList{c.unsaved ? QStringLiteral("ZA") : QStringLiteral("A"), QStringLiteral("B")}));
        }
        form.reset();
    }
}

TEST_F(EditorTest, ListWithALevelJumpIsWrittenThenReported)
{
    WriteCatalog();
    Open();
    // Two spaces put B at level 2 directly below A, with no item of level 1 between them.
    TypeAtLine(1, QStringLiteral("  "));
    services.dialogs.answers = {Answer::Yes};

    Click(form->SpeedButton12);
    // The bytes are written before the tree is built from them, so the file has the jump even
    // though the tree stops after A.
    EXPECT_EQ(medium.read("Autorun/List.txt"), "A\r\n  B\r\n");
    EXPECT_EQ(services.dialogs.errors(), QStringList{QStringLiteral("Invalid level (2) for item \"B\"")});
    EXPECT_EQ(TopLevelTexts(), QStringList{QStringLiteral("A")});
    // A tree that failed to build leaves the text counted as unsaved, though the file already
    // holds it.
    EXPECT_TRUE(form->UnsavedChanges());
    EXPECT_TRUE(form->Label1->isVisible());
}

// A folder where a document file should be: it can be neither read nor
// replaced, whoever runs the tests.
void MakeFolderOf(const TempMedium& medium, const char* relative)
{
    // Takes away a file or an empty folder and does nothing when neither is there; the folders
    // above are then made as needed.
    std::filesystem::remove(medium.root() / relative);
    std::filesystem::create_directories(medium.root() / relative);
}

TEST_F(EditorTest, FailedWritesKeepTheTextAndTheUnsavedState)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* errorStart;
    };
    const Case cases[] = {
        {"Сохранить", [this] { Click(form->SpeedButton12); }, "Cannot create file \""},
        {"INI answered Yes", [this] { Click(form->SpeedBut_ini); }, "Cannot create file \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCatalog();
        Open();
        TypeAtLine(0, QStringLiteral("Z"));
        MakeFolderOf(medium, "Autorun/List.txt");
        // One Yes serves both rows: it answers the overwrite question in the first and the save
        // question in the second.
        services.dialogs.answers = {Answer::Yes};
        services.dialogs.asked.clear();

        c.act();
        ASSERT_EQ(services.dialogs.errors().size(), 1);
        EXPECT_TRUE(services.dialogs.errors()[0].startsWith(QString::fromUtf8(c.errorStart)))
            << services.dialogs.errors()[0].toStdString();
        EXPECT_EQ(EditorText(), QStringLiteral("ZA\nB\n"));
        EXPECT_TRUE(form->UnsavedChanges());
        EXPECT_TRUE(form->Label1->isVisible());
        EXPECT_EQ(form->CurrentDocument(), Document::List);
        // The INI press had to be undone: the list's button is down again and the list stays
        // current.
        EXPECT_TRUE(form->SpeedBut_Tree->isChecked());
        EXPECT_EQ(TopLevelTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        form.reset();
        // The folder goes once the editor is closed, so that the next row can write a file of that
        // name.
        std::filesystem::remove(medium.root() / "Autorun/List.txt");
    }
}

TEST_F(EditorTest, FailedLoadLeavesTheEditorEmptyUntilTheButtonIsPressedAgain)
{
    WriteCatalog();
    Open();
    TypeAtLine(0, QStringLiteral("Z"));
    MakeFolderOf(medium, "Autorun/setting.ini");
    // No gives up the Z, so the list is left as it was and the switch goes on to the load that
    // fails.
    services.dialogs.answers = {Answer::No};

    Click(form->SpeedBut_ini);
    ASSERT_EQ(services.dialogs.errors().size(), 1);
    EXPECT_TRUE(
        services.dialogs.errors()[0].startsWith(QStringLiteral("Cannot open file \"") + Path("Autorun/setting.ini")));
    EXPECT_EQ(EditorText(), QString());
    // The mark and the unsaved state part here: the mark shows, but an empty editor has nothing to
    // save.
    EXPECT_TRUE(form->Label1->isVisible());
    EXPECT_FALSE(form->UnsavedChanges());
    // The INI button is down while the current document is still the list; the second press below
    // must load the settings all the same.
    EXPECT_TRUE(form->SpeedBut_ini->isChecked());
    EXPECT_EQ(form->CurrentDocument(), Document::List);
    EXPECT_EQ(medium.read("Autorun/List.txt"), kList);

    std::filesystem::remove(medium.root() / "Autorun/setting.ini");
    medium.write("Autorun/setting.ini", kSettings);
    Click(form->SpeedBut_ini);
    EXPECT_EQ(EditorText(), kSettingsText);
    EXPECT_EQ(form->CurrentDocument(), Document::Settings);
    EXPECT_FALSE(form->Label1->isVisible());
}

TEST_F(EditorTest, UnrepresentableCharacterIsRefusedAndNothingIsWritten)
{
    WriteCatalog();
    Open();
    PasteAtLine(1, QStringLiteral("✓"));
    const QString refusal = QStringLiteral(
        "Символ «✓» (U+2713) в строке 2 нельзя записать в кодировке Windows-1251.");

    services.dialogs.answers = {Answer::Yes};
    Click(form->SpeedButton12);
    EXPECT_EQ(services.dialogs.errors(), QStringList{refusal});
    // The refusal has to come before the file is opened for writing, or the list would be cut
    // short.
    EXPECT_EQ(medium.read("Autorun/List.txt"), kList);
    EXPECT_EQ(EditorText(), QStringLiteral("A\n✓B\n"));
    EXPECT_TRUE(form->UnsavedChanges());
    EXPECT_TRUE(form->Label1->isVisible());

    // Refused on a switch, the list stays the document whose button is down,
    // so saving after the fix writes the list and not the settings file.
    services.dialogs.asked.clear();
    services.dialogs.answers = {Answer::Yes};
    Click(form->SpeedBut_ini);
    EXPECT_EQ(services.dialogs.errors(), QStringList{refusal});
    EXPECT_TRUE(form->SpeedBut_Tree->isChecked());
    EXPECT_EQ(form->CurrentDocument(), Document::List);

    // Typing nothing just puts the cursor at the start of the line, so that Delete removes the ✓.
    TypeAtLine(1, QString());
    QTest::keyClick(form->Memo1, Qt::Key_Delete);
    services.dialogs.answers = {Answer::Yes};
    services.dialogs.asked.clear();
    Click(form->SpeedButton12);
    EXPECT_EQ(Asked(), QStringList{OverwriteQuestion(Path(kListAsNamed))});
    EXPECT_EQ(medium.read("Autorun/List.txt"), "A\r\nB\r\n");
    EXPECT_EQ(medium.read("Autorun/setting.ini"), kSettings);
    EXPECT_FALSE(form->UnsavedChanges());
}

// The copy is made from the list file on disk, not from the editor: the typed Z does not appear in
// it, and it is the list that is copied even while the settings are shown. Copying stops before
// the byte 1A, so "A\r\nB\x1A tail\r\n" arrives as "A\r\nB". When the target is the list itself,
// by either path, the file stays whole, tail included.
TEST_F(EditorTest, SaveAsCopiesTheListFileUpToCtrlZ)
{
    struct Case {
        const char* name;
        bool settingsCurrent;
        std::optional<const char*> target; // nothing: the dialog is cancelled
        const char* written;               // file expected at the target
        const char* writtenBytes;
    };
    // The space after 1A also ends the hex escape; a hex digit there would be read as part of it.
    const char* list = "A\r\nB\x1A tail\r\n";
    const Case cases[] = {
        {"copy", false, "Copy/copy.txt", "Copy/copy.txt", "A\r\nB"},
        {"copy while the settings are current", true, "Copy/copy.txt", "Copy/copy.txt", "A\r\nB"},
        {"name without extension", false, "Copy/copy", "Copy/copy.txt", "A\r\nB"},
        {"over an existing file", false, "Copy/old.txt", "Copy/old.txt", "A\r\nB"},
        {"the list itself", false, "Autorun/List.txt", "Autorun/List.txt", list},
        {"the list by another way", false, "Copy/../Autorun/List.txt", "Autorun/List.txt", list},
        {"cancelled", false, std::nullopt, "Copy/old.txt", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("Autorun/List.txt", list);
        medium.write("Autorun/setting.ini", kSettings);
        // Also makes the folder Copy, through which the row with "Copy/.." reaches the list.
        medium.write("Copy/old.txt", "old");
        Open();
        if (c.settingsCurrent)
            Click(form->SpeedBut_ini);
        TypeAtLine(0, QStringLiteral("Z"));
        services.dialogs.asked.clear();
        if (c.target)
            services.dialogs.files = {Path(*c.target)};

        Click(form->SpeedButton13);
        EXPECT_EQ(Asked(), QStringList{QStringLiteral("save: ")});
        EXPECT_EQ(medium.read(c.written), c.writtenBytes);
        EXPECT_EQ(medium.read("Autorun/List.txt"), list);
        // The mark goes out in each row, even the cancelled one, while the text still counts as
        // unsaved: none of it has been written.
        EXPECT_FALSE(form->Label1->isVisible());
        EXPECT_TRUE(form->UnsavedChanges());
        form.reset();
        std::filesystem::remove_all(medium.root() / "Copy");
    }
}

TEST_F(EditorTest, SaveAsFailures)
{
    WriteCatalog();
    Open();
    TypeAtLine(0, QStringLiteral("Z"));

    MakeFolderOf(medium, "Copy/copy.txt");
    services.dialogs.files = {Path("Copy/copy.txt")};
    Click(form->SpeedButton13);
    ASSERT_EQ(services.dialogs.errors().size(), 1);
    EXPECT_TRUE(services.dialogs.errors()[0].startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_TRUE(std::filesystem::is_directory(medium.root() / "Copy/copy.txt"));
    EXPECT_TRUE(form->Label1->isVisible());

    services.dialogs.asked.clear();
    std::filesystem::remove(medium.root() / "Autorun/List.txt");
    Click(form->SpeedButton13);
    // The one entry is the error: the list is opened before the save dialog is shown, so without a
    // list no name is asked for.
    ASSERT_EQ(services.dialogs.asked.size(), 1);
    EXPECT_TRUE(services.dialogs.errors()[0].startsWith(QStringLiteral("Cannot open file \"")));
}

TEST_F(EditorTest, CancelledSaveAsStillAsksOnClose)
{
    WriteCatalog();
    Open();
    TypeAtLine(0, QStringLiteral("Z"));
    // No file name is queued, so the dialog is cancelled. That hides the mark, yet closing goes by
    // the unsaved state and still asks.
    Click(form->SpeedButton13);
    services.dialogs.asked.clear();
    services.dialogs.answers = {Answer::No};

    // The question is whether to leave all the same, so No keeps the window open and close()
    // returns false.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("confirm: Изменения в редакторе не сохранины. Всё равно выход?")});
}

const QString kNothingLoaded = QStringLiteral(
    "notice: Файл не загружен, и пустой редактор не будет записан поверх него. "
    "Нажмите \"Дерево Кат\" или \"INI\", чтобы загрузить файл снова.");

// Whatever left the editor empty without a document in it, saving refuses
// and writes nothing; either document button loads its document again.
TEST_F(EditorTest, EditorEmptiedByAFailedLoadIsNeverWrittenOverAFile)
{
    const auto settingsBecomeAFolder = [this] { MakeFolderOf(medium, "Autorun/setting.ini"); };
    enum class Retry { Tree, Ini };
    struct Case {
        const char* name;
        // Null where the list is missing, so that opening asks for another file and takes
        // Other/picked.txt.
        const char* list;
        std::function<void()> fault; // after the editor opened
        Retry retry;
        QString loaded; // the editor after the retry
        Document current;
    };
    // The rows empty the editor in four ways: a switch whose load fails, a list whose tree cannot
    // be built, a failed rebuild of the settings, and a list picked in place of a missing one. In
    // the second row the button still loads "A\n  B\n" as text, since its levels matter to the
    // tree alone.
    const Case cases[] = {
        {"INI while the settings cannot be read", kList,
         [&] {
             settingsBecomeAFolder();
             Click(form->SpeedBut_ini);
         },
         Retry::Tree, kListText, Document::List},
        {"opened on a list with an invalid level", "A\r\n  B\r\n", [] {}, Retry::Tree, QStringLiteral("A\n  B\n"),
         Document::List},
        {"keys-mode Построить INI that fails", kList,
         [&] {
             settingsBecomeAFolder();
             form->NIniPostroitXP->setChecked(false);
             services.dialogs.answers = {Answer::Yes, Answer::Yes};
             Click(form->SpeedButton8);
         },
         Retry::Ini, kSettingsText, Document::Settings},
        {"list missing, another picked", nullptr, [] {}, Retry::Tree, QStringLiteral("P\n"), Document::List},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(medium.root() / "Autorun/List.txt");
        medium.write("Autorun/setting.ini", kSettings);
        if (c.list)
            medium.write("Autorun/List.txt", c.list);
        medium.write("Other/picked.txt", "P\r\n");
        services.dialogs.files = {Path("Other/picked.txt")};
        Open();
        c.fault();
        // The starting point the rows share; without it the save below would prove nothing.
        ASSERT_EQ(EditorText(), QString());
        const std::string listBefore = medium.read(c.list ? "Autorun/List.txt" : "Other/picked.txt");

        // Two answers of Yes lie ready, so that a question wrongly asked would be granted and the
        // write would show in the file.
        services.dialogs.answers = {Answer::Yes, Answer::Yes};
        services.dialogs.asked.clear();
        form->Memo1->setFocus();
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Asked(), QStringList{kNothingLoaded});
        EXPECT_EQ(medium.read(c.list ? "Autorun/List.txt" : "Other/picked.txt"), listBefore);

        fs::remove(medium.root() / "Autorun/setting.ini");
        medium.write("Autorun/setting.ini", kSettings);
        Click(c.retry == Retry::Tree ? form->SpeedBut_Tree : form->SpeedBut_ini);
        EXPECT_EQ(EditorText(), c.loaded);
        EXPECT_EQ(form->CurrentDocument(), c.current);
        EXPECT_FALSE(form->Label1->isVisible());
        form.reset();
        // Answers not used up in this row would otherwise reply to questions in the next one.
        services.dialogs.answers.clear();
    }
}

const QString kTypedTextQuestion = QStringLiteral(
    "confirm: Текст в редакторе не загружен из файла. Сохранить его в файл ?");
const QString kSaveDialog = QStringLiteral("save: ");

// Text typed into an editor that holds no document belongs to no file: no
// document button and no "Сохранить" makes a document's file its target;
// it is written only to a file the author names.
TEST_F(EditorTest, TypedTextAfterAFailedLoadGoesOnlyToAFileTheAuthorNames)
{
    const auto ini = [this] { Click(form->SpeedBut_ini); };
    const auto tree = [this] { Click(form->SpeedBut_Tree); };
    const auto ctrlS = [this] { Press(Qt::Key_S, Qt::ControlModifier); };
    const QString typed = QStringLiteral("DESCRIPTION=x");
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Answer> answers;
        std::optional<const char*> named; // the file named in the save dialog
        QStringList asked;
        QString editor;
        const char* written; // where the typed line lands
    };
    // Yes leads on to the save dialog, and leaving that without a name has the same result as
    // Cancel: the typed text stays and nothing is loaded. No drops the text and loads the
    // document. Ctrl+S goes straight to the save dialog and keeps the text in the editor.
    const Case cases[] = {
        {"INI again, Yes, no name given",
         ini,
         {Answer::Yes},
         std::nullopt,
         {kTypedTextQuestion, kSaveDialog},
         typed,
         nullptr},
        {"INI again, Cancel", ini, {Answer::Cancel}, std::nullopt, {kTypedTextQuestion}, typed, nullptr},
        {"Дерево Кат, No", tree, {Answer::No}, std::nullopt, {kTypedTextQuestion}, kListText, nullptr},
        {"Дерево Кат, Yes, a new file named",
         tree,
         {Answer::Yes},
         "Other/typed.txt",
         {kTypedTextQuestion, kSaveDialog},
         kListText,
         "Other/typed.txt"},
        {"Ctrl+S, no name given", ctrlS, {}, std::nullopt, {kSaveDialog}, typed, nullptr},
        {"Ctrl+S, a new file named", ctrlS, {}, "Other/typed.txt", {kSaveDialog}, typed, "Other/typed.txt"},
    };
    // About 9 MiB, too much for the editor. Unlike a folder in the file's place, this failure
    // leaves a file whose bytes can be compared afterwards.
    const std::string tooLarge = "[A]\r\n" + std::string(9 * 1024 * 1024, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(medium.root() / "Other");
        medium.write("Autorun/List.txt", kList);
        medium.write("Autorun/setting.ini", tooLarge);
        Open();
        Click(form->SpeedBut_ini);
        ASSERT_EQ(services.dialogs.errors(), QStringList{QStringLiteral("Text exceeds memo capacity.")});
        TypeAtLine(0, typed);
        services.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        services.dialogs.files.clear();
        if (c.named) {
            medium.write("Other/keep", "");
            services.dialogs.files.push_back(Path(*c.named));
        } else {
            // An entry without a name stands for a save dialog that was cancelled.
            services.dialogs.files.push_back(std::nullopt);
        }
        services.dialogs.asked.clear();

        c.act();
        const QStringList asked = Asked().filter(QRegularExpression(QStringLiteral("^(confirm|save)")));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(EditorText(), c.editor);
        EXPECT_EQ(medium.read("Autorun/List.txt"), kList);
        EXPECT_EQ(medium.read("Autorun/setting.ini"), tooLarge);
        if (c.written) {
            EXPECT_EQ(medium.read(c.written), "DESCRIPTION=x");
        }
        form.reset();
    }
}

// Named after the list, the typed text is the list: written, the tree built
// from it, the list document current.
TEST_F(EditorTest, TypedTextSavedUnderTheListsNameBecomesTheList)
{
    // B's jump to level 2 makes the load fail, which leaves the editor empty and holding no
    // document.
    medium.write("Autorun/List.txt", "A\r\n  B\r\n");
    medium.write("Autorun/setting.ini", kSettings);
    Open();
    ASSERT_EQ(EditorText(), QString());

    TypeAtLine(0, QStringLiteral("C"));
    services.dialogs.files = {Path(kListAsNamed)};
    services.dialogs.asked.clear();
    Click(form->SpeedButton12);
    // No overwrite question follows the choice of name, though the list already exists.
    EXPECT_EQ(Asked(), QStringList{kSaveDialog});
    EXPECT_EQ(medium.read("Autorun/List.txt"), "C");
    EXPECT_EQ(TopLevelTexts(), QStringList{QStringLiteral("C")});
    EXPECT_EQ(form->CurrentDocument(), Document::List);
    EXPECT_FALSE(form->UnsavedChanges());

    // From here on the list is an ordinary document: saving asks to overwrite it and shows no save
    // dialog.
    TypeAtLine(0, QStringLiteral("D"));
    services.dialogs.answers = {Answer::Yes};
    services.dialogs.asked.clear();
    Click(form->SpeedButton12);
    EXPECT_EQ(Asked(), QStringList{OverwriteQuestion(Path(kListAsNamed))});
    EXPECT_EQ(medium.read("Autorun/List.txt"), "DC");
}

// A settings file saved as "Unicode" is shown as its text and written back
// as UTF-16 with its mark: unchanged, byte for byte.
TEST_F(EditorTest, Utf16SettingsKeepTheirFormThroughTheEditor)
{
    // The ✓ has no place in Windows-1251, so the text comes back whole only if it never passes
    // through that encoding.
    const std::u16string text = u"; Настройки ✓\r\n[Каталог]\r\nINSTALL=Установка.exe\r\n";
    const auto save = [this] {
        services.dialogs.answers = {Answer::Yes};
        Click(form->SpeedButton12);
    };
    const auto switchAway = [this] {
        services.dialogs.answers = {Answer::Yes};
        Click(form->SpeedBut_Tree);
    };
    struct Case {
        const char* name;
        bool edit;
        std::function<void()> write;
        std::u16string after;
    };
    // The mark is not in the editor's text, so a Z typed at the start lands behind it: the file
    // expected is the mark, then Z, then the old text.
    const Case cases[] = {
        {"Сохранить unchanged", false, save, text},
        {"Сохранить after an edit", true, save, u"Z" + text},
        {"Дерево Кат after an edit, Yes", true, switchAway, u"Z" + text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("Autorun/List.txt", kList);
        medium.write("Autorun/setting.ini", Utf16File(text));
        Open();
        Click(form->SpeedBut_ini);
        ASSERT_EQ(EditorText(), QStringLiteral("; Настройки ✓\n[Каталог]\nINSTALL=Установка.exe\n"));
        EXPECT_FALSE(form->Label1->isVisible());
        if (c.edit)
            TypeAtLine(0, QStringLiteral("Z"));
        c.write();
        EXPECT_EQ(services.dialogs.errors(), QStringList());
        EXPECT_EQ(medium.read("Autorun/setting.ini"), Utf16File(c.after));
        EXPECT_EQ(medium.read("Autorun/List.txt"), kList);
        form.reset();
    }
}

// A document whose text would not give its bytes back is not shown, so it
// can never be written from what was shown.
TEST_F(EditorTest, DocumentThatIsNoTextIsNotShownAndNeverWritten)
{
    // The last two rows give their lengths, 8 and 16, because a string made from the literal alone
    // would end at its first NUL.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16 mark, odd number of bytes", Utf16File(u"[A]\r\nk=1\r\n") + "x"},
        {"UTF-16 mark, a surrogate alone", Utf16File(u"[A]\r\nk=\xD800\r\n")},
        {"UTF-16 in big-endian order", std::string("\xFE\xFF\0[\0A\0]", 8)},
        {"Windows-1251 with a NUL", std::string("[A]\r\nk=1\0\r\n[B]\r\n", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("Autorun/List.txt", kList);
        medium.write("Autorun/setting.ini", c.bytes);
        Open();
        Click(form->SpeedBut_ini);
        EXPECT_EQ(
            services.dialogs.errors(),
            QStringList{QStringLiteral("Файл \"") + Path("Autorun/setting.ini") +
                        QStringLiteral("\" не удаётся показать как текст без потерь (нулевой байт или неверный "
                                       "UTF-16); редактор не открывает его, чтобы не записать испорченный текст.")});
        EXPECT_EQ(EditorText(), QString());
        // Yes to saving and to building the INI alike, so that nothing but the editor's own
        // refusal keeps the bytes as they are.
        services.dialogs.answers = {Answer::Yes, Answer::Yes};
        Click(form->SpeedButton12);
        form->NIniPostroitXP->setChecked(true);
        Click(form->SpeedButton8);
        EXPECT_EQ(medium.read("Autorun/setting.ini"), c.bytes);
        form.reset();
        services.dialogs.asked.clear();
    }
}

// The list's name is looked up without regard to case whenever it is used,
// not only when the editor opens.
TEST_F(EditorTest, ListMadeLaterUnderAnotherCaseIsTheOneLoadedAndSaved)
{
    // The folder has settings but no list, so ListPath falls back to the name in lower case.
    medium.write("Autorun/setting.ini", kSettings);
    Open();
    ASSERT_EQ(form->ListPath(), medium.root() / "Autorun/list.txt");
    medium.write("Autorun/List.txt", kList);

    Click(form->SpeedBut_ReopenTree);
    EXPECT_EQ(TopLevelTexts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    Click(form->SpeedBut_Tree);
    EXPECT_EQ(EditorText(), kListText);

    TypeAtLine(0, QStringLiteral("Z"));
    services.dialogs.answers = {Answer::Yes};
    services.dialogs.asked.clear();
    Click(form->SpeedButton12);
    EXPECT_EQ(Asked(), QStringList{OverwriteQuestion(Path(kListAsNamed))});
    EXPECT_EQ(medium.read("Autorun/List.txt"), "ZA\r\nB\r\n");
    // Where case counts in file names, saving under list.txt would make a second file, and the
    // name would appear twice.
    EXPECT_EQ(NamesIgnoringCase(medium.root() / "Autorun"), (std::vector<std::string>{"list.txt", "setting.ini"}))
        << "one list, not a second beside it";
}

} // namespace
