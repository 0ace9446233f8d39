/*
 * Drives real TFormEdit windows with simulated keys, mouse and events, and checks widgets, paths,
 * files and the log of scripted dialogs. The files must be on the medium before the window is
 * created, because the constructor itself loads them and asks for missing ones. Most tests
 * therefore write a catalog, call Open() and then act on the shared fixture window. The table
 * tests differ: some build a fresh medium, doubles and editor for each row, while others run their
 * rows on one window, where a row starts from the state the previous one left, so those rows can't
 * be reordered freely.
 */
#include "browserfixture.h"

#include "controls/colorref.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>

#include <tuple>

namespace {

// A folder name cut by the folder tree's width shows whole in its tooltip.
TEST_F(BrowserTest, AFolderNameCutByTheFolderTreeShowsWholeInItsTooltip)
{
    const std::string longName = "Очень длинное имя папки с программами для диска";
    std::filesystem::create_directories(medium.root() / "Soft" / Utf8Path(longName));
    const QModelIndex folder = FolderItem(std::filesystem::path("Soft") / Utf8Path(longName));
    ASSERT_TRUE(folder.isValid());
    // The item has to be scrolled into view first, since visualRect() is in viewport coordinates
    // and the event below needs a point that lies on the visible row.
    form->ShellTreeView1->scrollTo(folder);
    const QPoint at = form->ShellTreeView1->visualRect(folder).center();
    // QToolTip hides with a short delay, so the test waits until an earlier tooltip is really
    // gone. Otherwise the visibility check below could pass on a leftover.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));

    // The event is sent straight to the viewport, which spares the hover delay. It carries the
    // same point twice, in viewport and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, at, form->ShellTreeView1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form->ShellTreeView1->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(longName));
    // The tooltip belongs to the whole application, so it would otherwise stay up into the next
    // test.
    QToolTip::hideText();
}

// One leading space in the list makes "Просмотр" a child of "Графика", so the tree has two
// top-level items for three lines.
TEST_F(EditorTest, CreationShowsTheListInTreeAndEditor)
{
    medium.write("Autorun/List.txt", Cp("Графика\r\n Просмотр\r\nNero\r\n"));
    medium.write("Autorun/setting.ini", "");
    Open();

    // Joining a path with "" adds a trailing separator, and the title is expected to carry it.
    EXPECT_EQ(form->windowTitle(), PathText(medium.root() / ""));
    EXPECT_EQ(TopLevelTexts(), (QStringList{QStringLiteral("Графика"), QStringLiteral("Nero")}));
    // EntryAt() counts entries in list order with nested ones included: index 1 is the child,
    // which TopLevelTexts() leaves out.
    EXPECT_EQ(form->TreeView1->Model()->EntryAt(1).data().toString(), QStringLiteral("Просмотр"));
    // The editor shows the raw lines: the level space stays in the text, and each CR LF has become
    // a single line feed.
    EXPECT_EQ(EditorText(), QStringLiteral("Графика\n Просмотр\nNero\n"));
    // "Autorun\list.txt" finds the catalog window's "List.txt".
    EXPECT_EQ(form->ListPath(), medium.root() / Utf8Path(kListAsNamed));
    EXPECT_EQ(form->SettingsPath(), medium.root() / "Autorun/setting.ini");
    EXPECT_FALSE(form->UnsavedChanges());
    EXPECT_FALSE(form->Label1->isVisible());
    EXPECT_TRUE(form->SpeedBut_Tree->isChecked());
    EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::List);
    EXPECT_TRUE(Asked().isEmpty()) << Asked().join(u'\n').toStdString();
    EXPECT_EQ((QStringList{form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()}),
              (QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                           QStringLiteral("Edit4")}));
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("1"));
}

