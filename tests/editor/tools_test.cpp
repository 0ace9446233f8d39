/*
 * Sends clicks, double-clicks and key presses to the editor form, then checks the trees, the text
 * box, the files on disk and the messages shown. Files go to the medium before the form opens,
 * reloads or picks a folder, so it reads what was just written. Answers to dialogs are queued in
 * services.dialogs before the action that asks; with nothing queued, the dialog counts as
 * cancelled. The log of dialogs and the list of opened files carry over from one action to the
 * next, so loops clear them where a check is about one round.
 */
#include "browserfixture.h"

#include "controls/colorref.h"

#include <QAction>
#include <QPalette>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

namespace fs = std::filesystem;

QColor TreeBackground(const TFormEdit& form)
{
    return form.TreeView1->palette().color(QPalette::Base);
}

TEST_F(EditorTest, DoubleClickOnTheTreeTogglesSearchModeWithAFlash)
{
    WriteCatalog();
    Open();
    const QColor highlight = controls::ColorToQColor(controls::clSystemColor | 13);
    const QColor window = controls::ColorToQColor(controls::clWindow);
    // With equal colours the flash checks below could not tell a lit tree from a plain one, so the
    // test stops here.
    ASSERT_NE(highlight, window);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::RightButton, {}, {40, 200});
    EXPECT_FALSE(form->SearchMode);
    // Search mode starts off, so the first left double-click must turn it on and the second off.
    // Both directions flash alike.
    for (const bool expected : {true, false}) {
        SCOPED_TRACE(expected ? "on" : "off");
        QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, {40, 200});
        EXPECT_EQ(form->SearchMode, expected);
        EXPECT_EQ(TreeBackground(*form), highlight);
        EXPECT_TRUE(form->Timer2->isActive());
        // Runs the event loop until the timer stops, for at most five seconds. The flash has to
        // end before the next round, or its highlight could be taken for the next double-click's.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->Timer2->isActive(); }, 5000));
        EXPECT_EQ(TreeBackground(*form), window);
    }
}

