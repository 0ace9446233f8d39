/*
 * Opens the editor from the catalog window's popup action and checks how the two windows'
 * lifetimes are tied. One test closes the editor and expects the event loop to end, the other
 * destroys the catalog window and expects the editor to go too. Both find the editor among the
 * top-level widgets and hold it in a QPointer, which turns null once the window is deleted.
 */
#include "app/formsol.h"
#include "editor/formedit.h"

#include "platform/doubles.h"
#include "tempmedium.h"
#include "treetexts.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the close requests a window receives.
class CloseCounter : public QObject {
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        closes += event->type() == QEvent::Close;
        // False lets the event travel on to the window, so counting a close does not prevent it.
        return false;
    }
};

TEST(EditorHookup, EditorTakesTheCatalogWindowsPlaceAndClosingItEndsTheProgram)
{
    TempMedium medium;
    platform::testing::TestServices services;
    medium.write("Autorun/List.txt", "A\r\n");
    TFormSol catalog(medium.executable());
    catalog.show();
    CloseCounter counter;
    catalog.installEventFilter(&counter);

    catalog.PopupEdCD->trigger();
    QPointer<TFormEdit> editor;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TFormEdit*>(window))
            editor = found;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(catalog.isVisible());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ProgramFolder(), catalog.ProgramFolder());
    EXPECT_EQ(TopLevelTexts(*editor->TreeView1), QStringList{QStringLiteral("A")});

    // The event loop ends when the editor closes; a stuck loop would end
    // with the code 1.
    QTimer::singleShot(0, editor, [editor] { editor->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(counter.closes, 1);
    // exec() has returned, so a deletion posted with deleteLater() has to be delivered by hand
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor, nullptr);
}

TEST(EditorHookup, EditorGoesWithTheCatalogWindow)
{
    TempMedium medium;
    platform::testing::TestServices services;
    auto catalog = std::make_unique<TFormSol>(medium.executable());
    catalog->PopupEdCD->trigger();
    QPointer<TFormEdit> editor;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TFormEdit*>(window))
            editor = found;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), nullptr); // a window of its own, with its own taskbar entry

    // Without a parent widget, Qt's own deletion of children cannot take the editor along, and no
    // event loop runs here: it has to be gone by the time reset() returns.
    catalog.reset();
    EXPECT_EQ(editor, nullptr);
}

} // namespace