TEST_F(EditorTest, HelpTextHasItsFiftyTwoLines)
{
    WriteCatalog();
    Open();
    const QStringList lines = form->Memo2->toPlainText().split(u'\n');

    // The text ends with a line feed, so split() yields an empty last piece: 51 line feeds give 52
    // pieces, and the last one is checked as empty below. ASSERT guards the fixed indexes that
    // follow.
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[1], QStringLiteral("Кнопка \"Дерево Кат\" загружает в него файл  Autorun\\List.txt, в котором "
                                       "составляется список программ."));
    EXPECT_EQ(lines[9], QStringLiteral("чтобы создать подкаталог:   1 пробел, "));
    EXPECT_EQ(lines[13], QStringLiteral("  подкаталог"));
    // The indentation is part of the expected text; building it from a count makes the 15 spaces
    // readable.
    EXPECT_EQ(lines[19], QString(15, u' ') + QStringLiteral("[WinAmp]    - название программы"));
    EXPECT_EQ(lines[44], QString(16, u' ') + QStringLiteral("Ключи"));
    EXPECT_EQ(lines[50], QStringLiteral("DESCRIPTION - можно не указывать, в этом случае грузится readme из "
                                        "корневого каталога."));
    EXPECT_EQ(lines[51], QString());
}

// Each row lacks exactly one of the two files, so exactly one notice and one file dialog are
// expected. The check of the proposed file name relies on this.
TEST_F(EditorTest, MissingFilesAtCreationAreAskedFor)
{
    struct Case {
        const char* name;
        bool listPresent;
        bool settingsPresent;
        // Path relative to the medium's root that the file dialog returns. With nullopt no file is
        // queued, and the dialog counts as cancelled.
        std::optional<const char*> picked;
        QStringList asked;
        const char* listPath;
        const char* settingsPath;
        QStringList tree;
        QString editor;
    };
    const QString listNotice = QStringLiteral("notice: Выберите файл для Treeview (по умолчанию list.txt).");
    const QString iniNotice = QStringLiteral("notice: Выберите файл ini (по умолчанию setting.ini).");
    const QString open = QStringLiteral("open: ");
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    // A picked file replaces the default path. After a cancel the default path stays, even though
    // no such file exists: "Autorun/list.txt" keeps its lower-case spelling there, while a list
    // found on disk gives "Autorun/List.txt".
    const Case cases[] = {
        {"list picked",
         false,
         true,
         "Other/other.txt",
         {listNotice, open},
         "Other/other.txt",
         "Autorun/setting.ini",
         {QStringLiteral("Other")},
         QString()},
        {"list cancelled",
         false,
         true,
         std::nullopt,
         {listNotice, open},
         "Autorun/list.txt",
         "Autorun/setting.ini",
         {},
         QString()},
        {"settings picked",
         true,
         false,
         "Other/my.ini",
         {iniNotice, open},
         kListAsNamed,
         "Other/my.ini",
         ab,
         QStringLiteral("A\nB\n")},
        {"settings cancelled",
         true,
         false,
         std::nullopt,
         {iniNotice, open},
         kListAsNamed,
         "Autorun/setting.ini",
         ab,
         QStringLiteral("A\nB\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own medium and doubles, so files, answers and logged questions from
        // one row can't reach the next.
        TempMedium folder;
        platform::testing::TestServices doubles;
        folder.write("Other/other.txt", "Other\r\n");
        folder.write("Other/my.ini", "");
        if (c.listPresent)
            folder.write("Autorun/List.txt", kList);
        if (c.settingsPresent)
            folder.write("Autorun/setting.ini", kSettings);
        // The answer must be queued before the editor is constructed, because the dialog opens
        // inside the constructor.
        if (c.picked)
            doubles.dialogs.files.push_back(PathText(folder.root() / Utf8Path(*c.picked)));
        TFormEdit editor(folder.root() / "", nullptr, nullptr);

        // Asked() reads the fixture's own services, so the application title is stripped here by
        // hand from this row's doubles.
        QStringList asked = doubles.dialogs.asked;
        asked.replaceInStrings(QStringLiteral(": ") + controls::ApplicationTitle() + QStringLiteral(": "),
                               QStringLiteral(": "));
        EXPECT_EQ(asked, c.asked);
        // Must be an ASSERT: the next line takes element 0, which doesn't exist if no dialog was
        // opened.
        ASSERT_EQ(doubles.dialogs.fileRequests.size(), 1u);
        const platform::FileDialogRequest& request = doubles.dialogs.fileRequests[0];
        EXPECT_EQ(request.folder, PathText(folder.root() / "Autorun"));
        // When the list is present, the settings file is the missing one, so its name is the one
        // proposed; otherwise it is the list's.
        EXPECT_TRUE(
            request.fileName.endsWith(c.listPresent ? QStringLiteral("setting.ini") : QStringLiteral("list.txt")));
        EXPECT_TRUE(request.filter.endsWith(QStringLiteral("все файлы (*)")));
        EXPECT_EQ(editor.ListPath(), folder.root() / Utf8Path(c.listPath));
        EXPECT_EQ(editor.SettingsPath(), folder.root() / Utf8Path(c.settingsPath));
        EXPECT_EQ(::TopLevelTexts(*editor.TreeView1), c.tree);
        // With a picked list the tree is filled but the editor text is expected to stay empty.
        // With only the settings missing, both show the usual list.
        EXPECT_EQ(editor.Memo1->toPlainText(), c.editor);
        EXPECT_FALSE(editor.UnsavedChanges());
    }
}

// Two leading spaces put "B" at level 2 directly under "A" at level 0. Level 1 is skipped, so the
// entry has no parent to hang on, and creation stops with an error.
TEST_F(EditorTest, FailedTreeEndsCreationAtThatStep)
{
    // The settings file is left out on purpose: if creation went on past the tree, its notice
    // would show up in Asked().
    medium.write("Autorun/List.txt", "A\r\n  B\r\n");
    Open();

    // Entries read before the bad one stay in the tree.
    EXPECT_EQ(TopLevelTexts(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("error: Invalid level (2) for item \"B\"")});
    // The later steps did not run: no text, no question for the missing
    // settings file, the help text box at its designed place.
    EXPECT_EQ(EditorText(), QString());
    // A completed creation moves the box to 74, as the help panel test checks; 72 shows that this
    // step was not reached.
    EXPECT_EQ(form->Memo2->y(), 72);
    EXPECT_TRUE(form->isVisible());
}

// A drag of the help panel's splitter handle by `dy` pixels.
void DragHelpSplitter(QSplitter* splitter, int dy)
{
    // QSplitter never shows handle 0; handle 1 is the one between the first and the second widget.
    QWidget* handle = splitter->handle(1);
    const QPoint start(handle->width() / 2, 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // The splitter handle ignores moves that don't report the left button as held, so the event is
    // built by hand: NoButton as the cause, LeftButton in the held state. A negative dy moves the
    // pointer up.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)),
                     handle->mapToGlobal(QPointF(start + QPoint(0, dy))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, dy));
}

// F1 switches between 48 and 248, a double-click between 48 and 72, and from any other height both
// are expected to return to 48 where the rows try it.
TEST_F(EditorTest, HelpPanelHeightsFollowF1DoubleClicksAndTheSplitter)
{
    WriteCatalog();
    Open();
    const auto doubleClick = [this] { QTest::mouseDClick(form->Panel14, Qt::LeftButton, {}, QPoint(300, 23)); };
    const auto f1 = [this] { Press(Qt::Key_F1); };
    // The panel lies below the handle, so dragging up by 100 makes it 100 higher: 48 becomes 148.
    const auto drag = [this] { DragHelpSplitter(form->Splitter5, -100); };
    struct Step {
        const char* name;
        std::function<void()> act;
        int height;
    };
    // Each height depends on the one before, so the order of the rows is part of the test.
    const Step steps[] = {
        {"F1 raises the help text", f1, 248},
        {"F1 lowers it again", f1, 48},
        {"a double-click shows the second path row", doubleClick, 72},
        {"F1 at 72 goes back to 48", f1, 48},
        {"F1 again", f1, 248},
        {"a double-click at 248 goes back to 48", doubleClick, 48},
        {"the splitter drags it to any height", drag, 148},
        {"a double-click after a drag goes back to 48", doubleClick, 48},
    };
    EXPECT_EQ(form->StartHeight(), 48);
    EXPECT_EQ(form->Memo2->y(), 74);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(form->Panel14->height(), step.height);
        // The text box starts at 74 and leaves 5 pixels below it: a panel of 248 gives 169, one of
        // 148 gives 69. At 48 and 72 the difference is negative, and the height is held at 0.
        EXPECT_EQ(form->Memo2->height(), std::max(0, step.height - 74 - 5));
        EXPECT_EQ(form->Memo2->width(), form->Panel14->width() - 8);
    }
}

TEST_F(EditorTest, DoubleClickOnAControlOfTheHelpPanelLeavesItsHeight)
{
    WriteCatalog();
    Open();
    QTest::mouseDClick(form->Label1, Qt::LeftButton);
    QTest::mouseDClick(form->Panel22, Qt::LeftButton, {}, QPoint(1, 1));
    // Only the left button double-clicks.
    QTest::mouseDClick(form->Panel14, Qt::RightButton, {}, QPoint(300, 23));
    // 48 is the starting height; a double-click that reached the panel would have made it 72.
    EXPECT_EQ(form->Panel14->height(), 48);
}

// F2, F3 and F4 act on Memo1 even when another field has the focus, so the focus is put on Edit1
// before most of the presses.
TEST_F(EditorTest, FunctionKeysPasteUndoAndDeleteInTheEditor)
{
    WriteCatalog();
    Open();
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    form->Edit1->setFocus();

    // The caret is still at the start of the freshly loaded text, so the paste lands before "A".
    Press(Qt::Key_F2);
    EXPECT_EQ(EditorText(), QStringLiteral("XYA\nB\n"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Edit1"));
    EXPECT_TRUE(form->UnsavedChanges());
    EXPECT_TRUE(form->Label1->isVisible());

    // Shift changes nothing: the same text is pasted once more, after the first.
    Press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(EditorText(), QStringLiteral("XYXYA\nB\n"));

    form->Edit1->setFocus();
    // One F3 takes back one paste, not both, and moves the focus to the editor. The text still
    // differs from the loaded one, so the changes remain unsaved.
    Press(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    EXPECT_EQ(EditorText(), QStringLiteral("XYA\nB\n"));
    EXPECT_TRUE(form->UnsavedChanges());

    // Positions 0 to 3 cover "XYA". Edit1 is then selected as well, to show that F4 deletes the
    // editor's selection and not that of the focused field.
    QTextCursor cursor = form->Memo1->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    form->Memo1->setTextCursor(cursor);
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    Press(Qt::Key_F4);
    EXPECT_EQ(EditorText(), QStringLiteral("\nB\n"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Edit1"));

    // Without a selection F4 deletes nothing, unlike the Delete key, which would take the next
    // character.
    Press(Qt::Key_F4);
    EXPECT_EQ(EditorText(), QStringLiteral("\nB\n"));
}

TEST_F(EditorTest, RightButtonInTheEditorPastesAtTheCaret)
{
    WriteCatalog();
    Open();
    QGuiApplication::clipboard()->setText(QStringLiteral("new"));
    QTextCursor cursor = form->Memo1->textCursor();
    // In "A\nB\n" positions 2 to 3 cover just the "B", so the paste is expected to replace it.
    cursor.setPosition(2);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    form->Memo1->setTextCursor(cursor);

    // The click is far from the selection: the text must go where the caret was, not where the
    // mouse points.
    QTest::mousePress(form->Memo1->viewport(), Qt::RightButton, {}, QPoint(200, 100));
    QTest::mouseRelease(form->Memo1->viewport(), Qt::RightButton, {}, QPoint(200, 100));
    EXPECT_EQ(EditorText(), QStringLiteral("A\nnew\n"));
    EXPECT_TRUE(form->UnsavedChanges());

    // Some platforms paste with the middle button; here it must leave the text alone.
    QTest::mouseClick(form->Memo1->viewport(), Qt::MiddleButton, {}, QPoint(200, 100));
    EXPECT_EQ(EditorText(), QStringLiteral("A\nnew\n"));
}

// The overwrite question is taken as the sign that saving began; the file itself isn't checked
// here.
TEST_F(EditorTest, CtrlSSavesWhateverElseIsHeld)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    };
    const Case cases[] = {
        {"Ctrl+S", Qt::ControlModifier, true},
        {"Ctrl+Shift+S", Qt::ControlModifier | Qt::ShiftModifier, true},
        {"Ctrl+Alt+S", Qt::ControlModifier | Qt::AltModifier, true},
        {"S alone", Qt::NoModifier, false},
    };
    WriteCatalog();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all rows, so questions from the previous row have to be dropped first.
        services.dialogs.asked.clear();
        Press(Qt::Key_S, c.modifiers);
        const QStringList expected{QStringLiteral("confirm: Перезаписать файл ") + Path(kListAsNamed) +
                                   QStringLiteral(" ?")};
        EXPECT_EQ(Asked(), c.saves ? expected : QStringList());
    }
}

TEST_F(EditorTest, ButtonStripDragsSideways)
{
    WriteCatalog();
    Open();
    QWidget* strip = form->Panel7;
    const int top = strip->y();
    // x is relative to the strip at its current place, and the screen position is worked out anew
    // on each call, because the strip moves between events.
    const auto mouse = [strip](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(x, 5), strip->mapToGlobal(QPointF(x, 5)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    };

    mouse(QEvent::MouseButtonPress, 189, Qt::LeftButton); // between "Un" and "Сохранить"
    mouse(QEvent::MouseMove, 150, Qt::LeftButton);
    // The strip started at 165, and the pointer went from 189 to 150, which is 39 to the left: 165
    // - 39 = 126.
    EXPECT_EQ(strip->x(), 165 - 39);
    mouse(QEvent::MouseMove, 150 - 500, Qt::LeftButton); // past the left end
    // The strip followed the pointer, so the grabbed point is at 189 again. The move to -350 is
    // thus 539 further left, giving -413; the strip isn't stopped at the edge.
    EXPECT_EQ(strip->x(), 165 - 39 - 539);
    EXPECT_EQ(strip->y(), top);
    mouse(QEvent::MouseButtonRelease, 0, Qt::NoButton);
    // After the release a move without a held button must not shift the strip.
    mouse(QEvent::MouseMove, 300, Qt::NoButton);
    EXPECT_EQ(strip->x(), 165 - 39 - 539);

    const int before = strip->x();
    // A press that begins on a button belongs to that button and must not start a drag of the
    // strip.
    QTest::mousePress(form->SpeedButton14, Qt::LeftButton);
    QTest::mouseMove(form->SpeedButton14, QPoint(40, 5));
    QTest::mouseRelease(form->SpeedButton14, Qt::LeftButton);
    EXPECT_EQ(strip->x(), before);
    EXPECT_FALSE(form->StripDragging);
}

TEST_F(EditorTest, ResizingKeepsColumnWidthsAndTheStripsProportionalPlace)
{
    WriteCatalog();
    Open();
    // Taken before the resize, as the expected place is computed from the old centre and the old
    // width.
    const int centre = form->Panel7->x() + form->Panel7->width() / 2;
    const int stripWidth = form->Panel3->width();
    form->resize(form->width() + 220, form->height() + 100);
    // Lets pending resize and layout events be handled before the geometry is read.
    QCoreApplication::processEvents();

    EXPECT_EQ(form->Panel4->width(), 150);
    EXPECT_EQ(form->Panel5->width(), 446);
    // The last column takes the whole extra width; the other two keep theirs.
    EXPECT_EQ(form->Panel6->width(), 170 + 220);
    EXPECT_EQ(form->Panel14->height(), 48);
    EXPECT_EQ(form->Panel3->height(), 24);
    // QRect::right() is x + width - 1, so this leaves one free pixel column at the strip's right
    // edge.
    EXPECT_EQ(form->Panel15->geometry().right(), form->Panel3->width() - 2);
    // The centre keeps its share of the width. Multiplying before dividing matters, as integer
    // division would otherwise lose the fraction.
    EXPECT_EQ(form->Panel7->x() + form->Panel7->width() / 2, centre * (stripWidth + 220) / stripWidth);
}

TEST_F(EditorTest, CloseAsksOnlyWithUnsavedChangesAndEndsTheProgram)
{
    struct Case {
        const char* name;
        bool edit;
        // The scripted reply to the question; nullopt in the row where no question may appear.
        std::optional<platform::Answer> answer;
        bool closes;
    };
    const Case cases[] = {
        {"no changes", false, std::nullopt, true},
        {"changes, Yes", true, platform::Answer::Yes, true},
        {"changes, No", true, platform::Answer::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempMedium folder;
        platform::testing::TestServices doubles;
        folder.write("Autorun/List.txt", kList);
        folder.write("Autorun/setting.ini", kSettings);
        QWidget catalog;
        catalog.show();
        auto* editor = new TFormEdit(folder.root() / "", nullptr, &catalog);
        editor->show();
        // The caret is at the start of the text, so the typed "Z" gives "ZA" and marks the editor
        // as changed.
        if (c.edit)
            QTest::keyClicks(editor->Memo1, QStringLiteral("Z"));
        if (c.answer)
            doubles.dialogs.answers.push_back(*c.answer);

        // close() returns false when the window refuses. The editor is still read below, so
        // closing must not delete it on the spot.
        EXPECT_EQ(editor->close(), c.closes);
        EXPECT_EQ(doubles.dialogs.asked.size(), c.edit ? 1 : 0);
        if (c.edit) {
            EXPECT_TRUE(doubles.dialogs.asked[0].endsWith(
                QStringLiteral(": Изменения в редакторе не сохранины. Всё равно выход?")));
        }
        // The catalog window shares the editor's fate: it closes with it and stays open when the
        // author answers No.
        EXPECT_EQ(catalog.isVisible(), !c.closes);
        EXPECT_EQ(editor->isVisible(), !c.closes);
        EXPECT_EQ(editor->Memo1->toPlainText(), c.edit ? QStringLiteral("ZA\nB\n") : QStringLiteral("A\nB\n"));
        // Leaving with Yes discards the changes: the list on disk keeps its old bytes in every
        // row.
        EXPECT_EQ(folder.read("Autorun/List.txt"), kList);
    }
}

TEST_F(EditorTest, FontButtonGivesTheEditorTheChosenFont)
{
    WriteCatalog();
    Open();
    const QFont designed = form->Memo1->font();
    QFont chosen(QStringLiteral("Courier"));
    chosen.setPixelSize(20);
    // The two replies are used in order: the first click is cancelled and must leave the font
    // alone, the second returns the chosen font.
    services.dialogs.fonts = {std::nullopt, chosen};

    Click(form->SpeedBut_Font);
    EXPECT_EQ(form->Memo1->font(), designed);
    Click(form->SpeedBut_Font);
    EXPECT_EQ(form->Memo1->font().family(), chosen.family());
    EXPECT_EQ(form->Memo1->font().pixelSize(), 20);
    // The dialog is opened with the editor's current font, which on the first click is still the
    // designed one.
    EXPECT_EQ(services.dialogs.asked.first(), QStringLiteral("font: ") + designed.family());
}

// The edit buttons act on whatever has the focus, so clicking them must not take it away.
// SpeedButton7 and SpeedButton6 move it on purpose, to Edit1 and to the editor.
TEST_F(EditorTest, FocusButtonsAndEditActionsWorkOnTheFocusedField)
{
    WriteCatalog();
    Open();
    Click(form->SpeedButton7);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    form->Edit1->setSelection(0, 4);

    // An emptied clipboard proves that "Edit" below was put there by the copy button.
    QGuiApplication::clipboard()->clear();
    Click(form->SpeedButton1); // "C"
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Edit"));
    Click(form->SpeedButton4); // "&Del"
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1"));
    // Deleting "Edit" leaves "1" with nothing selected, so the delete action has nothing left to
    // act on.
    EXPECT_FALSE(form->SpeedButton4->isEnabled());
    Click(form->SpeedButton5); // "Un"
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Edit1"));

    Click(form->SpeedButton6);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
    // Selecting all first makes the paste replace the whole list with the "Edit" copied from the
    // field, while the field stays as it was.
    Click(form->SpeedButton3); // "All"
    Click(form->SpeedButton2); // "P"
    EXPECT_EQ(EditorText(), QStringLiteral("Edit"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Edit1"));
}

TEST_F(EditorTest, EditActionsAreEnabledOnlyWithSomethingToActOn)
{
    WriteCatalog();
    Open();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool copy, paste, undo, erase, all;
    };
    // The rows build on each other: typing "Z" replaces the selection made just before, which ends
    // copy and delete and begins undo, and the clipboard emptied in the fifth row is still empty
    // in the sixth.
    const Case cases[] = {
        {"tree focused", [this] { form->TreeView1->setFocus(); }, false, false, false, false, false},
        {"editor just loaded", [this] { form->Memo1->setFocus(); }, false, true, false, false, true},
        {"editor with a selection", [this] { form->Memo1->selectAll(); }, true, true, false, true, true},
        {"after an edit", [this] { QTest::keyClicks(form->Memo1, QStringLiteral("Z")); }, false, true, true, false,
         true},
        {"empty clipboard", [] { QGuiApplication::clipboard()->clear(); }, false, false, true, false, true},
        {"empty field",
         [this] {
             // Clearing the field is itself an edit that can be undone, so undo is enabled
             // although the field has no text to select.
             form->Edit2->clear();
             form->Edit2->setFocus();
         },
         false, false, true, false, false},
    };
    // Paste depends on the clipboard, so it needs a known text before the first row.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        EXPECT_EQ(form->EditCopy1->isEnabled(), c.copy);
        EXPECT_EQ(form->EditPaste1->isEnabled(), c.paste);
        EXPECT_EQ(form->EditUndo1->isEnabled(), c.undo);
        EXPECT_EQ(form->EditDelete1->isEnabled(), c.erase);
        EXPECT_EQ(form->EditSelectAll1->isEnabled(), c.all);
        // The button follows its action, so both must agree.
        EXPECT_EQ(form->SpeedButton1->isEnabled(), c.copy);
    }
}

// Panels are the button face, as the flat buttons on them need to look like
// buttons; only the frame around them has a colour of its own.
TEST_F(EditorTest, PanelsHaveTheButtonFaceColour)
{
    WriteCatalog();
    Open();
    const QColor buttonFace = controls::ColorToQColor(controls::clBtnFace);
    // The frame must differ from the button face, or a panel that merely let the frame's colour
    // through would pass.
    ASSERT_NE(form->Panel1->palette().color(QPalette::Window), buttonFace);
    const QImage shot = form->grab().toImage();
    // Places on each panel that no control covers.
    const std::tuple<const char*, QWidget*, QPoint> places[] = {
        {"tree column buttons", form->Panel12, {146, 10}}, {"help panel", form->Panel14, {195, 12}},
        {"under the file list", form->Panel16, {168, 9}},  {"bottom strip", form->Panel3, {100, 12}},
        {"root buttons", form->Panel15, {10, 10}},
    };
    for (const auto& [name, panel, place] : places) {
        SCOPED_TRACE(name);
        // Makes sure the sampled pixel is the panel's own; if the layout changes and a control
        // covers the place, the test stops here.
        ASSERT_EQ(panel->childAt(place), nullptr);
        EXPECT_EQ(shot.pixelColor(panel->mapTo(form.get(), place)), buttonFace);
    }
}

// "Обновить" and "Построить INI" look like any flat button, holding the left
// button on them opens nothing, and the right button opens their menu.
TEST_F(EditorTest, TreeColumnButtonsOpenTheirMenuOnTheRightButtonOnly)
{
    WriteCatalog();
    Open();
    for (QToolButton* button : {form->SpeedBut_ReopenTree, form->SpeedButton8}) {
        SCOPED_TRACE(button->text().toStdString());
        // A plain flat button with the same text, parent and geometry. Equal pictures mean that
        // the real one shows no sign of its menu, such as an arrow.
        QToolButton twin(button->parentWidget());
        twin.setText(button->text());
        twin.setGeometry(button->geometry());
        twin.setAutoRaise(true);
        twin.setFocusPolicy(Qt::NoFocus);
        twin.show();
        EXPECT_EQ(button->grab().toImage(), twin.grab().toImage());

        QWidget* popupWhileHeld = nullptr;
        // Fires while the wait below runs, with the button held for 1.5 seconds, long enough for a
        // delayed menu to open. It notes the popup and closes it, so that an open menu can't block
        // the test.
        QTimer::singleShot(1500, [&popupWhileHeld] {
            popupWhileHeld = QApplication::activePopupWidget();
            if (popupWhileHeld)
                popupWhileHeld->close();
        });
        QTest::mousePress(button, Qt::LeftButton);
        // Must outlast the timer, whose function writes to a local variable of this loop pass.
        QTest::qWait(1700);
        // Releasing outside the button keeps the press from counting as a click, which would run
        // the button's action.
        QTest::mouseRelease(button, Qt::LeftButton, {}, {-5, -5});
        EXPECT_EQ(popupWhileHeld, nullptr);

        // The context menu event is sent directly, since it normally comes from the platform and
        // not from the button press itself.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {10, 5}, button->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(button, &rightClick);
        // The menu has to be visible as soon as the event returns, so it must be opened without
        // waiting for a choice. Both buttons share this menu.
        EXPECT_TRUE(form->PopupMenu7->isVisible());
        EXPECT_TRUE(form->PopupMenu7->actions().contains(form->NIniPostroitXP));
        // Closed so that the next button starts without an open popup.
        form->PopupMenu7->close();
    }
}

} // namespace
