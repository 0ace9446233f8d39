// Names as users have them, through every operation that takes or makes a
// name: what is typed lands on disk as typed, what is picked is the
// catalog's bytes of the name on disk, and the catalog window, the editor
// and the check agree on the file a catalog path names.
#include "browserfixture.h"

#include "catalog/paths.h"
#include "check/mediumindex.h"
#include "editor/dialogpaths.h"

#include <QLineEdit>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Name {
    const char* label;
    fs::path onDisk; // as the system names it
    QString shown;
    bool typed; // whether an author can type it
};

std::vector<Name> Names()
{
    std::vector<Name> names = {
        {"ASCII", Utf8Path("Install.exe"), QStringLiteral("Install.exe"), true},
        {"Cyrillic", Utf8Path("Установка.exe"), QStringLiteral("Установка.exe"), true},
        {"letters only the code page has", Utf8Path("№5 «Ёлка» — ї.txt"), QStringLiteral("№5 «Ёлка» — ї.txt"), true},
    };
#ifndef _WIN32
    // A medium copied from Windows byte for byte.
    names.push_back({"Windows-1251 bytes", fs::path(Cp("Диск.txt")), QStringLiteral("Диск.txt"), false});
#endif
    return names;
}

// Whether the folder holds a file named exactly so, byte for byte.
bool HoldsExactly(const fs::path& folder, const fs::path& name)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().native() == name.native())
            return true;
    return false;
}

class NamesTest : public BrowserTest {
protected:
    fs::path WinAmp() const { return medium.root() / "Soft" / "WinAmp"; }

    // The picked path as the editor's text holds it, in the catalog's bytes.
    std::string PickedBytes() const { return Cp(form->Edit1->text().toStdString()); }
};

TEST_F(NamesTest, ListedPickedAndResolvedAlikeByTheCatalogTheEditorAndTheCheck)
{
    for (const Name& name : Names()) {
        SCOPED_TRACE(name.label);
        std::ofstream(WinAmp() / name.onDisk) << "x";
        PickFolder("Soft/WinAmp");
        ASSERT_TRUE(FileTexts().contains(name.shown));
        PickFile(name.shown);
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("Soft\\WinAmp\\") + name.shown);

        const std::string picked = PickedBytes();
        EXPECT_EQ(catalog::ResolveCatalogPath(picked, medium.root()), WinAmp() / name.onDisk);
        check::MediumIndex index(medium.root());
        const check::Resolution checked = index.Resolve(picked, check::MediumIndex::NativePath::Make);
        EXPECT_EQ(checked.outcome, check::Resolution::Outcome::Found);
        EXPECT_FALSE(checked.caseDiffers);
        EXPECT_EQ(fs::path(checked.native), WinAmp() / name.onDisk);
        fs::remove(WinAmp() / name.onDisk);
    }
}

TEST_F(NamesTest, TypedNamesLandOnDiskAsTyped)
{
    for (const Name& name : Names()) {
        if (!name.typed)
            continue;
        SCOPED_TRACE(name.label);
        const QString typedPath = Native("Soft/WinAmp/") + name.shown;

        // F2
        medium.write("Soft/WinAmp/notes.txt", "notes");
        PickFolder("Soft/WinAmp");
        PickFile(QStringLiteral("notes.txt"));
        form->FileListBox1->setFocus();
        services.dialogs.inputs.push_back(name.shown);
        Press(Qt::Key_F2);
        EXPECT_TRUE(HoldsExactly(WinAmp(), name.onDisk)) << "rename";
        EXPECT_EQ(form->FileListBox1->currentIndex().data().toString(), name.shown);
        services.shell.opened.clear();
        form->Openf->trigger();
        EXPECT_EQ(services.shell.opened, std::vector<fs::path>{WinAmp() / name.onDisk});
        fs::remove(WinAmp() / name.onDisk);

        // "Save As"
        services.dialogs.files.push_back(typedPath);
        Click(form->SpeedButton13);
        EXPECT_TRUE(HoldsExactly(WinAmp(), name.onDisk)) << "Save As";
        EXPECT_EQ(medium.read("Autorun/List.txt"), kList);
        fs::remove(WinAmp() / name.onDisk);

        // "Создать .."
        services.shell.opened.clear();
        services.dialogs.files.push_back(typedPath);
        Click(form->SpeedBut_CreateFile);
        EXPECT_TRUE(HoldsExactly(WinAmp(), name.onDisk)) << "Создать";
        EXPECT_EQ(services.shell.opened, std::vector<fs::path>{WinAmp() / name.onDisk});
        EXPECT_TRUE(FileTexts().contains(name.shown));
        fs::remove(WinAmp() / name.onDisk);
        EXPECT_TRUE(services.dialogs.errors().isEmpty()) << services.dialogs.errors().join(u'\n').toStdString();
    }
}

