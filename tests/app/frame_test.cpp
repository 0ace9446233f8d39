#include "catalogwindow.h"

#include "controls/bbut.h"
#include "controls/catalogtree.h"
#include "controls/gradpanel.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>

namespace {

struct Placement {
    const char* name;
    QWidget* (*control)(const TFormSol&);
    QRect designed;
    QRect enlarged; // 1024 x 768 screen, default settings
    QRect restored; // 534 x 387
};

template <typename T, T* TFormSol::*member>
QWidget* Member(const TFormSol& form)
{
    return form.*member;
}

const Placement kPlacements[] = {
    {"GradPanel1",
     Member<controls::TGradPanel, &TFormSol::GradPanel1>,
     {0, 0, 526, 360},
     {0, 0, 824, 568},
     {0, 0, 534, 387}},
    {"GradPanel2",
     Member<controls::TGradPanel, &TFormSol::GradPanel2>,
     {1, 1, 524, 33},
     {1, 1, 822, 33},
     {1, 1, 532, 33}},
    {"BBut1", Member<controls::TBBut, &TFormSol::BBut1>, {452, 7, 20, 20}, {750, 7, 20, 20}, {460, 7, 20, 20}},
    {"BBut2", Member<controls::TBBut, &TFormSol::BBut2>, {476, 7, 20, 20}, {774, 7, 20, 20}, {484, 7, 20, 20}},
    {"BBut3", Member<controls::TBBut, &TFormSol::BBut3>, {500, 7, 20, 20}, {798, 7, 20, 20}, {508, 7, 20, 20}},
    // The tree grows 52 pixels and the pane loses 54 at its left on top of
    // what the anchors give them.
    {"TreeView1Sol",
     Member<controls::CatalogTreeView, &TFormSol::TreeView1Sol>,
     {17, 41, 167, 264},
     {17, 41, 219, 472},
     {17, 41, 167, 291}},
    {"Memo1", Member<QPlainTextEdit, &TFormSol::Memo1>, {210, 41, 299, 304}, {264, 41, 543, 512}, {210, 41, 307, 331}},
    {"InstallBt1",
     Member<QToolButton, &TFormSol::InstallBt1>,
     {17, 309, 75, 16},
     {17, 517, 75, 16},
     {17, 336, 75, 16}},
    {"ExplorerBt1",
     Member<QToolButton, &TFormSol::ExplorerBt1>,
     {98, 309, 85, 16},
     {98, 517, 85, 16},
     {98, 336, 85, 16}},
    {"SpeedButton3",
     Member<QToolButton, &TFormSol::SpeedButton3>,
     {17, 330, 81, 17},
     {17, 538, 81, 17},
     {17, 357, 81, 17}},
    {"SpeedButton4",
     Member<QToolButton, &TFormSol::SpeedButton4>,
     {104, 330, 79, 17},
     {104, 538, 79, 17},
     {104, 357, 79, 17}},
};

void ExpectPlacements(const TFormSol& form, QRect Placement::*which)
{
    for (const Placement& p : kPlacements)
        EXPECT_EQ(p.control(form)->geometry(), p.*which) << p.name;
}

void PanelMouse(controls::TGradPanel* panel, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, panel->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
}

TEST_F(CatalogWindowTest, LayoutFollowsEnlargeAndRestore)
{
    Open("", "");
    EXPECT_EQ(form->size(), QSize(526, 360));
    EXPECT_EQ(form->pos(), QPoint(249, 204));
    ExpectPlacements(*form, &Placement::designed);

    form->BBut2->Click();
    EXPECT_EQ(form->geometry(), QRect(100, 100, 824, 568));
    ExpectPlacements(*form, &Placement::enlarged);
    EXPECT_TRUE(form->Enlarged);

    form->BBut2->Click();
    EXPECT_EQ(form->geometry(), QRect(249, 204, 534, 387));
    ExpectPlacements(*form, &Placement::restored);
    EXPECT_FALSE(form->Enlarged);
    EXPECT_EQ(form->BBut2->toolTip(), QStringLiteral("Развернуть"));
}

TEST_F(CatalogWindowTest, EnlargedSizeFollowsTheScreenAndTheSettings)
{
    struct Case {
        const char* name;
        QSize screen;
        const char* form;
        QRect enlarged;
    };
    const Case cases[] = {
        {"1024 x 768, defaults", {1024, 768}, "", {100, 100, 824, 568}},
        {"800 x 600, defaults", {800, 600}, "", {100, 100, 600, 400}},
        {"exactly screen - 30 stays", {1024, 768}, "Width+=270\r\nHeight+=270", {15, 15, 994, 738}},
        {"past screen - 30 drops to screen - 100", {1024, 768}, "Width+=271\r\nHeight+=271", {50, 50, 924, 668}},
        {"not a number: the default", {1024, 768}, "Width+=wide", {100, 100, 824, 568}},
        {"negative: never below the designed size, so the window stays",
         {1024, 768},
         "Width+=-1000\r\nHeight+=-1000",
         {249, 204, 526, 360}},
        {"one side negative", {1024, 768}, "Width+=-1000", {249, 100, 526, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.screen.size = c.screen;
        Open("", std::string("[Form]\r\n") + c.form + "\r\n");
        QFont font = form->Memo1->font();
        font.setPointSize(16);
        form->Memo1->setFont(font);

        form->SpeedButton6Click();
        EXPECT_EQ(form->geometry(), c.enlarged);
        EXPECT_EQ(form->Memo1->font().pointSize(), 10);
        form->SpeedButton6Click();
        EXPECT_EQ(form->size(), c.enlarged.size() == QSize(526, 360) ? QSize(526, 360) : QSize(534, 387));
        EXPECT_EQ(form->Memo1->font().pointSize(), 8);
    }
}

// At a high display scale the screen is small in the window's pixels (a
// 1024 x 768 screen at 150 % is 683 x 512): the enlarged size is no larger
// than the window, which then keeps its size, place and layout, and restore
// puts back exactly what was there. A window that grows too little to give
// the pane back what it would lose keeps the tree and the pane as they are.
TEST_F(CatalogWindowTest, EnlargeThatCannotMakeTheWindowLargerLeavesTheLayout)
{
    struct Case {
        const char* name;
        QSize screen;
        const char* form;
        bool restoredFirst;
        QSize enlarged;
    };
    const Case cases[] = {
        {"150 % on 1024 x 768", {683, 512}, "", false, {526, 360}},
        {"150 % on 1024 x 768, after a restore", {683, 512}, "", true, {534, 387}},
        {"a little wider only", {1024, 768}, "Width+=-170", false, {554, 568}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.screen.size = {1024, 768};
        Open("", std::string("[Form]\r\n") + c.form + "\r\n");
        if (c.restoredFirst) {
            form->SpeedButton6Click();
            form->SpeedButton6Click();
        }
        services.screen.size = c.screen;
        const QRect window = form->geometry();
        const QRect tree = form->TreeView1Sol->geometry();
        const QRect pane = form->Memo1->geometry();

        form->SpeedButton6Click();
        EXPECT_TRUE(form->Enlarged);
        EXPECT_EQ(form->size(), c.enlarged);
        EXPECT_EQ(form->TreeView1Sol->width(), tree.width());
        EXPECT_EQ(form->Memo1->x(), pane.x());
        EXPECT_EQ(form->Memo1->font().pointSize(), 10);

        form->SpeedButton6Click();
        EXPECT_FALSE(form->Enlarged);
        if (c.enlarged == window.size()) {
            EXPECT_EQ(form->geometry(), window);
            EXPECT_EQ(form->TreeView1Sol->geometry(), tree);
            EXPECT_EQ(form->Memo1->geometry(), pane);
        }
        EXPECT_EQ(form->TreeView1Sol->x() + form->TreeView1Sol->width(), tree.x() + tree.width());
        EXPECT_EQ(form->Memo1->x(), pane.x());
    }
}

// A right press on the description pane opens the pane's own menu; the
// toolkit hands the press, which the pane leaves, up to the body panel, and
// the menu takes the release. Esc closes the menu, and moving the pointer
// over a panel with no button held must not move the window.
TEST_F(CatalogWindowTest, OnlyAPressOnAPanelStartsADrag)
{
    Open("", "");
    QWindow* window = form->windowHandle();
    const QPoint start = form->pos();
    const QPoint onPane = form->Memo1->mapTo(form.get(), QPoint(60, 60));

    QTest::mouseMove(window, onPane);
    QTest::mousePress(window, Qt::RightButton, {}, onPane);
    QTest::mouseRelease(window, Qt::RightButton, {}, onPane);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the pane's menu did not open";
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    for (const QPoint over : {QPoint(5, 200), QPoint(40, 250), QPoint(200, 15)})
        QTest::mouseMove(window, over);
    EXPECT_EQ(form->pos(), start);
    EXPECT_FALSE(form->Drag.Dragging);

    // A press on the panel itself still drags.
    QTest::mousePress(window, Qt::LeftButton, {}, {200, 15});
    QTest::mouseMove(window, {230, 25});
    EXPECT_EQ(form->pos(), start + QPoint(30, 10));
    QTest::mouseRelease(window, Qt::LeftButton, {}, {200, 15});
    EXPECT_FALSE(form->Drag.Dragging);
}

// The enlarge button is clicked where the window's change of size put it,
// the pointer jumping there (a touch screen, a tablet, a remote desktop)
// without crossing another widget first: the click counts.
TEST_F(CatalogWindowTest, TheEnlargeGlyphClicksAtItsNewPlaceWithoutThePointerLeavingFirst)
{
    Open("", "");
    QWindow* window = form->windowHandle();
    const QPoint glyph(10, 10);
    QTest::mouseMove(window, form->BBut2->mapTo(form.get(), glyph));
    QTest::mouseClick(window, Qt::LeftButton, {}, form->BBut2->mapTo(form.get(), glyph));
    ASSERT_TRUE(form->Enlarged);

    QTest::mouseClick(window, Qt::LeftButton, {}, form->BBut2->mapTo(form.get(), glyph));
    EXPECT_FALSE(form->Enlarged);
    EXPECT_EQ(form->size(), QSize(534, 387));
}

TEST_F(CatalogWindowTest, DraggingEitherPanelWithAnyButtonMovesTheWindow)
{
    Open("", "");
    const QPoint start = form->pos();
    PanelMouse(form->GradPanel2, QEvent::MouseButtonPress, {200, 10}, Qt::RightButton);
    PanelMouse(form->GradPanel2, QEvent::MouseMove, {230, 5}, Qt::RightButton);
    EXPECT_EQ(form->pos(), start + QPoint(30, -5));
    PanelMouse(form->GradPanel1, QEvent::MouseMove, {190, 25}, Qt::RightButton);
    EXPECT_EQ(form->pos(), start + QPoint(20, 10));
    PanelMouse(form->GradPanel1, QEvent::MouseButtonRelease, {190, 25}, Qt::RightButton);
    EXPECT_FALSE(form->Drag.Dragging);
    PanelMouse(form->GradPanel1, QEvent::MouseMove, {300, 300}, Qt::NoButton);
    EXPECT_EQ(form->pos(), start + QPoint(20, 10));
}

// The popup menu opens on a right click's release, as a desktop's context
// menu does; a right-button drag moves the window and opens nothing, so its
// release cannot choose an item.
TEST_F(CatalogWindowTest, RightClickOnAPanelOpensThePopupAndARightDragMovesTheWindow)
{
    struct Case {
        const char* name;
        bool readOnly;
        controls::TGradPanel* TFormSol::*panel;
        QPoint travel;
        bool menu;
    };
    const Case cases[] = {
        {"click on the body", false, &TFormSol::GradPanel1, {0, 0}, true},
        {"click on the title", false, &TFormSol::GradPanel2, {0, 0}, true},
        {"drag", false, &TFormSol::GradPanel1, {40, 25}, false},
        {"read-only click", true, &TFormSol::GradPanel1, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.attributes.word = c.readOnly ? platform::kAttrReadOnly : platform::kAttrArchive;
        Open("", "");
        controls::TGradPanel* panel = form.get()->*c.panel;
        const QPoint start = form->pos();
        // A place where the panel shows, not one of its children.
        const QPoint at = panel == form->GradPanel1 ? QPoint(197, 150) : QPoint(300, 20);

        PanelMouse(panel, QEvent::MouseButtonPress, at, Qt::RightButton);
        EXPECT_FALSE(form->PopupMenu1->isVisible());
        PanelMouse(panel, QEvent::MouseMove, at + c.travel, Qt::RightButton);
        // The panel moves with the window, so the pointer is back over the pressed point.
        PanelMouse(panel, QEvent::MouseButtonRelease, at, Qt::RightButton);

        EXPECT_EQ(form->pos(), start + c.travel);
        EXPECT_EQ(form->PopupMenu1->isVisible(), c.menu);
        EXPECT_FALSE(form->Drag.Dragging);
        form->PopupMenu1->hide();
    }
    QStringList captions;
    for (const QAction* action : form->PopupMenu1->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Редактор"), QStringLiteral("Цвета"), QStringLiteral("Выход")}));
}

TEST_F(CatalogWindowTest, RestoreReturnsToWhereTheWindowWasBeforeEnlarging)
{
    Open("", "");
    PanelMouse(form->GradPanel1, QEvent::MouseButtonPress, {190, 100}, Qt::LeftButton);
    PanelMouse(form->GradPanel1, QEvent::MouseMove, {230, 130}, Qt::LeftButton);
    PanelMouse(form->GradPanel1, QEvent::MouseButtonRelease, {230, 130}, Qt::LeftButton);
    const QPoint beforeEnlarging = form->pos();

    form->BBut2->Click();
    PanelMouse(form->GradPanel2, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    PanelMouse(form->GradPanel2, QEvent::MouseMove, {65, 25}, Qt::LeftButton);
    PanelMouse(form->GradPanel2, QEvent::MouseButtonRelease, {65, 25}, Qt::LeftButton);
    ASSERT_EQ(form->pos(), QPoint(160, 120));
    form->BBut2->Click();

    EXPECT_EQ(form->geometry(), QRect(beforeEnlarging, QSize(534, 387)));
}

TEST_F(CatalogWindowTest, EveryCloseControlClosesTheWindowAtOnce)
{
    const std::function<void(TFormSol&)> closers[] = {
        [](TFormSol& f) { f.BBut3->Click(); },
        [](TFormSol& f) { QTest::mouseClick(f.SpeedButton4, Qt::LeftButton); },
        [](TFormSol& f) { f.CloseSol->trigger(); },
    };
    for (const auto& close : closers) {
        Open("", "");
        close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(services.dialogs.asked.isEmpty());
    }
}

TEST_F(CatalogWindowTest, MinimiseButtonMinimisesTheWindow)
{
    Open("", "");
    form->BBut1->Click();
    EXPECT_TRUE(form->isMinimized());
}

} // namespace