// Taking the focus picks and opens nothing; the first Down picks the first
// entry, and in the catalog tree picking an entry opens it.
TEST_F(EditorTest, TreesTakeTheFocusWithoutPickingAndDownPicksTheFirstEntry)
{
    // A gets the child a1 so that it can be expanded; on an entry without children the isExpanded
    // checks would say nothing about opening.
    medium.write("Autorun/List.txt", "A\r\n a1\r\nB\r\n");
    medium.write("Autorun/setting.ini", "");
    Open();
    struct Case {
        const char* name;
        QTreeView* tree;
        QModelIndex first;
        bool opens;
    };
    const Case cases[] = {
        {"catalog tree", form->TreeView1, form->TreeView1->Model()->EntryAt(0), true},
        {"folder tree", form->ShellTreeView1, form->ShellTreeView1->model()->index(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from closed trees, so an expanded entry after Down can be put down to the key
        // press.
        c.tree->collapseAll();
        c.tree->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.tree->hasFocus());
        EXPECT_FALSE(c.tree->currentIndex().isValid());
        EXPECT_FALSE(c.tree->selectionModel()->hasSelection());
        EXPECT_FALSE(c.tree->isExpanded(c.first));

        Press(Qt::Key_Down);
        EXPECT_EQ(c.tree->currentIndex(), c.first);
        EXPECT_TRUE(c.tree->selectionModel()->isSelected(c.first));
        EXPECT_EQ(c.tree->isExpanded(c.first), c.opens);
    }
}

TEST_F(EditorTest, ClickInSearchModeSelectsTheEntryInTheEditor)
{
    medium.write("Autorun/List.txt", Cp("WinAmp\r\nAmp\r\nПрограммы\r\nZZZZ\r\n"));
    medium.write("Autorun/setting.ini", "");
    Open();
    struct Case {
        const char* name;
        const char* text;
        // Index for EntryAt, in the order of the list above: 0 is WinAmp, 1 Amp, 2 Программы, 3
        // ZZZZ.
        int entry;
        // Position in the editor's text, where a line break counts as one character: in
        // "WinAmp\nwinamp 2\n" the second line starts at 7.
        int start;
        QString selected;
    };
    // QTextCursor::selectedText gives U+2029, the paragraph separator, where the text has a line
    // break.
    const QString lineBreak(QChar(0x2029));
    // A match past the start wins over one at position 0: WinAmp is found at 7 in the third case,
    // and at 0 only when there is no later one. A match need not be a whole word, so Amp is found
    // at 3, inside WinAmp. ZZZZ is not found, so four characters from the start are selected:
    // "abcd", or "ab" plus a line break that counts as two.
    const Case cases[] = {
        {"an earlier occurrence inside another name", "WinAmp\nAmp\n", 1, 3, QStringLiteral("Amp")},
        {"only at the very start", "WinAmp\nNero\n", 0, 0, QStringLiteral("WinAmp")},
        {"at the start and later", "WinAmp\nwinamp 2\n", 0, 7, QStringLiteral("winamp")},
        {"Cyrillic letters in another case", "[ПРОГРАММЫ]\nпуть\n", 2, 1, QStringLiteral("ПРОГРАММЫ")},
        {"not found: as many first characters as the entry has", "abcdefg\n", 3, 0, QStringLiteral("abcd")},
        // The list file's line break is two characters, CR LF.
        {"not found, across a line break", "ab\ncdef\n", 3, 0, QStringLiteral("ab") + lineBreak},
    };
    form->SearchMode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Memo1->setPlainText(QString::fromUtf8(c.text));
        // The expected matches lie before the end, so a search that merely went on from the cursor
        // would miss them.
        form->Memo1->moveCursor(QTextCursor::End);
        // Puts the focus in the tree, so that the focus check after the clicks shows that it moved
        // to the editor.
        form->TreeView1->setFocus();
        // Clicking one entry twice selects the same place.
        for (int click = 0; click < 2; ++click) {
            ClickItem(form->TreeView1, form->TreeView1->Model()->EntryAt(c.entry));
            EXPECT_EQ(form->Memo1->textCursor().selectionStart(), c.start);
            EXPECT_EQ(form->Memo1->textCursor().selectedText(), c.selected);
        }
        EXPECT_TRUE(form->Memo1->hasFocus());
    }

    form->SearchMode = false;
    // Moving the cursor also drops the selection left by the last case; otherwise the final check
    // would fail whatever the click did.
    form->Memo1->moveCursor(QTextCursor::End);
    ClickItem(form->TreeView1, form->TreeView1->Model()->EntryAt(1));
    EXPECT_FALSE(form->Memo1->textCursor().hasSelection());
}

TEST_F(EditorTest, ReopenTreeReadsTheSavedList)
{
    WriteCatalog();
    Open();
    // This edit is never saved, so it must be gone from the tree after the reload.
    TypeAtLine(0, QStringLiteral("Unsaved"));

    medium.write("Autorun/List.txt", "X\r\n Y\r\nZ\r\n");
    Click(form->SpeedBut_ReopenTree);
    EXPECT_EQ(TopLevelTexts(), (QStringList{QStringLiteral("X"), QStringLiteral("Z")}));

    // Two blanks put B at level 2 straight under A at level 0. The skipped level is reported as an
    // error, and A still shows.
    medium.write("Autorun/List.txt", "A\r\n  B\r\n");
    Click(form->SpeedBut_ReopenTree);
    EXPECT_EQ(TopLevelTexts(), QStringList{QStringLiteral("A")});

    fs::remove(medium.root() / "Autorun/List.txt");
    Click(form->SpeedBut_ReopenTree);
    EXPECT_EQ(TopLevelTexts(), QStringList());
    // The errors of all three reloads add up: none from the good list, one from the skipped level,
    // one from the missing file. The assertion also guards the two index accesses below.
    ASSERT_EQ(services.dialogs.errors().size(), 2);
    EXPECT_EQ(services.dialogs.errors()[0], QStringLiteral("Invalid level (2) for item \"B\""));
    EXPECT_TRUE(services.dialogs.errors()[1].startsWith(QStringLiteral("Cannot open file")));
}

