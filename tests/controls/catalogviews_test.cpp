/*
 * Writes small catalog files to a temporary medium, loads them into the catalog tree or a text
 * pane, and checks what the widget shows and what a pane saves back. Tree tests read through the
 * view's model, where text is decoded for display while the bytes of an entry stay available
 * through EntryBytes. Pane tests compare a saved file with the expected bytes, or count
 * textChanged signals to see whether a load touched the pane. The failure tests pin down what must
 * survive a throwing load or save. Tests of keys and focus need a shown, active window before they
 * send anything.
 */
#include "controls/catalogviews.h"

#include "controls/catalogtree.h"
#include "controls/quietfocus.h"

#include "catalog/errors.h"
#include "catalog/textrules.h"
#include "tempmedium.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QToolTip>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The texts of an entry's children, or of the top level.
QStringList Texts(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, 0, parent).data().toString();
    return texts;
}

// One leading space and one leading tab each put an entry one level down, so both indented lines
// become children of the first. Blanks at the end of a name are kept, which is why the first
// child's text ends in a space.
TEST(CatalogTree, ShowsDecodedTextAndKeepsTheFileBytes)
{
    TempMedium medium;
    medium.write("List.txt", Cp("Графика\r\n Просмотр \r\n\tФильтры\r\nОфис\r\n"));
    controls::CatalogTreeView tree;
    controls::LoadCatalogTree(&tree, medium.root() / "List.txt");
    const controls::CatalogTreeModel& model = *tree.Model();

    EXPECT_EQ(Texts(model), (QStringList{QStringLiteral("Графика"), QStringLiteral("Офис")}));
    const QModelIndex group = model.index(0, 0);
    EXPECT_EQ(Texts(model, group), (QStringList{QStringLiteral("Просмотр "), QStringLiteral("Фильтры")}));
    // The stored bytes have the indenting tab and the line break removed but stay in the file's
    // encoding, unlike the decoded text from data().
    EXPECT_EQ(controls::EntryBytes(model.index(1, 0, group)), Cp("Фильтры"));
    EXPECT_EQ(model.index(1, 0, group).parent(), group);
    EXPECT_FALSE(group.parent().isValid());
    // An invalid index is a legal argument and gives an empty string.
    EXPECT_EQ(controls::EntryBytes(QModelIndex()), "");
    EXPECT_FALSE(model.flags(group).testFlag(Qt::ItemIsEditable));
}

// Entry numbers follow the lines of the file, which is the tree walked parent first: A, B, C, D,
// E, F, B are 0 to 6. The name B occurs twice, so a number has to identify a position and not a
// text.
TEST(CatalogTree, NumbersEntriesInFileOrder)
{
    TempMedium medium;
    medium.write("List.txt", "A\r\n B\r\n  C\r\n D\r\nE\r\n F\r\nB\r\n");
    controls::CatalogTreeView tree;
    controls::LoadCatalogTree(&tree, medium.root() / "List.txt");
    const controls::CatalogTreeModel& model = *tree.Model();

    QStringList inOrder;
    for (int number = 0; number < model.EntryCount(); ++number) {
        const QModelIndex entry = model.EntryAt(number);
        inOrder << entry.data().toString();
        // Rebuilding the index from its row and parent must give an equal index, or views and
        // selections would treat one entry as two.
        EXPECT_EQ(model.index(entry.row(), 0, entry.parent()), entry) << number;
    }
    EXPECT_EQ(inOrder.join(QString()), QStringLiteral("ABCDEFB"));
    // Seven entries take the numbers 0 to 6, so 7 is the first one past the end and gives an
    // invalid index instead of an error.
    EXPECT_FALSE(model.EntryAt(7).isValid());
}

TEST(CatalogTree, TakingTheFocusMarksNothingAndTheFirstDownSelectsTheFirstEntry)
{
    TempMedium medium;
    medium.write("List.txt", "A\r\n B\r\nC\r\n");
    controls::CatalogTreeView tree;
    controls::LoadCatalogTree(&tree, medium.root() / "List.txt");
    tree.show();
    tree.activateWindow();
    // A widget reports focus only while its window is active, so hasFocus() below depends on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tree));

    tree.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tree.hasFocus());
    // Qt's item views normally choose a current item when they gain focus without one; here there
    // must be no current, selected or expanded entry afterwards. Entry 0 has a child, so expanding
    // it would be possible.
    EXPECT_FALSE(tree.currentIndex().isValid());
    EXPECT_FALSE(tree.SelectedEntry().isValid());
    EXPECT_FALSE(tree.isExpanded(tree.Model()->EntryAt(0)));

    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(tree.SelectedEntry(), tree.Model()->EntryAt(0));
}