// Ё/ё differ only in case, as А/а do; Е is another letter.
TEST_F(NamesTest, NamesThatDifferOnlyInCaseAreOneName)
{
    medium.write("Soft/WinAmp/ЁЛКА.txt", "tree");
    PickFolder("Soft/WinAmp");

    services.dialogs.files.push_back(Native("Soft/WinAmp/ёлка.txt"));
    Click(form->SpeedBut_CreateFile);
    EXPECT_TRUE(Asked().contains(QStringLiteral("notice: Файл с этим именем уже существует")));

    PickFile(QStringLiteral("notes.txt"));
    form->FileListBox1->setFocus();
    services.dialogs.inputs.push_back(QStringLiteral("Ёлка.TXT"));
    Press(Qt::Key_F2);
    EXPECT_TRUE(Asked().contains(QStringLiteral("notice: А вот совпадение имен не допустимо!")));
    EXPECT_EQ(medium.read("Soft/WinAmp/notes.txt"), "notes");

    services.dialogs.inputs.push_back(QStringLiteral("елка.txt"));
    Press(Qt::Key_F2);
    EXPECT_EQ(medium.read("Soft/WinAmp/елка.txt"), "notes");

    const std::string written = Cp("Soft\\WinAmp\\ёлка.txt");
    EXPECT_EQ(medium.read("Soft/WinAmp/ЁЛКА.txt"), "tree");
    EXPECT_TRUE(fs::equivalent(catalog::ResolveCatalogPath(written, medium.root()), WinAmp() / Utf8Path("ЁЛКА.txt")));
    check::MediumIndex index(medium.root());
    const check::Resolution checked = index.Resolve(written);
    EXPECT_EQ(checked.outcome, check::Resolution::Outcome::Found);
#ifndef _WIN32
    // Windows' own file system takes no two names that differ only in case.
    EXPECT_TRUE(checked.caseDiffers);
    medium.write("Soft/WinAmp/Ёлка.txt", "exact");
    EXPECT_EQ(catalog::ResolveCatalogPath(Cp("Soft\\WinAmp\\Ёлка.txt"), medium.root()),
              WinAmp() / Utf8Path("Ёлка.txt"));
    EXPECT_EQ(catalog::ResolveCatalogPath(written, medium.root()), WinAmp() / Utf8Path("ЁЛКА.txt"));
#endif
}

#ifndef _WIN32
// A program folder named in Windows-1251 bytes, as the current folder: the
// browser lists it, and a picked path leads back to its file.
class Windows1251FolderTest : public EditorTest {
protected:
    // Qt cannot name the folder to remove it with the medium.
    void TearDown() override
    {
        form.reset();
        fs::current_path(medium.root());
        fs::remove_all(medium.root() / Cp("Диск"));
    }
};

TEST_F(Windows1251FolderTest, TheBrowserListsAndPicksInIt)
{
    const fs::path folder = medium.root() / Cp("Диск");
    fs::create_directories(folder / "Autorun");
    std::ofstream(folder / "Autorun" / "List.txt") << kList;
    std::ofstream(folder / "Autorun" / "setting.ini") << kSettings;
    std::ofstream(folder / Cp("Описание.txt")) << "about";
    fs::create_directories(folder / Cp("Программы"));
    fs::current_path(folder);
    form = std::make_unique<TFormEdit>(folder / "", nullptr, &catalogWindow);
    form->show();

    EXPECT_TRUE(services.dialogs.errors().isEmpty()) << services.dialogs.errors().join(u'\n').toStdString();
    QAbstractItemModel* tree = form->ShellTreeView1->model();
    EXPECT_EQ(tree->index(0, 0).data().toString(), QStringLiteral("Диск"));
    if (tree->canFetchMore(tree->index(0, 0)))
        tree->fetchMore(tree->index(0, 0));
    QStringList subfolders;
    for (int row = 0; row < tree->rowCount(tree->index(0, 0)); ++row)
        subfolders << tree->index(row, 0, tree->index(0, 0)).data().toString();
    EXPECT_EQ(subfolders, (QStringList{QStringLiteral("Autorun"), QStringLiteral("Программы")}));

    QAbstractItemModel* files = form->FileListBox1->model();
    ASSERT_EQ(files->rowCount(), 1);
    EXPECT_EQ(files->index(0, 0).data().toString(), QStringLiteral("Описание.txt"));
    ClickItem(form->FileListBox1, files->index(0, 0));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Описание.txt"));
    EXPECT_EQ(catalog::ResolveCatalogPath(Cp(form->Edit1->text().toStdString()), folder / ""),
              folder / Cp("Описание.txt"));
}
#endif

} // namespace
