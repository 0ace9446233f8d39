/*
 * Tests the small colour window against a real catalog window that stands on a temporary medium,
 * with scripted dialogs in place of the system's. The fixture writes the settings file, starts the
 * catalog window and hands its two panels and settings to the colour window. A test then clicks
 * buttons and compares three things: the colours the panels show, the bytes of the settings file
 * and what the dialogs were asked. A chosen colour shows at once, but it reaches the file just
 * when "Запомнить" is pressed, and closing the window without that brings the stored colours back.
 */
#include "colours/form5.h"

#include "app/formsol.h"
#include "catalog/fileio.h"
#include "controls/bbut.h"
#include "controls/glyphs.h"
#include "controls/gradpanel.h"
#include "platform/doubles.h"
#include "tempmedium.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif
#include <filesystem>
#include <memory>
#include <ostream>

namespace colours {

// GoogleTest finds this function through the namespace of its argument, so it has to stand in
// colours. Without it a failed comparison would print the bytes of the structure.
void PrintTo(const WorkingColours& c, std::ostream* os)
{
    *os << "title " << c.TitleTop << " to " << c.TitleBottom << ", body " << c.BodyTop << " to " << c.BodyBottom;
}

} // namespace colours

namespace {

using colours::WorkingColours;
using platform::testing::ScriptedDialogs;
using platform::testing::TestServices;

constexpr std::uint32_t kAuthoring = 0x20;

// What the authoring start-up writes into an empty settings file.
const char* const kDefaults =
    "[При запуске]\r\nОткрывать=\r\n\r\n[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n";
// The colours in use when the settings store none, in the order title top, title bottom, body top,
// body bottom.
const WorkingColours kDesigned{0, 16777215, 16776960, 0};

class ColoursWindowTest : public ::testing::Test {
protected:
    // The catalog window in authoring mode on a medium with these settings.
    void StartCatalog(std::string_view settings)
    {
        // The file and the attribute word must be in place before the window is constructed,
        // because its start-up reads them. A second call in the same test replaces the window, so
        // a colour window opened on the old one has to be gone by then.
        medium.write("Autorun/setting.ini", Cp(settings));
        services.attributes.word = kAuthoring;
        catalogWindow = std::make_unique<TFormSol>(medium.executable());
    }

    std::unique_ptr<TForm5> OpenColours()
    {
        // The colour window gets pointers to the live panels and to the open settings, not copies,
        // so it must not outlive the catalog window. Tests keep it in a local variable, which is
        // destroyed before the fixture's members.
        auto form = std::make_unique<TForm5>(TForm5::CatalogWindow{
            catalogWindow.get(), catalogWindow->GradPanel1, catalogWindow->GradPanel2, catalogWindow->CatalogIni()});
        form->show();
        return form;
    }

    // The colours the catalog window shows.
    WorkingColours Shown() const
    {
        // The numbers cross over: the title colours are on GradPanel2 and the body colours on
        // GradPanel1, while the settings keep the title under Panel1_ keys and the body under
        // Panel2_ keys.
        return {catalogWindow->GradPanel2->ColorBegin(), catalogWindow->GradPanel2->ColorEnd(),
                catalogWindow->GradPanel1->ColorBegin(), catalogWindow->GradPanel1->ColorEnd()};
    }

    // Returns the raw Windows-1251 bytes, so expected text has to go through Cp before it is
    // compared.
    std::string Settings() const { return medium.read("Autorun/setting.ini"); }

    // Members are destroyed in reverse order, so the catalog window goes first, while the services
    // and the folder it uses still exist.
    TempMedium medium;
    TestServices services;
    std::unique_ptr<TFormSol> catalogWindow;
};

// Some pixel of the area is near white.
bool HasWhitePixel(const QImage& image, const QRect& area)
{
    // The right and bottom of a QRect are its last pixels, hence the inclusive bounds. The limit
    // of 240 accepts text whose smoothed edges never reach full white.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240)
                return true;
        }
    return false;
}