// With nothing selected the first key acts as the key does, as if the cursor
// stood just outside the entries, in the catalog tree and in a folder tree
// alike; the toolkit's view would take each of them to the first entry.
TEST(CatalogTree, TheFirstKeyWithNothingSelectedActsAsTheKeyDoes)
{
    struct Case {
        Qt::Key key;
        // For the two page keys this is just the label in the trace; their result is checked as a
        // range further down.
        const char* selects;
    };
    const Case cases[] = {
        {Qt::Key_Down, "01"},
        {Qt::Key_Home, "01"},
        {Qt::Key_Up, "40 b"},
        {Qt::Key_End, "40 b"},
        {Qt::Key_PageDown, "page below 01"},
        {Qt::Key_PageUp, "page above 40 b"},
    };
    TempMedium medium;
    std::string list;
    // Two digits with a leading zero make the text order equal the number order, which the string
    // comparisons for the page keys rely on.
    for (int number = 1; number <= 40; ++number)
        list += QString::asprintf("%02d\r\n", number).toStdString();
    // These two become children of entry 40, so with 40 expanded the last visible row is "40 b"
    // and not a top-level entry.
    list += " 40 a\r\n 40 b\r\n";
    medium.write("List.txt", list);

    QStandardItemModel folders;
    for (int number = 1; number <= 40; ++number)
        folders.appendRow(new QStandardItem(QString::asprintf("%02d", number)));
    folders.item(39)->appendRow({new QStandardItem(QStringLiteral("40 a"))});
    folders.item(39)->appendRow({new QStandardItem(QStringLiteral("40 b"))});

    controls::CatalogTreeView catalog;
    controls::LoadCatalogTree(&catalog, medium.root() / "List.txt");
    controls::QuietFocusTree<QTreeView> folderTree;
    folderTree.setModel(&folders);
    for (QTreeView* tree : {static_cast<QTreeView*>(&catalog), static_cast<QTreeView*>(&folderTree)}) {
        tree->resize(150, 200);
        tree->show();
        tree->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tree));
        // Row 39 is entry 40. Collapsed, it would itself be the last visible row, and Up and End
        // could not reach "40 b".
        tree->expand(tree->model()->index(39, 0));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tree == &catalog ? "catalog tree, " : "folder tree, ") + c.selects);
            // The selection and scroll position left by the previous key are cleared, so that the
            // next key also starts from nothing.
            tree->setCurrentIndex({});
            tree->scrollToTop();
            ASSERT_FALSE(tree->currentIndex().isValid());
            QTest::keyClick(tree, c.key);
            // With nothing selected, value(0) is an invalid index and the text is empty, so the
            // checks fail instead of reading past the list.
            const QString selected = tree->selectionModel()->selectedIndexes().value(0).data().toString();
            const QString expected = QString::fromUtf8(c.selects);
            // A page is about ten rows here.
            if (c.key == Qt::Key_PageDown)
                EXPECT_TRUE(selected > QStringLiteral("03") && selected < QStringLiteral("20"))
                    << selected.toStdString();
            else if (c.key == Qt::Key_PageUp)
                EXPECT_TRUE(selected > QStringLiteral("20") && selected < QStringLiteral("40"))
                    << selected.toStdString();
            else
                EXPECT_EQ(selected, expected);
        }
        tree->hide();
    }
}