TEST_F(BrowserTest, CreateFileMakesANewEmptyFileAndOpensIt)
{
    PickFolder("Soft/WinAmp");
    // The answer has no extension, yet the file expected on disk is new.txt.
    services.dialogs.files.push_back(Native("Soft/WinAmp/new"));
    Click(form->SpeedBut_CreateFile);

    ASSERT_EQ(services.dialogs.fileRequests.size(), 1u);
    const platform::FileDialogRequest& request = services.dialogs.fileRequests[0];
    EXPECT_EQ(request.folder, Native("Soft/WinAmp"));
    EXPECT_EQ(request.fileName, Native("Soft/WinAmp/readme.txt"));
    EXPECT_EQ(request.title, Native("Soft/WinAmp"));
    EXPECT_EQ(medium.read("Soft/WinAmp/new.txt"), "");
    ASSERT_TRUE(medium.exists("Soft/WinAmp/new.txt"));
    EXPECT_EQ(services.shell.opened, std::vector<fs::path>{medium.root() / "Soft/WinAmp/new.txt"});
    EXPECT_TRUE(FileTexts().contains(QStringLiteral("new.txt")));
}

// An existing name counts without regard to letter case, as a Windows
// medium would see it.
TEST_F(BrowserTest, CreateFileWithAnExistingNameTouchesNothing)
{
    PickFolder("Soft/WinAmp");
    // All three names lead to notes.txt: the first as it is, the second through letter case, the
    // third through the added extension as well.
    for (const char* name : {"notes.txt", "NOTES.TXT", "Notes"}) {
        SCOPED_TRACE(name);
        // Without this, the notice from an earlier name would satisfy the check for the next one.
        // The list of opened files is not cleared, as it has to stay empty throughout.
        services.dialogs.asked.clear();
        services.dialogs.files.push_back(Native("Soft/WinAmp/") + QString::fromLatin1(name));
        Click(form->SpeedBut_CreateFile);

        EXPECT_EQ(medium.read("Soft/WinAmp/notes.txt"), "notes");
        EXPECT_EQ(FileTexts(),
                  (QStringList{QStringLiteral("notes.txt"), QStringLiteral("README"), QStringLiteral("setup.exe")}));
        EXPECT_TRUE(services.shell.opened.empty());
        EXPECT_TRUE(Asked().contains(QStringLiteral("notice: Файл с этим именем уже существует")));
    }

    // Cancel still reads the list again.
    medium.write("Soft/WinAmp/later.txt", "");
    // No answer is queued, so the dialog is cancelled. The form was not told about later.txt, so
    // the name can appear only if the folder is read again.
    Click(form->SpeedBut_CreateFile);
    EXPECT_TRUE(FileTexts().contains(QStringLiteral("later.txt")));
}

