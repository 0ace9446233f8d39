#include "app/startuppreload.h"

#include "app/formsol.h"
#include "catalog/catalogini.h"
#include "catalog/filestamp.h"
#include "controls/catalogtree.h"
#include "controls/catalogviews.h"
#include "platform/doubles.h"
#include "tempmedium.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

class StartupPreloadTest : public ::testing::Test {
protected:
    std::unique_ptr<StartupPreload> Preload() const { return std::make_unique<StartupPreload>(medium.executable()); }
    // A list quiet for long enough that its stamp alone shows any later
    // change, as the list of a medium is when the program starts.
    void WriteQuietList(std::string_view bytes) const
    {
        medium.write("Autorun/List.txt", bytes);
        const fs::path list = medium.root() / "Autorun" / "List.txt";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        while (!catalog::IsSettled(catalog::StampOf(list), list) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    TempMedium medium;
    platform::testing::TestServices services;
};

// The window's start creates the settings file and writes its defaults while
// the file may or may not have been read ahead as missing.
TEST_F(StartupPreloadTest, TheWindowTakesTheStoreReadAheadAndSeesItsOwnStart)
{
    const auto preload = Preload();
    services.attributes.word = 0x20;
    const TFormSol form(medium.executable());

    EXPECT_EQ(medium.read("Autorun/setting.ini"),
              Cp("[При запуске]\r\nОткрывать=\r\n\r\n[Form]\r\nColor_Windows=0\r\nWidth+=100\r\n"
                 "Height+=100\r\n"));
    ASSERT_NE(form.CatalogIni(), nullptr);
    EXPECT_EQ(form.CatalogIni()->ReadNumber("Form", "Width+", 0), 100);
    EXPECT_TRUE(services.dialogs.asked.isEmpty()) << services.dialogs.asked.join(u'\n').toStdString();
}

// Whether the reading ahead ran before the change or after it, what is
// taken reads the files as they are.
TEST_F(StartupPreloadTest, AChangeMadeWhileReadingAheadIsSeen)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=1\r\n");
#ifndef _WIN32 // a Windows file's stamp never shows it unchanged, so the window reads the list
    WriteQuietList("A\r\nB\r\n");
#endif
    const auto preload = Preload();
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=22\r\n");
    medium.write("Autorun/List.txt", "C\r\n");

    EXPECT_EQ(StartupPreload::TakeOrOpenSettings(preload->SettingsPath())->ReadNumber("Form", "Width+", 0), 22);
    EXPECT_FALSE(StartupPreload::TakeList(preload->ListPath()));
}

// A window that takes the list read ahead shows what one reading the list
// itself shows: the entries up to a bad line, and that line's error.
TEST_F(StartupPreloadTest, TheWindowShowsAListReadAheadAsItWouldReadIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "A Windows file's stamp never shows it unchanged, so the list is read by the window";
#endif
    const std::string lists[] = {Cp("Графика\r\n Просмотр\r\nNero\r\n"), Cp("Графика\r\n  Слишком глубоко\r\n")};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        WriteQuietList(list);
        {
            const auto ahead = Preload();
            ASSERT_TRUE(StartupPreload::TakeList(ahead->ListPath()));
        }
        services.attributes.word = 0x20;
        services.dialogs = {};
        const TFormSol alone(medium.executable());
        const QStringList aloneErrors = services.dialogs.errors();

        services.dialogs = {};
        const auto preload = Preload();
        const TFormSol form(medium.executable());

        ASSERT_EQ(form.TreeView1Sol->Model()->EntryCount(), alone.TreeView1Sol->Model()->EntryCount());
        for (int entry = 0; entry < form.TreeView1Sol->Model()->EntryCount(); ++entry)
            EXPECT_EQ(controls::EntryBytes(form.TreeView1Sol->Model()->EntryAt(entry)),
                      controls::EntryBytes(alone.TreeView1Sol->Model()->EntryAt(entry)));
        EXPECT_EQ(services.dialogs.errors(), aloneErrors);
        // The window took it: a list not taken would still be there.
        EXPECT_FALSE(StartupPreload::TakeList(preload->ListPath()));
    }
}

TEST_F(StartupPreloadTest, AnotherPathOrASecondTakingOpensAStoreOfItsOwn)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=1\r\n");
    medium.write("other.ini", "[Form]\r\nWidth+=2\r\n");
    const auto preload = Preload();

    EXPECT_EQ(StartupPreload::TakeOrOpenSettings(medium.root() / "other.ini")->ReadNumber("Form", "Width+", 0), 2);
    const auto first = StartupPreload::TakeOrOpenSettings(preload->SettingsPath());
    const auto second = StartupPreload::TakeOrOpenSettings(preload->SettingsPath());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->ReadNumber("Form", "Width+", 0), 1);
    EXPECT_EQ(second->ReadNumber("Form", "Width+", 0), 1);
}

} // namespace
