/*
 * Checks the editor's file browser by driving it as a user would, with clicks and keys, and
 * reading back the four path fields, the file list and the clipboard. A folder or file pick fills
 * the fields and copies Edit1; the depth box and the full-path and extension buttons decide how
 * the path is cut up. The fixture builds the folders and opens the editor before a test starts.
 * Tests that care about copying first put a known text on the clipboard.
 */
#include "browserfixture.h"

#include "catalog/errors.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include <cerrno>

namespace {

namespace fs = std::filesystem;

// Put on the clipboard before an action: finding it afterwards shows that the action copied
// nothing.
const QString kSentinel = QStringLiteral("clipboard before");

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

TEST_F(BrowserTest, StartsAtTheProgramFolderWithTheCurrentFolderListed)
{
    const QModelIndex top = FolderItem("");
    EXPECT_EQ(form->ShellTreeView1->model()->rowCount(), 1);
    EXPECT_EQ(editor::FolderTreeModel::PathOf(top), medium.root());
    // Folders only, sorted by name.
    const QModelIndex soft = FolderItem("Soft/Nero").parent();
    // Looking up Soft/Nero made FolderItem fetch the children of Soft, so the row count below is
    // complete without opening the folder in the view.
    QStringList subfolders;
    for (int row = 0; row < form->ShellTreeView1->model()->rowCount(soft); ++row)
        subfolders << form->ShellTreeView1->model()->index(row, 0, soft).data().toString();
    EXPECT_EQ(subfolders, (QStringList{QStringLiteral("Nero"), QStringLiteral("WinAmp")}));
    EXPECT_EQ(FileTexts(), QStringList{QStringLiteral("readme.txt")});
    EXPECT_TRUE(form->SpeedButton16->isChecked());
    EXPECT_FALSE(form->SpeedButton17->isChecked());
    EXPECT_TRUE(form->SpeedButton18->isChecked());
    EXPECT_FALSE(form->SpeedButt_EXT->isChecked());
}

TEST_F(BrowserTest, FolderPickFillsPathFieldsAndClipboardButNotTheNameField)
{
    SetClipboard(kSentinel);
    PickFolder("Soft/WinAmp");

    // Edit3, the file name's field, still holds the text it had before the pick: a folder has no
    // file name to put there.
    EXPECT_EQ(Fields(), (QStringList{QStringLiteral("Soft\\WinAmp"), QStringLiteral("Soft"), QStringLiteral("Edit3"),
                                     QString()}));
    EXPECT_EQ(Clipboard(), QStringLiteral("Soft\\WinAmp"));
    // Sorted without regard to case: by character codes README would come before notes.txt.
    EXPECT_EQ(FileTexts(),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("README"), QStringLiteral("setup.exe")}));
}

