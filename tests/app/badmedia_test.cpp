// Media that no author would make: the window still opens, shows what it
// can and reports the rest as the standard error box.
#include "app/formsol.h"

#include "catalog/errors.h"
#include "controls/catalogtree.h"
#include "platform/doubles.h"
#include "tempmedium.h"
#include "treetexts.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace {

// The system's text for a new file whose name a folder already has.
QString NameTakenText()
{
#ifdef _WIN32
    const std::string text = catalog::WindowsErrorText(ERROR_FILE_EXISTS);
#else
    const std::string text = catalog::SystemErrorText(EEXIST);
#endif
    return QString::fromStdString(catalog::WithFinalPeriod(text));
}

// One row: `make` fills an empty medium, and the last three fields are what the window must then
// show. `errors` is the complete list of error boxes from start-up and selection together, so an
// unexpected box fails the row too.
struct Case {
    const char* name;
    std::uint32_t attributes;
    std::function<void(const TempMedium&)> make;
    QStringList tree;
    const char* pane; // after the first entry is selected
    QStringList errors;
};

TEST(BadMedia, StartUpAndSelectionDoWhatTheyCan)
{
    const auto list = [](const TempMedium& m, std::string_view bytes) { m.write("Autorun/List.txt", bytes); };
    const auto settings = [](const TempMedium& m, std::string_view bytes) { m.write("Autorun/setting.ini", bytes); };
    // The attribute word 0x20 is the archive bit and 0x1 the read-only bit. The first two rows
    // differ in it and in the readme: the same folder in place of the settings file gives an error
    // and an empty tree in one, a loaded list and no error in the other.
    const Case cases[] = {
        {"settings file is a folder, authoring",
         0x20,
         [&](const TempMedium& m) {
             list(m, "A\r\n");
             fs::create_directories(m.root() / "Autorun/setting.ini");
         },
         {},
         "\n",
         {NameTakenText()}},
        {"settings file is a folder, read-only",
         0x1,
         [&](const TempMedium& m) {
             list(m, "A\r\n");
             m.write("readme.txt", "Readme");
             fs::create_directories(m.root() / "Autorun/setting.ini");
         },
         {QStringLiteral("A")},
         "Readme",
         {}},
        {"list of lone CRs, a zero byte and junk after it",
         0x20,
         [&](const TempMedium& m) {
             // The length 9 is passed because the zero byte would otherwise end the string after
             // five. Each CR ends a line, so the third one makes an empty entry, and the C behind
             // the zero byte adds none.
             list(m, std::string("A\rB\r\r\0C\xff\x01", 9));
             settings(m, "");
         },
         {QStringLiteral("A"), QStringLiteral("B"), QString()},
         "",
         {}},
        {"description of binary junk is shown up to its first zero byte",
         0x20,
         [&](const TempMedium& m) {
             list(m, "A\r\n");
             settings(m, "[A]\r\nDESCRIPTION=junk.bin\r\n");
             // 0xC0 and 0xC1 are А and Б in Windows-1251. The 0x1A stays in the text, the lone CR
             // reads back as \n, and nothing after the zero byte appears.
             m.write("junk.bin", std::string("\xc0\xc1\x1a\rx\0rest", 9));
         },
         {QStringLiteral("A")},
         "АБ\x1a\nx",
         {}},
        {"description named with .. components",
         0x20,
         [&](const TempMedium& m) {
             list(m, "A\r\n");
             // The path enters Soft, leaves it, leaves the medium and comes back in by the
             // medium's own folder name. Where the system walks each component, this needs Soft to
             // exist.
             fs::create_directories(m.root() / "Soft");
             settings(m, "[A]\r\nDESCRIPTION=Soft\\..\\..\\" + m.root().filename().string() + "\\about.txt\r\n");
             m.write("about.txt", "About");
         },
         {QStringLiteral("A")},
         "About",
         {}},
        {"description named by an absolute path",
         0x20,
         [&](const TempMedium& m) {
             list(m, "A\r\n");
             settings(m, "[A]\r\nDESCRIPTION=" + (m.root() / "Soft/about.txt").string() + "\r\n");
             m.write("Soft/about.txt", "Absolute");
         },
         {QStringLiteral("A")},
         "Absolute",
         {}},
        {"settings with a 1 MB line and a list with a 1 MB entry",
         0x20,
         [&](const TempMedium& m) {
             // The tree must hold the entry at its full 1,048,576 letters. The description path is
             // as long, which no file can have, and is expected to behave like a missing file: an
             // empty pane and no error box.
             list(m, std::string(1 << 20, 'L') + "\r\nB\r\n");
             settings(m, "[B]\r\nDESCRIPTION=" + std::string(1 << 20, 'x') + "\r\n");
         },
         {QString(1 << 20, QLatin1Char('L')), QStringLiteral("B")},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempMedium medium;
        platform::testing::TestServices services;
        services.attributes.word = c.attributes;
        // The attribute word and the files must both be in place before the form is built, because
        // the tree is checked right after construction.
        c.make(medium);

        TFormSol form(medium.executable());
        EXPECT_EQ(TopLevelTexts(*form.TreeView1Sol), c.tree);
        const controls::CatalogTreeModel& model = *form.TreeView1Sol->Model();
        // The last entry is selected. In the 1 MB row that is B, whose section has the long
        // DESCRIPTION.
        form.TreeView1Sol->setCurrentIndex(model.EntryAt(model.EntryCount() - 1));

        EXPECT_EQ(form.Memo1->toPlainText(), QString::fromUtf8(c.pane));
        EXPECT_EQ(services.dialogs.errors(), c.errors);
    }
}

} // namespace