TEST_F(BrowserTest, F2RenamesTheFileWithinItsFolder)
{
    struct Case {
        const char* name;
        std::optional<const char*> answer; // none: the box is cancelled
        const char* shown;                 // the entry's text afterwards
        const char* onDisk;                // the file's name afterwards
        QString notice;
        QString error;
    };
    // The %1 is filled with the rejected answer exactly as it was typed.
    const QString bad = QStringLiteral(
        "Недопустимое имя файла \"%1\": имя не может быть пустым, \".\" или \"..\" и не может содержать \\ или /.");
    // The shown name and the name on disk differ in one case: changing letter case alone alters
    // the entry to NOTES.TXT but leaves the file as notes.txt.
    const Case cases[] = {
        {"letter case only", "NOTES.TXT", "NOTES.TXT", "notes.txt", {}, {}},
        {"cancelled", std::nullopt, "notes.txt", "notes.txt", {}, {}},
        {"name of another file",
         "README",
         "notes.txt",
         "notes.txt",
         QStringLiteral("А вот совпадение имен не допустимо!"),
         {}},
        {"name of another file in another case",
         "readme",
         "notes.txt",
         "notes.txt",
         QStringLiteral("А вот совпадение имен не допустимо!"),
         {}},
        {"separator", "../notes.txt", "notes.txt", "notes.txt", {}, bad.arg(QStringLiteral("../notes.txt"))},
        {"backslash", "..\\notes.txt", "notes.txt", "notes.txt", {}, bad.arg(QStringLiteral("..\\notes.txt"))},
        {"parent folder", "..", "notes.txt", "notes.txt", {}, bad.arg(QStringLiteral(".."))},
        {"new name", "info.txt", "info.txt", "info.txt", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts with notes.txt in place and no info.txt, so the cases do not depend
        // on their order. Removing a file that is not there is no error for fs::remove.
        medium.write("Soft/WinAmp/notes.txt", "notes");
        fs::remove(medium.root() / "Soft/WinAmp/info.txt");
        services.dialogs.asked.clear();
        services.shell.opened.clear();
        if (c.answer)
            services.dialogs.inputs.push_back(QString::fromUtf8(*c.answer));
        // Picking the folder comes after the files are reset, because an earlier round can leave
        // the entry reading NOTES.TXT while PickFile looks for notes.txt.
        PickFolder("Soft/WinAmp");
        PickFile(QStringLiteral("notes.txt"));
        QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));
        form->FileListBox1->setFocus();
        Press(Qt::Key_F2);

        // The prompt comes first and offers the current name; a notice or an error follows it.
        // Comparing the whole log also rules out extra messages.
        QStringList expected{QStringLiteral("input: Переименовать: Новое имя: notes.txt")};
        if (!c.notice.isEmpty())
            expected << QStringLiteral("notice: ") + c.notice;
        if (!c.error.isEmpty())
            expected << QStringLiteral("error: ") + c.error;
        EXPECT_EQ(Asked(), expected);
        EXPECT_EQ(form->FileListBox1->currentIndex().data().toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(medium.read(std::string("Soft/WinAmp/") + c.onDisk), "notes");
        // The old name must be gone after the real rename and still be there in the other cases.
        EXPECT_EQ(fs::exists(medium.root() / "Soft/WinAmp/notes.txt"), std::string(c.onDisk) == "notes.txt");
        // A rename to README that went through would have replaced this content with "notes".
        EXPECT_EQ(medium.read("Soft/WinAmp/README"), "about");
        // This is where "../notes.txt" would have put the file.
        EXPECT_FALSE(medium.exists("Soft/notes.txt"));
        // F2 pastes into the editor as well.
        EXPECT_TRUE(EditorText().contains(QStringLiteral("PASTED")));
        // Opening goes to the file on disk, whatever the entry shows.
        form->Openf->trigger();
        EXPECT_EQ(services.shell.opened, std::vector<fs::path>{medium.root() / "Soft/WinAmp" / c.onDisk});
        // Removes the pasted text, or it would satisfy the paste check of the next round.
        form->Memo1->clear();
    }
}

// After a rename the file system refused, the entry still shows the answer;
// Cancel then leaves everything as it is rather than trying again.
TEST_F(BrowserTest, CancelAfterAFailedRenameChangesNothing)
{
    // A file cannot be renamed onto an existing folder, so the answer Sub fails in the file system
    // itself.
    fs::create_directories(medium.root() / "Soft/WinAmp/Sub");
    PickFolder("Soft/WinAmp");
    PickFile(QStringLiteral("notes.txt"));
    form->FileListBox1->setFocus();
    services.dialogs.inputs.push_back(QStringLiteral("Sub"));
    Press(Qt::Key_F2);
    ASSERT_EQ(services.dialogs.errors().size(), 1);
    ASSERT_EQ(form->FileListBox1->currentIndex().data().toString(), QStringLiteral("Sub"));

    services.dialogs.asked.clear();
    // The one queued answer is used up, so this prompt is cancelled. Treating the offered "Sub" as
    // an answer would try the rename again and add an error to the log.
    Press(Qt::Key_F2);
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("input: Переименовать: Новое имя: Sub")});
    EXPECT_EQ(form->FileListBox1->currentIndex().data().toString(), QStringLiteral("Sub"));
    EXPECT_EQ(medium.read("Soft/WinAmp/notes.txt"), "notes");
}

TEST_F(BrowserTest, DoubleClickOpensTheFile)
{
    PickFolder("Soft/WinAmp");
    form->Openf->trigger();
    EXPECT_TRUE(services.shell.opened.empty()) << "no file selected";

    // The first click of a double-click, then the second.
    const QModelIndex setup = FileItem(QStringLiteral("setup.exe"));
    ClickItem(form->FileListBox1, setup);
    QTest::mouseDClick(form->FileListBox1->viewport(), Qt::LeftButton, {},
                       form->FileListBox1->visualRect(setup).center());
    // The list must hold exactly one path, so the single click before the double-click must not
    // open the file too.
    EXPECT_EQ(services.shell.opened, std::vector<fs::path>{medium.root() / "Soft/WinAmp/setup.exe"});
}

} // namespace