// A name wider than the tree is shown cut; its tooltip gives it whole, and
// a name shown whole has none.
TEST(CatalogTree, ANameCutByTheTreesWidthShowsWholeInItsTooltip)
{
    const QString longName = QStringLiteral("Очень длинное название программы, которое не помещается в дерево");
    TempMedium medium;
    medium.write("List.txt", Cp("Офис\r\n" + longName.toStdString() + "\r\n"));
    controls::CatalogTreeView tree;
    controls::LoadCatalogTree(&tree, medium.root() / "List.txt");
    tree.resize(160, 120);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    // Asks for the tooltip of one row by sending the help event straight to the viewport, where
    // item views handle it. An earlier tip is hidden first and waited out, because hiding may take
    // effect late and the old text would pass for this row's answer.
    const auto tipAt = [&tree](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = tree.visualRect(tree.model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(1), longName);
    EXPECT_EQ(tipAt(0), QString());
    QToolTip::hideText();
}

TEST(CatalogTree, FailedLoadsKeepWhatTheyMust)
{
    TempMedium medium;
    medium.write("good.txt", "Kept\r\n");
    medium.write("jump.txt", "A\r\n  B\r\n");
    controls::CatalogTreeView tree;
    controls::LoadCatalogTree(&tree, medium.root() / "good.txt");
    // The reference is taken before the failing loads, so the checks below count on the tree
    // keeping the same model object throughout.
    const controls::CatalogTreeModel& model = *tree.Model();

    EXPECT_THROW(controls::LoadCatalogTree(&tree, medium.root() / "missing.txt"), catalog::EFOpenError);
    // A file that cannot be opened leaves the earlier entries in place.
    EXPECT_EQ(Texts(model), QStringList{QStringLiteral("Kept")});

    EXPECT_THROW(controls::LoadCatalogTree(&tree, medium.root() / "jump.txt"), catalog::ETreeViewError);
    // The second line goes from level 0 to level 2, which is an error found while the tree is
    // being filled. The old entries are gone by then, and A, read before the bad line, stays
    // without children.
    EXPECT_EQ(Texts(model), QStringList{QStringLiteral("A")});
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
}

TEST(CatalogViews, PaneRoundTripMakesLineBreaksCrLfAndKeepsEveryByte)
{
    TempMedium medium;
    std::string allBytes;
    for (int b = 1; b < 256; ++b) {
        // CR and LF are left out because they would be rewritten as breaks; the other 253 values
        // from 1 to 255 must come back unchanged.
        if (b != '\r' && b != '\n')
            allBytes += char(b);
    }
    // A lone CR, a lone LF and LF followed by CR are breaks, the last pair counting as two. The
    // explicit length 6 keeps the zero byte in the string; the expected output shows that the text
    // ends at that zero and "after" is dropped.
    medium.write("in.txt", "one\rtwo\nthree\n\r" + allBytes + std::string("\0after", 6));
    for (const bool readOnly : {false, true}) {
        QPlainTextEdit pane;
        pane.setReadOnly(readOnly);
        controls::LoadTextFile(&pane, medium.root() / "in.txt");
        controls::SaveTextFile(&pane, medium.root() / "out.txt");

        EXPECT_EQ(medium.read("out.txt"), "one\r\ntwo\r\nthree\r\n\r\n" + allBytes) << readOnly;
    }
}

// A read-only pane lays long texts out in pieces; its text stays the file's,
// whatever the shape of the lines.
TEST(CatalogViews, PaneKeepsLongLinesAndManyLinesWhole)
{
    std::string words;
    while (words.size() < 30000)
        words += "word ";
    std::string shortLines;
    for (int i = 0; i < 5000; ++i)
        shortLines += "ab\r\n";
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"one line without a blank", std::string(30000, 'x')},
        {"one line of words, then a short one", words + "\r\nend\r\n"},
        {"many short lines", shortLines},
        {"only line breaks", std::string(20000, '\n')},
        {"lines around the length at which the pane cuts them",
         std::string(8191, 'a') + "\r\n" + std::string(8192, 'b') + "\r\n" + std::string(8193, 'c') + "\r\n\r\n" +
             std::string(16384, 'd')},
        {"a long line after short ones", "x\r\ny\r\n" + std::string(20000, 'z') + " " + words},
    };
    TempMedium medium;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("in.txt", c.file);
        // Taking the expected text from the catalog's own conversion leaves this test with one
        // question: whether cutting long text into pieces changes it.
        const std::string expected = catalog::PaneTextFromFile(c.file);
        QPlainTextEdit pane;
        pane.setReadOnly(true);
        controls::LoadTextFile(&pane, medium.root() / "in.txt");
        controls::SaveTextFile(&pane, medium.root() / "out.txt");
        EXPECT_EQ(medium.read("out.txt"), expected);

        // Loading the same file again must be recognised as no change even though a read-only pane
        // holds the text in pieces.
        QSignalSpy changes(&pane, &QPlainTextEdit::textChanged);
        controls::LoadTextFile(&pane, medium.root() / "in.txt");
        EXPECT_EQ(changes.count(), 0);
    }
}

// The same rule for an editable pane. Putting equal text again would reset the cursor and the undo
// history.
TEST(CatalogViews, EqualTextIsNotPutAgain)
{
    TempMedium medium;
    medium.write("a.txt", "Same\r\n");
    QPlainTextEdit pane;
    controls::LoadTextFile(&pane, medium.root() / "a.txt");
    QSignalSpy changes(&pane, &QPlainTextEdit::textChanged);
    controls::LoadTextFile(&pane, medium.root() / "a.txt");
    EXPECT_EQ(changes.count(), 0);
}

// The file holds zero bytes only, so reading it would give an empty text:
// the refusal comes from the file's size.
TEST(CatalogViews, AFileLargerThanThePaneIsRefusedFromItsSize)
{
    TempMedium medium;
    medium.write("big.txt", "");
    const std::filesystem::path big = medium.root() / "big.txt";
    QPlainTextEdit pane;
    pane.setPlainText(QStringLiteral("before"));

    // Growing the file fills it with zero bytes. One byte over the capacity is refused with the
    // old text kept; exactly the capacity is accepted, and "before" giving way to an empty text
    // proves that the load ran.
    std::filesystem::resize_file(big, catalog::kPaneCapacity + 1);
    EXPECT_THROW(controls::LoadTextFile(&pane, big), catalog::EInvalidOperation);
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("before"));

    std::filesystem::resize_file(big, catalog::kPaneCapacity);
    controls::LoadTextFile(&pane, big);
    EXPECT_EQ(pane.toPlainText(), QString());
}

TEST(CatalogViews, UnencodableCharacterIsRefusedAndNothingWritten)
{
    TempMedium medium;
    medium.write("list.txt", "old\r\n");
    QPlainTextEdit pane;
    pane.setPlainText(QStringLiteral("first\nsecond €\nthird ✓"));
    try {
        controls::SaveTextFile(&pane, medium.root() / "list.txt");
        ADD_FAILURE() << "no error";
    } catch (const controls::EUnencodableText& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Символ «✓» (U+2713) в строке 3 нельзя записать в кодировке Windows-1251"));
    }
    // The old contents survive only if the whole text is encoded before the file is opened for
    // writing.
    EXPECT_EQ(medium.read("list.txt"), "old\r\n");
}

} // namespace