TEST_F(ColoursWindowTest, ShowsItsControlsAsDesigned)
{
    StartCatalog(kDefaults);
    auto form = OpenColours();

    EXPECT_EQ(form->size(), QSize(110, 134));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Настройки"));
    EXPECT_TRUE(form->windowFlags().testFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->GradPanel1->geometry(), QRect(1, 1, 108, 132));
    EXPECT_EQ(form->GradPanel1->ColorBegin(), controls::clBlack);
    EXPECT_EQ(form->GradPanel1->ColorEnd(), controls::clSilver);
    EXPECT_EQ(form->GradPanel1->GradDirect(), controls::gdVert);
    EXPECT_TRUE(form->GradPanel1->Caption().isEmpty());

    const QImage image = form->grab().toImage();
    // The panel covers 108 by 132 pixels from (1, 1) in a window of 110 by 134, which leaves a
    // margin of one pixel on each side.
    EXPECT_EQ(image.pixelColor(0, 0), controls::ColorToQColor(controls::clBtnFace)) << "the margin";

    struct Row {
        QToolButton* button;
        QString caption;
        QString hint;
        QRect place;
    };
    const Row rows[] = {
        {form->colorbegin1, QStringLiteral("Цвет 1"), QStringLiteral("Верхний цвет  верхней панели"), {5, 21, 93, 20}},
        {form->CollorEnd1, QStringLiteral("Цвет 2"), QStringLiteral("Нижний цвет верхней панели"), {5, 41, 93, 20}},
        {form->colorbegin2, QStringLiteral("Цвет 1"), QStringLiteral("Верхний цвет основной панели"), {5, 65, 93, 20}},
        {form->CollorEnd2, QStringLiteral("Цвет 2"), QStringLiteral("Нижний цвет основной панели"), {5, 84, 93, 20}},
        {form->ShemiMemori, QStringLiteral("Запомнить"), QString(), {5, 108, 93, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hint.isEmpty() ? row.caption.toStdString() : row.hint.toStdString());
        EXPECT_EQ(row.button->parentWidget(), form->GradPanel1);
        EXPECT_EQ(row.button->geometry(), row.place);
        EXPECT_EQ(row.button->text(), row.caption);
        EXPECT_EQ(row.button->toolTip(), row.hint);
        EXPECT_TRUE(row.button->autoRaise()) << "flat";
        EXPECT_EQ(row.button->font().pixelSize(), 11);
        // The button's place is relative to the panel and the image shows the whole window, so the
        // panel's offset of (1, 1) is added.
        EXPECT_TRUE(HasWhitePixel(image, row.place.translated(1, 1))) << "white caption";
    }

    EXPECT_EQ(form->BBut1->parentWidget(), form->GradPanel1);
    EXPECT_EQ(form->BBut1->geometry(), QRect(80, 4, 16, 16));
    EXPECT_EQ(form->BBut1->toolTip(), QStringLiteral("Выход"));
    ASSERT_NE(form->BBut1->PictUp().Graphic(), nullptr);
    EXPECT_EQ(form->BBut1->PictUp().Graphic()->Image(), controls::TitleGlyphs(controls::GlyphKind::Exit).Up);
}

// Under the pointer a flat button shows a frame and nothing else: the panel
// stays behind its white caption.
TEST_F(ColoursWindowTest, AFlatButtonUnderThePointerShowsOnlyAFrame)
{
    StartCatalog(kDefaults);
    const auto form = OpenColours();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QToolButton* button = form->colorbegin1;
    // Grabs the panel and not the button, so the picture includes the gradient that shows through
    // behind the caption.
    const auto look = [&] { return form->GradPanel1->grab(button->geometry()).toImage(); };
    const QImage before = look();

    const QPoint pointerBefore = QCursor::pos();
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    // The move reaches the button through the event loop, so the test waits until Qt reports the
    // pointer over it. A picture taken earlier could still show the button at rest.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }));
    const QImage hovered = look();
    // The pointer goes back before the checks, so a failure does not leave it over the window.
    QCursor::setPos(pointerBefore);

    const int middle = button->height() / 2;
    // A strip inside the frame and left of the caption, from x 2 to 11. A style that filled the
    // button with a light colour would show here. The pixel at x 4 must not change at all, while
    // the one at x 0 must, as it lies on the frame.
    const QRect besideCaption(2, 2, 10, button->height() - 4);
    EXPECT_FALSE(HasWhitePixel(hovered, besideCaption));
    EXPECT_EQ(hovered.pixelColor(4, middle), before.pixelColor(4, middle));
    EXPECT_NE(hovered.pixelColor(0, middle), before.pixelColor(0, middle)) << "no frame";
}

TEST_F(ColoursWindowTest, EachColourButtonOpensTheDialogOnItsStoredColour)
{
    struct Case {
        const char* name;
        const char* settings;
        std::vector<std::uint32_t> asked; // colorbegin1, CollorEnd1, colorbegin2, CollorEnd2
    };
    // The second row mixes the forms a number may take: 0x30 is read as 48 and $FFFFFFFF keeps all
    // 32 bits. With no keys at all, the dialogs open on the designed colours.
    const Case cases[] = {
        {"no colour keys", kDefaults, {0, 16777215, 16776960, 0}},
        {"stored colours",
         "[Form]\r\nPanel1_ColorBegin=1\r\nPanel1_ColorEnd=2\r\nPanel2_ColorBegin=0x30\r\n"
         "Panel2_ColorEnd=$FFFFFFFF\r\n",
         {1, 2, 48, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCatalog(c.settings);
        const WorkingColours before = Shown();
        const std::string file = Settings();
        // The requests pile up in the services, which all rows share, so those of the previous row
        // are dropped first.
        services.dialogs.colorRequests.clear();
        auto form = OpenColours();

        // Every dialog is cancelled: nothing changes.
        for (QToolButton* button : {form->colorbegin1, form->CollorEnd1, form->colorbegin2, form->CollorEnd2})
            button->click();
        EXPECT_EQ(services.dialogs.colorRequests, c.asked);
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Settings(), file);
    }
}

TEST_F(ColoursWindowTest, AChoiceRecoloursOnePanelAtOnceAndEveryCloseBringsBackTheStoredColours)
{
    const char* const settings = "[При запуске]\r\nОткрывать=\r\n[Form]\r\nPanel1_ColorBegin=1\r\n"
                                 "Panel1_ColorEnd=2\r\nPanel2_ColorBegin=3\r\nPanel2_ColorEnd=4\r\n";
    const WorkingColours stored{1, 2, 3, 4};
    constexpr std::uint32_t kChosen = 0x123456;
    // Pointers to members let one loop body press a different button and expect a different field
    // to change in each row. The closing lambdas capture nothing, which is what lets them convert
    // to plain function pointers.
    struct Case {
        const char* name;
        QToolButton* TForm5::*button;
        std::uint32_t WorkingColours::*changes;
        void (*close)(TForm5&);
    };
    const Case cases[] = {
        {"upper Цвет 1, closed with Esc", &TForm5::colorbegin1, &WorkingColours::TitleTop,
         [](TForm5& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
        {"upper Цвет 2, closed with the exit button", &TForm5::CollorEnd1, &WorkingColours::TitleBottom,
         [](TForm5& form) { form.BBut1->Click(); }},
        {"lower Цвет 1, closed from the menu item", &TForm5::colorbegin2, &WorkingColours::BodyTop,
         [](TForm5& form) { form.NClose->trigger(); }},
        {"lower Цвет 2, closed by the system", &TForm5::CollorEnd2, &WorkingColours::BodyBottom,
         [](TForm5& form) { form.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCatalog(settings);
        auto form = OpenColours();
        // One scripted answer serves one dialog. Once the list is empty, a dialog counts as
        // cancelled.
        services.dialogs.colors = {kChosen};
        (form.get()->*c.button)->click();

        WorkingColours expected = stored;
        // The expected value starts from the stored colours and alters a single field, so a button
        // that also touched a neighbouring colour would fail.
        expected.*c.changes = kChosen;
        EXPECT_EQ(Shown(), expected);

        c.close(*form);
        EXPECT_FALSE(form->isVisible());
        // All four ways of closing must lead through the same restoring step, and none of them may
        // write to the file.
        EXPECT_EQ(Shown(), stored);
        EXPECT_EQ(Settings(), Cp(settings));
    }
}

TEST_F(ColoursWindowTest, TheDialogOpensOnAColourChosenEarlierInTheSameOpening)
{
    StartCatalog(kDefaults);
    auto form = OpenColours();
    // One answer for two clicks: the first dialog opens on the designed 0 and takes 0xABCDEF, the
    // second opens on 0xABCDEF and is cancelled, which leaves that colour in place.
    services.dialogs.colors = {0xABCDEF};
    form->CollorEnd2->click();
    form->CollorEnd2->click(); // cancelled
    EXPECT_EQ(services.dialogs.colorRequests, (std::vector<std::uint32_t>{0, 0xABCDEF}));
    EXPECT_EQ(catalogWindow->GradPanel1->ColorEnd(), 0xABCDEFu);
}

TEST_F(ColoursWindowTest, RememberWritesAllFourColoursAsDecimalTextAndCloses)
{
    struct Case {
        const char* name;
        const char* before;
        std::optional<std::uint32_t> chosen; // for the upper Цвет 2
        const char* after;
    };
    // Keys that exist are rewritten where they stand and missing ones are added after the last key
    // of [Form], ahead of the blank line. Values are written as signed decimals, so $FF becomes
    // 255 and $FFFFFFFF becomes -1. Panel2_ColorBegin is stored nowhere in the second row and gets
    // the designed 16776960, and the chosen 0x00FF00 is written as 65280.
    const Case cases[] = {
        {"no colour keys", kDefaults, std::nullopt,
         "[При запуске]\r\nОткрывать=\r\n\r\n[Form]\r\nColor_Windows=0\r\nWidth+=100\r\nHeight+=100\r\n"
         "Panel1_ColorBegin=0\r\nPanel1_ColorEnd=16777215\r\nPanel2_ColorBegin=16776960\r\nPanel2_ColorEnd=0\r\n"},
        {"stored in other forms, one chosen",
         "[Form]\r\nPanel2_ColorEnd=$FF\r\nPanel1_ColorBegin=$FFFFFFFF\r\n\r\n[WinAmp]\r\nINSTALL=setup.exe\r\n"
         "[При запуске]\r\nОткрывать=\r\n",
         0x00FF00,
         "[Form]\r\nPanel2_ColorEnd=255\r\nPanel1_ColorBegin=-1\r\nPanel1_ColorEnd=65280\r\n"
         "Panel2_ColorBegin=16776960\r\n\r\n[WinAmp]\r\nINSTALL=setup.exe\r\n[При запуске]\r\nОткрывать=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCatalog(c.before);
        auto form = OpenColours();
        if (c.chosen) {
            services.dialogs.colors = {*c.chosen};
            form->CollorEnd1->click();
        }
        // Taken before the click, so the last comparison can show that closing after a successful
        // write does not change the colours again.
        const WorkingColours chosen = Shown();

        form->ShemiMemori->click();
        EXPECT_EQ(Settings(), Cp(c.after));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Shown(), chosen) << "the catalog window keeps the stored colours";
        EXPECT_TRUE(services.dialogs.errors().isEmpty());
    }
}

TEST_F(ColoursWindowTest, AFailedWriteKeepsTheWindowOpen)
{
    StartCatalog(kDefaults);
    auto form = OpenColours();
    // A folder where the settings file was: it can be neither read nor written.
    const std::filesystem::path settings = catalogWindow->SettingsPath();
    std::filesystem::remove(settings);
    // A folder of the same name makes the write fail for root too, which taking away permissions
    // would not do.
    std::filesystem::create_directory(settings);
    services.dialogs.colors = {0x0000FF};
    form->colorbegin1->click();

    form->ShemiMemori->click();
    EXPECT_EQ(services.dialogs.errors(),
              QStringList{QString::fromStdString("Unable to write to " + catalog::DisplayPath(settings) + ".")});
    EXPECT_TRUE(form->isVisible());
    // The failed write leaves the choice on the panel, so the user can try again or close the
    // window.
    EXPECT_EQ(catalogWindow->GradPanel2->ColorBegin(), 0x0000FFu);

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Shown(), kDesigned) << "nothing stored can be read";
}

#ifndef _WIN32
// A file size limit lets the first keys of four written one by one through
// and stops the rest; "Запомнить" stores the scheme in one change or not at all.
// POSIX only: Windows has no file size limit to set.
TEST_F(ColoursWindowTest, AWriteStoppedPartWayStoresNoneOfTheScheme)
{
    StartCatalog(kDefaults);
    auto form = OpenColours();
    services.dialogs.colors = {0x0000FF};
    form->colorbegin1->click();
    const std::string before = Settings();

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The file may grow by 60 bytes. The first two lines take 23 and 26 bytes, 49 together, and
    // the third needs 28 more, so writing key by key would leave half a scheme behind. The hard
    // limit stays as it was, because an ordinary user could not raise it again.
    const rlimit tight{before.size() + 60, old.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    form->ShemiMemori->click();
    // The limit binds the whole process, so it is lifted before the checks, which may have to
    // write output of their own.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(services.dialogs.errors().size(), 1);
    EXPECT_TRUE(form->isVisible());
}
#endif

TEST_F(ColoursWindowTest, DraggingThePanelWithAnyButtonMovesTheWindow)
{
    StartCatalog(kDefaults);
    auto form = OpenColours();
    // The global position is worked out anew at each call, because the window, and the panel with
    // it, has moved since the last one.
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos) {
        QMouseEvent event(type, QPointF(pos), form->GradPanel1->mapToGlobal(QPointF(pos)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(form->GradPanel1, &event);
    };
    const QPoint start = form->pos();

    // Pressed at (10, 10) and moved to (14, 30), the window must follow by (4, 20). The right
    // button stands for any button here, since the usual drag uses the left.
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {10, 10});
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {14, 30});
    EXPECT_EQ(form->pos(), start + QPoint(4, 20));
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {14, 30});
    // With the button released, the same kind of move must leave the window where it is.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {40, 60});
    EXPECT_EQ(form->pos(), start + QPoint(4, 20)) << "no drag after the release";
}

// Answers like a user who defines one custom colour in every dialog and then
// confirms or cancels it as scripted.
class DefiningDialogs final : public platform::Dialogs {
public:
    explicit DefiningDialogs(ScriptedDialogs& scripted)
        : scripted_(scripted)
    {
    }

    std::vector<QList<std::uint32_t>> customGiven;

    std::optional<std::uint32_t> ChooseColor(std::uint32_t initial, QList<std::uint32_t>& custom) override
    {
        // The list is copied before the new colour goes in, so customGiven shows what the window
        // passed and not what the dialog made of it. Its size, already counting this call, makes
        // the new colour: 0x101 in the first dialog, 0x102 in the second.
        customGiven.push_back(custom);
        custom.append(0x100 + static_cast<std::uint32_t>(customGiven.size()));
        // The list is changed even when the scripted answer is a cancel, so it is up to the window
        // to drop the change.
        return scripted_.ChooseColor(initial, custom);
    }
    // The other questions go to the scripted dialogs.
    void ErrorBox(const QString& title, const QString& text) override { scripted_.ErrorBox(title, text); }
    void Notice(const QString& title, const QString& text) override { scripted_.Notice(title, text); }
    platform::Answer Confirm(const QString& title, const QString& text, platform::Buttons buttons) override
    {
        return scripted_.Confirm(title, text, buttons);
    }
    std::optional<QFont> ChooseFont(const QFont& initial) override { return scripted_.ChooseFont(initial); }
    std::optional<QString> OpenFile(const platform::FileDialogRequest& r) override { return scripted_.OpenFile(r); }
    std::optional<QString> SaveFile(const platform::FileDialogRequest& r) override { return scripted_.SaveFile(r); }
    std::optional<QString> InputBox(const QString& title, const QString& text, const QString& initial) override
    {
        return scripted_.InputBox(title, text, initial);
    }

private:
    ScriptedDialogs& scripted_;
};

TEST_F(ColoursWindowTest, CustomColoursConfirmedInTheDialogLastWhileTheWindowIsOpen)
{
    StartCatalog(kDefaults);
    DefiningDialogs dialogs(services.dialogs);
    platform::Services replaced = platform::services();
    replaced.dialogs = &dialogs;
    // Just the dialogs are replaced and the other services stay those of the fixture. The override
    // is declared after the dialogs it points to, so it is gone before they are.
    const platform::ServicesOverride installed(replaced);
    using Custom = QList<std::uint32_t>;

    auto form = OpenColours();
    // Three answers for four dialogs: confirmed, cancelled, confirmed, and the last one finds the
    // list empty and is cancelled.
    services.dialogs.colors = {0x1, std::nullopt, 0x2};
    form->colorbegin1->click(); // defines 0x101, confirmed
    form->colorbegin2->click(); // defines 0x102, cancelled
    form->CollorEnd2->click();
    form->close();
    auto next = OpenColours();
    next->CollorEnd1->click();

    // The second dialog is given 0x101, which was confirmed. The third is given the same list,
    // because 0x102 was cancelled. The fourth belongs to a new window and starts empty, although
    // the third dialog was confirmed with a further colour.
    EXPECT_EQ(dialogs.customGiven, (std::vector<Custom>{{}, {0x101}, {0x101}, {}}));
}

TEST_F(ColoursWindowTest, TheCatalogWindowsItemOpensItModallyCentredAndReleasesIt)
{
    StartCatalog(kDefaults);
    catalogWindow->show();
    QRect shownAt;
    bool modal = false;
    // The trigger below does not return until the modal window closes, so the checks inside it are
    // queued beforehand and run from its event loop. The Escape at the end is what lets the
    // trigger return.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TForm5*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shownAt = form->frameGeometry();
        modal = form->isModal();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    catalogWindow->NFormSetting->trigger();

    EXPECT_TRUE(modal);
    EXPECT_EQ(shownAt.center(), catalogWindow->frameGeometry().center());
    EXPECT_EQ(shownAt.size(), QSize(110, 134));
    // Closing alone would leave a hidden window behind. The list of top-level widgets includes
    // hidden ones, so this shows that the object itself is gone.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TForm5*>(window), nullptr) << "released after its run";
    EXPECT_EQ(Settings(), Cp(kDefaults));
}

TEST_F(ColoursWindowTest, TheItemOpensNothingWhenStartUpStoppedBeforeOpeningTheSettings)
{
    services.attributes.word = std::nullopt; // the search for the program's attributes fails
    catalogWindow = std::make_unique<TFormSol>(medium.executable());
    ASSERT_EQ(catalogWindow->CatalogIni(), nullptr);
    bool opened = false;
    // Closes a window that opens against expectation, so that the test fails instead of waiting in
    // a modal loop. If nothing runs an event loop, the timer does not fire and opened stays false.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    catalogWindow->NFormSetting->trigger();
    EXPECT_FALSE(opened);
    // The item must not put up a message either: without settings it does nothing at all. The
    // questions asked are printed if there were some.
    EXPECT_TRUE(services.dialogs.asked.isEmpty()) << services.dialogs.asked.join(u'\n').toStdString();
}

} // namespace