// The depth is the number of folders, counted back from the file, that Edit2 shows; Edit4 shows
// the same with the name added. For Soft\WinAmp\setup.exe, depth 1 gives WinAmp and
// WinAmp\setup.exe. At depth 2 the folders are used up, so Edit4 stays empty, and at depth 3 Edit2
// is empty too. A full path has more folders in front, so there depth 2 fills both.
TEST_F(BrowserTest, FilePicksInRelativeAndFullModeAtDepthsOneAndTwo)
{
    struct Case {
        const char* name;
        bool fullPath;
        bool withoutExt;
        const char* depth;
        const char* file;
        QStringList fields; // Edit1 to Edit4
    };
    const Case cases[] = {
        {"relative, depth 1", false, false, "1", "setup.exe",
         Texts({"Soft\\WinAmp\\setup.exe", "WinAmp", "setup.exe", "WinAmp\\setup.exe"})},
        {"relative, depth 2", false, false, "2", "setup.exe",
         Texts({"Soft\\WinAmp\\setup.exe", "Soft\\WinAmp", "setup.exe", ""})},
        {"relative, depth 3 is more than there is", false, false, "3", "setup.exe",
         Texts({"Soft\\WinAmp\\setup.exe", "", "setup.exe", ""})},
        {"without extension", false, true, "1", "setup.exe",
         Texts({"Soft\\WinAmp\\setup.exe", "WinAmp", "setup", "WinAmp\\setup.exe"})},
        {"without extension, no extension", false, true, "1", "README",
         Texts({"Soft\\WinAmp\\README", "WinAmp", "README", "WinAmp\\README"})},
        {"full path, depth 2",
         true,
         false,
         "2",
         "setup.exe",
         {Native("Soft/WinAmp/setup.exe"), PathText(Utf8Path("Soft/WinAmp")), QStringLiteral("setup.exe"),
          PathText(Utf8Path("Soft/WinAmp/setup.exe"))}},
    };
    PickFolder("Soft/WinAmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SpeedButton17->setChecked(c.fullPath);
        form->SpeedButt_EXT->setChecked(c.withoutExt);
        form->ComboBox1->setCurrentText(QString::fromLatin1(c.depth));
        // The first four rows pick the same file. Without a current or selected item left over,
        // each click is a fresh pick that fills the fields under the new settings.
        form->FileListBox1->clearSelection();
        form->FileListBox1->setCurrentIndex({});
        SetClipboard(kSentinel);
        PickFile(QString::fromLatin1(c.file));

        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(Clipboard(), c.fields[0]);
    }
}

TEST_F(BrowserTest, RootFolderAndAFileInItGiveBarePaths)
{
    SetClipboard(kSentinel);
    PickFolder("");
    // The root folder's path is the program folder without its final
    // separator: nothing is left of it, and an empty field copies nothing.
    EXPECT_EQ(Fields(), (QStringList{QString(), QString(), QStringLiteral("Edit3"), QString()}));
    EXPECT_EQ(Clipboard(), kSentinel);

    PickFile(QStringLiteral("readme.txt"));
    EXPECT_EQ(Fields(),
              (QStringList{QStringLiteral("readme.txt"), QString(), QStringLiteral("readme.txt"), QString()}));
    EXPECT_EQ(Clipboard(), QStringLiteral("readme.txt"));
}

