/*
 * Starts the main window in temporary folders and checks what the start leaves behind: files on
 * disk, tree entries, panel colours, the text pane, error dialogs and the sound played. A test
 * lays out the files, sets the attribute word the window will be told, builds TFormSol from an
 * executable path, and then reads the widgets and the service doubles. The order matters, because
 * the constructor does the whole start except the sound, which is only posted and needs the event
 * queue delivered. The attribute word selects read-only or authoring mode, and many of the
 * expectations are about where those two differ.
 */
#include "app/formsol.h"

#include "catalog/catalogini.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "controls/gradpanel.h"
#include "platform/doubles.h"
#include "tempmedium.h"
#include "treetexts.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::testing::TestServices;

// The mode test compares the whole word, so this value means read-only only when no other bit is
// set.
constexpr std::uint32_t kReadOnly = 0x1;

class StartupTest : public ::testing::Test {
protected:
    // The window as its start leaves it once the event loop has run, which
    // asks for the start sound.
    std::unique_ptr<TFormSol> Start(std::optional<std::uint32_t> attributes)
    {
        // Set before the window exists, because the constructor asks for the attributes. An empty
        // optional plays a query that failed.
        services.attributes.word = attributes;
        auto form = std::make_unique<TFormSol>(medium.executable());
        // Without this the sound list would stay empty, and tests that expect silence would prove
        // nothing.
        QCoreApplication::sendPostedEvents();
        return form;
    }

    // Both members outlive a window held in a test body, so its destruction still finds the folder
    // and the doubles in place.
    TempMedium medium;
    TestServices services;
};

TEST_F(StartupTest, AuthoringInAnEmptyFolderCreatesTheCatalogFilesAndDefaults)
{
    auto form = Start(0x20);

    EXPECT_TRUE(medium.exists("Autorun"));
    EXPECT_EQ(medium.read("Autorun/List.txt"), "");
    // The start section comes first with an empty value, then [Form] with its three defaults. The
    // comparison is of exact bytes, so CR LF and the blank line between the sections count too.
    EXPECT_EQ(medium.read("Autorun/setting.ini"),
              Cp("[При запуске]\r\nОткрывать=\r\n\r\n[Form]\r\nColor_Windows=0\r\nWidth+=100\r\n"
                 "Height+=100\r\n"));
    ASSERT_NE(form->CatalogIni(), nullptr);
    EXPECT_EQ(form->TreeView1Sol->Model()->EntryCount(), 0);
    EXPECT_TRUE(form->PopupAutoPopup());
    EXPECT_EQ(services.attributes.asked.front(), medium.executable());
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_TRUE(services.dialogs.asked.isEmpty()) << services.dialogs.asked.join(u'\n').toStdString();
}

TEST_F(StartupTest, AttributeWordDecidesTheMode)
{
    // Looking at the lowest bit alone would fail here: 0x21 and 0x2001 both have it set, yet both
    // must give authoring mode. Only 0x1 by itself is read-only.
    struct Case {
        const char* name;
        std::uint32_t word;
        bool readOnly;
    };
    const Case cases[] = {
        {"read-only alone", 0x1, true}, {"read-only and archive", 0x21, false},    {"archive", 0x20, false},
        {"normal", 0x80, false},        {"read-only, not indexed", 0x2001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since an authoring start creates Autorun and would spoil the
        // check for a later read-only one.
        TempMedium folder;
        services.attributes.word = c.word;
        TFormSol form(folder.executable());
        EXPECT_EQ(form.PopupAutoPopup(), !c.readOnly);
        EXPECT_EQ(folder.exists("Autorun"), !c.readOnly);
        // Read-only mode has a settings object even though this folder has no settings file and
        // none is created.
        EXPECT_NE(form.CatalogIni(), nullptr);
    }
}

TEST_F(StartupTest, FailedSearchStopsStartUpSilently)
{
    // The list and sound are really there, so the empty tree and the silence show that the start
    // stopped before using them.
    medium.write("Autorun/List.txt", "A\r\n");
    medium.write("Autorun/Start.wav", "RIFF");
    auto form = Start(std::nullopt);

    EXPECT_EQ(form->CatalogIni(), nullptr);
    EXPECT_TRUE(form->PopupAutoPopup());
    EXPECT_EQ(form->TreeView1Sol->Model()->EntryCount(), 0);
    EXPECT_FALSE(medium.exists("Autorun/setting.ini"));
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_TRUE(services.dialogs.asked.isEmpty());
}

TEST_F(StartupTest, ReadOnlyModeReadsEverythingAndWritesNothing)
{
    // The two hexadecimal spellings, 0x and $, are both accepted. The panel numbers cross over:
    // Panel2 keys colour GradPanel1 and Panel1 keys colour GradPanel2. An end without a key
    // becomes 0.
    const std::string settings = Cp("[Form]\r\nPanel2_ColorBegin=0xFF0000\r\nPanel1_ColorEnd=$FFFFFFFF\r\n"
                                    "[При запуске]\r\nОткрывать=Docs\\Старт.txt\r\n");
    medium.write("Autorun/setting.ini", settings);
    medium.write("Autorun/List.txt", Cp("Графика\r\n Просмотр\r\nNero\r\n"));
    medium.write("Docs/Старт.txt", Cp("Добро пожаловать\r\n"));
    medium.write("Autorun/Start.wav", "RIFF");
    auto form = Start(kReadOnly);

    EXPECT_FALSE(form->PopupAutoPopup());
    EXPECT_EQ(medium.read("Autorun/setting.ini"), settings);
    EXPECT_EQ(form->GradPanel1->ColorBegin(), 0xFF0000u);
    EXPECT_EQ(form->GradPanel1->ColorEnd(), 0u);
    EXPECT_EQ(form->GradPanel2->ColorBegin(), 0u);
    EXPECT_EQ(form->GradPanel2->ColorEnd(), 0xFFFFFFFFu);
    EXPECT_EQ(TopLevelTexts(*form->TreeView1Sol), (QStringList{QStringLiteral("Графика"), QStringLiteral("Nero")}));
    // Entries are numbered in file order across levels: 0 is the first line, 1 its child, 2 Nero.
    // The leading space gives the level and is not part of the entry's bytes.
    EXPECT_EQ(controls::EntryBytes(form->TreeView1Sol->Model()->EntryAt(1)), Cp("Просмотр"));
    EXPECT_FALSE(form->TreeView1Sol->currentIndex().isValid());
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Добро пожаловать\n"));
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0], std::filesystem::path("Autorun/Start.wav"));
}

