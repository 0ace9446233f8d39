#include "controls/catalogviews.h"

#include "catalog/errors.h"
#include "tempmedium.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(CatalogViews, TreeShowsDecodedTextAndKeepsTheFileBytes)
{
    TempMedium medium;
    medium.write("List.txt", Cp("Графика\r\n Просмотр \r\n\tФильтры\r\n"));
    QTreeWidget tree;
    controls::LoadCatalogTree(&tree, medium.root() / "List.txt");

    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QTreeWidgetItem* group = tree.topLevelItem(0);
    EXPECT_EQ(group->text(0), QStringLiteral("Графика"));
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->text(0), QStringLiteral("Просмотр "));
    EXPECT_EQ(controls::EntryBytes(group->child(1)), Cp("Фильтры"));
}

TEST(CatalogViews, FailedLoadsKeepWhatTheyMust)
{
    TempMedium medium;
    medium.write("good.txt", "Kept\r\n");
    medium.write("jump.txt", "A\r\n  B\r\n");
    QTreeWidget tree;
    controls::LoadCatalogTree(&tree, medium.root() / "good.txt");

    EXPECT_THROW(controls::LoadCatalogTree(&tree, medium.root() / "missing.txt"), catalog::EFOpenError);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Kept"));

    EXPECT_THROW(controls::LoadCatalogTree(&tree, medium.root() / "jump.txt"), catalog::ETreeViewError);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("A"));
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST(CatalogViews, PaneRoundTripMakesLineBreaksCrLfAndKeepsEveryByte)
{
    TempMedium medium;
    std::string allBytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            allBytes += char(b);
    }
    medium.write("in.txt", "one\rtwo\nthree\n\r" + allBytes + std::string("\0after", 6));
    QPlainTextEdit pane;
    controls::LoadTextFile(&pane, medium.root() / "in.txt");
    controls::SaveTextFile(&pane, medium.root() / "out.txt");

    EXPECT_EQ(medium.read("out.txt"), "one\r\ntwo\r\nthree\r\n\r\n" + allBytes);
}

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
    EXPECT_EQ(medium.read("list.txt"), "old\r\n");
}

} // namespace