// The path has eight folders, a to h, before i.txt. Depth 2 takes the last two, g\h; 9 is held to
// 7 and leaves out a; 0 and a text that is no number count as 1.
TEST_F(BrowserTest, DepthBoxRecomputesFromTheTypedPathAndClampsItsValue)
{
    form->Edit1->setText(QStringLiteral("a\\b\\c\\d\\e\\f\\g\\h\\i.txt"));
    SetClipboard(kSentinel);
    const std::pair<const char*, QStringList> cases[] = {
        {"2", Texts({"g\\h", "g\\h\\i.txt"})},
        {"9", Texts({"b\\c\\d\\e\\f\\g\\h", "b\\c\\d\\e\\f\\g\\h\\i.txt"})}, // as 7
        {"0", Texts({"h", "h\\i.txt"})},                                     // as 1
        {"x", Texts({"h", "h\\i.txt"})},                                     // as 1
        {"3", Texts({"f\\g\\h", "f\\g\\h\\i.txt"})},
    };
    for (const auto& [typed, pieces] : cases) {
        SCOPED_TRACE(typed);
        // Selected so that the typed text replaces the previous depth instead of being added to
        // it.
        form->ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(form->ComboBox1->lineEdit(), QString::fromLatin1(typed));
        // Return is also the key on which an editable combo box by default adds the typed text to
        // its items, which the check of the items below guards against.
        QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_Return);
        EXPECT_EQ((QStringList{form->Edit2->text(), form->Edit4->text()}), pieces);
    }
    EXPECT_EQ(Clipboard(), kSentinel);
    // Typed text never becomes an item: the list offers 1 to 7 only.
    QStringList items;
    for (int item = 0; item < form->ComboBox1->count(); ++item)
        items << form->ComboBox1->itemText(item);
    EXPECT_EQ(items, Texts({"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(BrowserTest, RootButtonsSwitchTreeAndFullPathMode)
{
    PickFolder("Soft/WinAmp");
    const QStringList files = FileTexts();
    form->SpeedButton15->click();
    EXPECT_TRUE(form->SpeedButton17->isChecked());
    QStringList tops;
    for (const QFileInfo& drive : QDir::drives())
        tops << drive.absoluteFilePath();
    QStringList shown;
    for (int row = 0; row < form->ShellTreeView1->model()->rowCount(); ++row)
        shown << QDir::fromNativeSeparators(
            PathText(editor::FolderTreeModel::PathOf(form->ShellTreeView1->model()->index(row, 0))));
    EXPECT_EQ(shown, tops);
    // The file list and the fields keep what they show.
    EXPECT_EQ(FileTexts(), files);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Soft\\WinAmp"));

    form->SpeedButton16->click();
    EXPECT_FALSE(form->SpeedButton17->isChecked());
    EXPECT_EQ(form->ShellTreeView1->model()->rowCount(), 1);
    EXPECT_EQ(editor::FolderTreeModel::PathOf(FolderItem("")), medium.root());
    EXPECT_EQ(FileTexts(), files);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Soft\\WinAmp"));

    // The root that is already set is not rebuilt: the picked folder stays.
    PickFolder("Soft/WinAmp");
    form->SpeedButton16->click();
    EXPECT_EQ(editor::FolderTreeModel::PathOf(form->ShellTreeView1->currentIndex()),
              medium.root() / "Soft" / "WinAmp");
}

TEST_F(BrowserTest, ClicksOnTheFieldsCopyThem)
{
    PickFolder("Soft/WinAmp");
    PickFile(QStringLiteral("setup.exe"));

    SetClipboard(kSentinel);
    QTest::mouseClick(form->Edit1, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Clipboard(), kSentinel) << "a click without a selection copies nothing";

    // A drag from near the left edge to a third of the width selects part of the path, and what is
    // copied is that part, not the whole field.
    const int y = form->Edit1->height() / 2;
    QTest::mousePress(form->Edit1, Qt::LeftButton, {}, {4, y});
    QTest::mouseMove(form->Edit1, {form->Edit1->width() / 3, y});
    QTest::mouseRelease(form->Edit1, Qt::LeftButton, {}, {form->Edit1->width() / 3, y});
    ASSERT_TRUE(form->Edit1->hasSelectedText());
    EXPECT_NE(form->Edit1->selectedText(), form->Edit1->text());
    EXPECT_EQ(Clipboard(), form->Edit1->selectedText());

    // A plain line edit would select one word on a double click; here the whole path is selected
    // and copied.
    QTest::mouseDClick(form->Edit1, Qt::LeftButton, {}, {5, y});
    EXPECT_EQ(form->Edit1->selectedText(), QStringLiteral("Soft\\WinAmp\\setup.exe"));
    EXPECT_EQ(Clipboard(), QStringLiteral("Soft\\WinAmp\\setup.exe"));

    // Unlike Edit1, these fields select and copy their whole text on a single click. The sentinel
    // goes back each time, so a copy left by the previous field cannot pass for this one's.
    for (QLineEdit* field : {form->Edit2, form->Edit3, form->Edit4}) {
        SetClipboard(kSentinel);
        QTest::mouseClick(field, Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(Clipboard(), field->text());
        EXPECT_EQ(field->selectedText(), field->text());
    }
}

TEST_F(BrowserTest, UnreadableFolderEndsThePickWithTheFieldsAsTheyWere)
{
    PickFolder("Soft");
    // Taken before the folder is removed: the tree goes on showing the item, and the click on it
    // then meets a folder that no longer exists.
    const QModelIndex nero = FolderItem("Soft/Nero");
    fs::remove(medium.root() / "Soft/Nero");
    const QStringList before = Fields();

    ClickItem(form->ShellTreeView1, nero);
    // The system's own text, in its language on Windows.
    EXPECT_EQ(services.dialogs.errors(),
              QStringList{QString::fromStdString(catalog::WithFinalPeriod(catalog::SystemErrorText(ENOENT)))});
    EXPECT_EQ(Fields(), before);
    EXPECT_EQ(FileTexts(), QStringList());
}

// The arrow that opens a folder shows only where there is a subfolder to
// see, before the folder was ever opened.
TEST_F(BrowserTest, OnlyFoldersWithSubfoldersCanBeOpened)
{
    const std::pair<const char*, bool> cases[] = {
        {"Soft", true},
        {"Soft/WinAmp", false}, // files only
        {"Soft/Nero", false},   // empty
    };
    for (const auto& [folder, opens] : cases) {
        SCOPED_TRACE(folder);
        // FolderItem fetches the children of the folders above the item but not the item's own, so
        // hasChildren is asked of a folder not yet read.
        const QModelIndex item = FolderItem(folder);
        ASSERT_TRUE(item.isValid());
        EXPECT_EQ(form->ShellTreeView1->model()->hasChildren(item), opens);
    }
}

TEST_F(BrowserTest, FileListRowsAreSixteenPixelsApart)
{
    PickFolder("Soft/WinAmp");
    const QAbstractItemModel* files = form->FileListBox1->model();
    ASSERT_GE(files->rowCount(), 3);
    // Tops of 0, 16 and 32. The positions are relative to the visible area, so the list must not
    // be scrolled.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(form->FileListBox1->visualRect(files->index(row, 0)).top(), 16 * row);
}

TEST_F(BrowserTest, ProgramsHaveTheirOwnPicture)
{
#ifndef _WIN32
    // Windows has no execute bit: there the name's extension alone tells.
    medium.write("Soft/WinAmp/run.sh", "");
    fs::permissions(medium.root() / "Soft/WinAmp/run.sh", fs::perms::owner_exec, fs::perm_options::add);
#endif
    // Capital letters in the extension must not matter. The file is there before the pick that
    // lists the folder.
    medium.write("Soft/WinAmp/old.PIF", "");
    PickFolder("Soft/WinAmp");
    // Icons have no equality operator; copies of one QIcon share a cache key, while separately
    // made ones differ. Equal keys therefore mean the same icon behind both rows.
    const auto picture = [this](const char* name) {
        return FileItem(QString::fromLatin1(name)).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
#ifndef _WIN32
    EXPECT_EQ(picture("run.sh"), picture("setup.exe"));
#endif
    EXPECT_EQ(picture("old.PIF"), picture("setup.exe"));
    EXPECT_NE(picture("notes.txt"), picture("setup.exe"));
}

// The zero-width folder list, reached with the keyboard, shows the folder it
// stands in: the current folder at creation.
TEST_F(BrowserTest, ZeroWidthFolderListShowsItsFolder)
{
    form->DirectoryListBox1->setFocus();
    Press(Qt::Key_Down);
    ASSERT_TRUE(form->DirectoryListBox1->currentIndex().isValid());
    EXPECT_EQ(form->Edit1->text(), QDir::toNativeSeparators(QDir::currentPath()));
    EXPECT_EQ(form->DirectoryListBox1->width(), 0);
}

TEST_F(BrowserTest, FolderNamesCannotBeEditedInPlace)
{
    PickFolder("Soft");
    form->ShellTreeView1->setFocus();
    Press(Qt::Key_F2);
    // F2 and a double click are the usual ways to start editing an item; both are tried on the
    // same folder.
    const QModelIndex soft = form->ShellTreeView1->currentIndex();
    QTest::mouseDClick(form->ShellTreeView1->viewport(), Qt::LeftButton, {},
                       form->ShellTreeView1->visualRect(soft).center());
    EXPECT_FALSE(soft.flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(form->ShellTreeView1->viewport()->findChildren<QLineEdit*>().isEmpty());
    EXPECT_TRUE(fs::is_directory(medium.root() / "Soft"));
}

} // namespace