TEST_F(StartupTest, MissingStartTextIsAnErrorWhenReadOnlyAndFallsBackWhenAuthoring)
{
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "authoring");
        TempMedium folder;
        // The assertions below read these inner doubles, so each mode starts with no dialogs or
        // sounds recorded by the other.
        TestServices doubles;
        folder.write("Autorun/setting.ini", Cp("[При запуске]\r\nОткрывать=missing.txt\r\n"));
        folder.write("Autorun/List.txt", "A\r\n");
        folder.write("readme.txt", "Readme\r\n");
        folder.write("Autorun/Start.wav", "RIFF");
        doubles.attributes.word = readOnly ? kReadOnly : 0x20;
        TFormSol form(folder.executable());
        QCoreApplication::sendPostedEvents();

        if (readOnly) {
            ASSERT_EQ(doubles.dialogs.errors().size(), 1);
            EXPECT_TRUE(doubles.dialogs.errors()[0].startsWith(QStringLiteral("Cannot open file \"")))
                << doubles.dialogs.errors()[0].toStdString();
            // A lone line break is the pane with no file loaded. The readme is present but not
            // used, and the error also ends the start before the sound.
            EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("\n"));
            EXPECT_TRUE(doubles.sound.played.empty());
        } else {
            EXPECT_TRUE(doubles.dialogs.errors().isEmpty());
            EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Readme\n"));
            EXPECT_EQ(doubles.sound.played.size(), 1u);
        }
    }
}

TEST_F(StartupTest, ReadOnlyWithoutListShowsColoursThenTheError)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nPanel1_ColorBegin=255\r\n");
    medium.write("readme.txt", "Readme\r\n");
    medium.write("Autorun/Start.wav", "RIFF");
    auto form = Start(kReadOnly);

    // The colour is already applied although the list then fails, which fixes the order: settings
    // first, list second.
    EXPECT_EQ(form->GradPanel2->ColorBegin(), 255u);
    ASSERT_EQ(services.dialogs.errors().size(), 1);
    EXPECT_TRUE(services.dialogs.errors()[0].contains(QStringLiteral("List.txt")));
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_FALSE(medium.exists("Autorun/List.txt"));
}

TEST_F(StartupTest, AuthoringKeepsSectionsThatHoldKeys)
{
    // One section has a key and the other only its header. [Form] must gain no defaults beside its
    // key, while the bare start section gets its missing key.
    const std::string settings = Cp("[Form]\r\nPanel1_ColorBegin=255\r\n[При запуске]\r\n");
    medium.write("Autorun/setting.ini", settings);
    auto form = Start(0x20);

    catalog::CatalogIni& ini = *form->CatalogIni();
    EXPECT_EQ(ini.SectionKeys("Form"), (std::vector<std::string>{"Panel1_ColorBegin"}));
    EXPECT_EQ(ini.SectionKeys(Cp("При запуске")), (std::vector<std::string>{Cp("Открывать")}));
    // An empty result instead of "default" shows that the key exists with an empty value.
    EXPECT_EQ(ini.ReadText(Cp("При запуске"), Cp("Открывать"), "default"), "");
}

