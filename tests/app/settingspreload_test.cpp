#include "app/settingspreload.h"

#include "app/formsol.h"
#include "catalog/catalogini.h"
#include "catalog/names.h"
#include "catalog/paths.h"
#include "controls/catalogtree.h"
#include "platform/doubles.h"
#include "tempmedium.h"

#include <gtest/gtest.h>

namespace {

class SettingsPreloadTest : public ::testing::Test {
protected:
    // The settings file as the program names it before its window exists.
    std::filesystem::path SettingsPath() const
    {
        return catalog::ResolveCatalogPath(catalog::kSettingsFile, medium.executable().parent_path() / "");
    }

    TempMedium medium;
    platform::testing::TestServices services;
};

// The window's start creates the settings file and writes its defaults while
// the file may or may not have been read ahead as missing.
TEST_F(SettingsPreloadTest, TheWindowTakesTheStoreReadAheadAndSeesItsOwnStart)
{
    SettingsPreload preload(SettingsPath());
    services.attributes.word = 0x20;
    const TFormSol form(medium.executable());

    EXPECT_EQ(medium.read("Autorun/setting.ini"),
              Cp("[При запуске]\r\nОткрывать=\r\n\r\n[Form]\r\nColor_Windows=0\r\nWidth+=100\r\n"
                 "Height+=100\r\n"));
    ASSERT_NE(form.CatalogIni(), nullptr);
    EXPECT_EQ(form.CatalogIni()->ReadNumber("Form", "Width+", 0), 100);
    EXPECT_TRUE(services.dialogs.asked.isEmpty()) << services.dialogs.asked.join(u'\n').toStdString();
}

// Whether the reading ahead ran before the change or after it, the store
// taken reads the file as it is.
TEST_F(SettingsPreloadTest, AChangeMadeWhileReadingAheadIsSeen)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=1\r\n");
    SettingsPreload preload(SettingsPath());
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=22\r\n");

    const auto store = SettingsPreload::TakeOrOpen(SettingsPath());
    EXPECT_EQ(store->ReadNumber("Form", "Width+", 0), 22);
}

TEST_F(SettingsPreloadTest, AnotherPathOrASecondTakingOpensAStoreOfItsOwn)
{
    medium.write("Autorun/setting.ini", "[Form]\r\nWidth+=1\r\n");
    medium.write("other.ini", "[Form]\r\nWidth+=2\r\n");
    SettingsPreload preload(SettingsPath());

    const auto other = SettingsPreload::TakeOrOpen(medium.root() / "other.ini");
    EXPECT_EQ(other->ReadNumber("Form", "Width+", 0), 2);
    const auto first = SettingsPreload::TakeOrOpen(SettingsPath());
    const auto second = SettingsPreload::TakeOrOpen(SettingsPath());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->ReadNumber("Form", "Width+", 0), 1);
    EXPECT_EQ(second->ReadNumber("Form", "Width+", 0), 1);
}

} // namespace