TEST_F(StartupTest, LevelJumpKeepsEarlierEntriesAndStopsStartUp)
{
    // B is indented by two under an entry of level 0, where 1 is the deepest allowed. A stays, C
    // is never reached, and neither the readme nor the sound follows.
    medium.write("Autorun/List.txt", "A\r\n  B\r\nC\r\n");
    medium.write("readme.txt", "Readme\r\n");
    medium.write("Autorun/Start.wav", "RIFF");
    auto form = Start(0x20);

    EXPECT_EQ(TopLevelTexts(*form->TreeView1Sol), QStringList{QStringLiteral("A")});
    EXPECT_EQ(services.dialogs.errors(), QStringList{QStringLiteral("Invalid level (2) for item \"B\"")});
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(services.sound.played.empty());
}

TEST_F(StartupTest, FailedFileCreationEndsStartUpWithoutSettings)
{
    // A folder with the settings file's name makes creating that file fail, while Autorun itself
    // exists.
    std::filesystem::create_directories(medium.root() / "Autorun/setting.ini");
    auto form = Start(0x20);

    EXPECT_EQ(form->CatalogIni(), nullptr);
    EXPECT_EQ(services.dialogs.errors().size(), 1);
    // The colour the panel has before any settings are applied; a settings file without the key
    // would have given 0.
    EXPECT_EQ(form->GradPanel1->ColorBegin(), 0xFFFF00u);
}

TEST_F(StartupTest, ColorSwitchGivesTreeAndPaneTheWindowColour)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nColor_Windows=2\r\n");
    auto form = Start(0x20);

    // Taken from the running application, so the test holds under any desktop theme.
    const QColor window = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(form->TreeView1Sol->palette().color(QPalette::Base), window);
    EXPECT_EQ(form->Memo1->palette().color(QPalette::Base), window);
}

TEST_F(StartupTest, SettingsComeFromTheProgramFolderAndListFromTheCurrentFolder)
{
    TempMedium program; // now the current folder is `program`'s; go back to `medium`
    program.write("Autorun/setting.ini", "[Form]\r\nPanel2_ColorEnd=42\r\n");
    program.write("Autorun/List.txt", "From the program folder\r\n");
    QDir::setCurrent(PathText(medium.root()));
    medium.write("Autorun/List.txt", "From the current folder\r\n");
    // A decoy: if settings were looked up in the current folder, the colour would be 7 instead of
    // 42.
    medium.write("Autorun/setting.ini", "[Form]\r\nPanel2_ColorEnd=7\r\n");
    services.attributes.word = kReadOnly;
    TFormSol form(program.executable());

    EXPECT_EQ(form.GradPanel1->ColorEnd(), 42u);
    EXPECT_EQ(TopLevelTexts(*form.TreeView1Sol), QStringList{QStringLiteral("From the current folder")});
}

TEST_F(StartupTest, WindowsStyleNamesFindFilesOfAnotherLetterCase)
{
    // The window asks for Autorun/List.txt and the like, so on a case-sensitive file system a
    // plain open would miss these files.
    medium.write("autorun/list.txt", "Entry\r\n");
    medium.write("autorun/start.wav", "RIFF");
    medium.write("README.TXT", "Readme\r\n");
    auto form = Start(kReadOnly);

    EXPECT_EQ(TopLevelTexts(*form->TreeView1Sol), QStringList{QStringLiteral("Entry")});
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Readme\n"));
    EXPECT_EQ(services.sound.played.size(), 1u);
}

// The sound system's start would hold back the window's creation, so the
// sound waits for the event loop; a window gone by then plays nothing.
TEST_F(StartupTest, StartSoundWaitsForTheEventLoop)
{
    medium.write("Autorun/Start.wav", "RIFF");
    services.attributes.word = 0x20;
    auto form = std::make_unique<TFormSol>(medium.executable());
    EXPECT_TRUE(services.sound.played.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(services.sound.played, std::vector<std::filesystem::path>{"Autorun/Start.wav"});

    // This window is destroyed before its posted request is delivered, so the count stays at the
    // one sound of the first window.
    form = std::make_unique<TFormSol>(medium.executable());
    form.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(services.sound.played.size(), 1u);
}

TEST_F(StartupTest, FolderNamedLikeTheStartSoundIsNotPlayed)
{
    // The name exists but is a folder, so a check for mere existence would ask for the sound.
    std::filesystem::create_directories(medium.root() / "Autorun/Start.wav");
    auto form = Start(0x20);
    EXPECT_TRUE(services.sound.played.empty());
}

} // namespace
