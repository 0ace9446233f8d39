/*
 * Drives the catalog window with synthetic mouse, key and wheel events over a temporary medium and
 * checks the description pane, the buttons and the pane font. The fixture tests put their files on
 * the medium first, then call Open with the list and settings text, then act on `form`. What the
 * window asks of the system ends up in the records of the service doubles: paths opened, sounds
 * played, dialogs asked and errors shown. Those records grow during a test, so a test either
 * clears them or counts the running total. The test of rooted paths builds its own medium and
 * form, because it needs a particular mount point.
 */
#include "catalogwindow.h"

#include "controls/gradpanel.h"
#include "platform/files.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// Редактор is indented by one blank and so lies under Офис, while Игры is a second top-level
// entry. Tests that select Редактор thus work on a nested entry.
constexpr std::string_view kList = "Офис\r\n Редактор\r\nИгры\r\n";

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Whether any pixel of the widget as painted has this colour.
bool Shows(QWidget* widget, const QColor& colour)
{
    // Grabbing renders the widget, so this checks what is painted and not just what the palette
    // says. The match is exact: blended pixels at the edges of letters do not count.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_F(CatalogWindowTest, SelectionShowsTheDescriptionNamedInTheSettings)
{
    struct Case {
        const char* name;
        const char* section; // the settings lines for "Редактор"
        const char* shown;   // the pane afterwards
    };
    // An absent or empty DESCRIPTION falls back to the readme. A DESCRIPTION that names something
    // other than a readable file does not: the pane is emptied, so the user never sees the readme
    // passed off as that entry's text.
    const Case cases[] = {
        {"no section: readme", "", "Прочти меня"},
        {"empty DESCRIPTION: readme", "[Редактор]\r\nDESCRIPTION=\r\n", "Прочти меня"},
        {"named file", "[Редактор]\r\nDESCRIPTION=Soft\\about.txt\r\n", "О редакторе"},
        {"key and file in another letter case", "[Редактор]\r\ndescription=SOFT\\ABOUT.TXT\r\n", "О редакторе"},
        {"missing file: pane emptied, not readme", "[Редактор]\r\nDESCRIPTION=Soft\\gone.txt\r\n", ""},
        {"a folder is no description", "[Редактор]\r\nDESCRIPTION=Soft\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        medium.write("readme.txt", Cp("Прочти меня"));
        medium.write("Soft/about.txt", Cp("О редакторе"));
        Open(kList, c.section);
        Select(Text("Редактор"));
        EXPECT_EQ(form->Memo1->toPlainText(), Text(c.shown));
        // Even the missing file and the folder raise no error box; the empty pane is the only
        // sign.
        EXPECT_TRUE(services.dialogs.errors().isEmpty());
    }
}

#ifdef _WIN32
// A regular file that cannot be read: another handle holds it open and shares
// nothing (Wine does not enforce byte-range locks on reads).
class UnreadableFile {
public:
    explicit UnreadableFile(const TempMedium& medium)
        : path_(medium.root() / "locked.txt")
    {
        medium.write("locked.txt", "text");
        // Share mode 0 makes every later open of the file fail for as long as this handle lives.
        handle_ = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Google Test's ASSERT macros cannot be used in a constructor, so a failed open is
        // recorded and the test runs on.
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
    }
    // The handle has to close before the file can be deleted, since share mode 0 bars deletion as
    // well.
    ~UnreadableFile() { CloseHandle(handle_); }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    std::string Name() const { return "locked.txt"; }
    QString Shown() const { return PathText(path_); }

private:
    fs::path path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};
#else
// A regular file whose first read fails with an I/O error.
class UnreadableFile {
public:
    explicit UnreadableFile(const TempMedium&) {}
    // This file opens normally, but a read at offset 0 asks for the process's memory at address
    // zero, which is not mapped. Nothing needs to be written to the medium.
    std::string Name() const { return "/proc/self/mem"; }
    QString Shown() const { return QStringLiteral("/proc/self/mem"); }
};
#endif

TEST_F(CatalogWindowTest, DescriptionThatCannotBeReadKeepsThePaneAndShowsTheError)
{
    const UnreadableFile unreadable(medium);
    Open(kList, "[Редактор]\r\nDESCRIPTION=" + unreadable.Name() + "\r\n");
    Select(Text("Офис"));
    // Sampled after another entry was selected, so the text that must survive is the one the
    // previous selection left.
    const QString before = form->Memo1->toPlainText();

    Select(Text("Редактор"));

    EXPECT_EQ(form->Memo1->toPlainText(), before);
    ASSERT_EQ(services.dialogs.errors().size(), 1);
    // Only the start is compared, because what follows the file name may vary with the system.
    EXPECT_TRUE(services.dialogs.errors()[0].startsWith(Text("Cannot open file \"") + unreadable.Shown() + Text("\"")))
        << services.dialogs.errors()[0].toStdString();
}

// Windows file names ignore letter case, so there a name goes to the shell as
// written; Linux finds the medium's own name first.
fs::path IgnoringCaseOnWindows(const fs::path& path)
{
#ifdef _WIN32
    return fs::path(PathText(path).toLower().toStdU16String());
#else
    return path;
#endif
}

TEST_F(CatalogWindowTest, ButtonsOpenTheTargetsOfTheSelectedEntry)
{
    medium.write("soft/Setup.sh", "#!/bin/sh\n");
    fs::create_directories(medium.root() / "soft/Editor");
    struct Case {
        const char* name;
        const char* section;
        // A pointer to member, because the table is built before the row's form exists; the click
        // applies it to the form that Open has just made.
        QToolButton* TFormSol::*button;
        // No value means the shell must not be called at all, while an empty path stands for the
        // medium's top folder.
        std::optional<fs::path> opened; // relative to the medium
    };
    // In the row with arguments, no file is called "setup.sh /S", so only the folder is matched to
    // its real name, soft. The rest keeps the spelling of the setting, unlike the first row, which
    // finds Setup.sh.
    const Case cases[] = {
        {"installer in another letter case", "INSTALL=Soft\\setup.sh", &TFormSol::InstallBt1,
         fs::path("soft/Setup.sh")},
        {"installer with arguments is one name", "INSTALL=Soft\\setup.sh /S", &TFormSol::InstallBt1,
         fs::path("soft/setup.sh /S")},
        {"no installer", "INSTALL=", &TFormSol::InstallBt1, std::nullopt},
        {"folder", "Обзор=Soft\\editor", &TFormSol::ExplorerBt1, fs::path("soft/Editor")},
        {"no folder: the program folder", "INSTALL=x", &TFormSol::ExplorerBt1, fs::path("")},
        {"empty folder: the program folder", "Обзор=", &TFormSol::ExplorerBt1, fs::path("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kList, std::string("[Редактор]\r\n") + c.section + "\r\n");
        // The record carries over from the row before, and the check below expects exactly one
        // path.
        services.shell.opened.clear();
        Select(Text("Редактор"));
        QTest::mouseClick(form.get()->*c.button, Qt::LeftButton);
        if (!c.opened) {
            EXPECT_TRUE(services.shell.opened.empty());
            continue;
        }
        ASSERT_EQ(services.shell.opened.size(), 1u);
        // Appending an empty path leaves a trailing separator, and path comparison counts it, so
        // the program folder is expected with one.
        EXPECT_EQ(IgnoringCaseOnWindows(fs::absolute(services.shell.opened[0])),
                  IgnoringCaseOnWindows(medium.root() / *c.opened));
    }
}

TEST_F(CatalogWindowTest, ButtonsWithoutASelectionOpenNothingButTheMedium)
{
    Open("", "");
    for (QToolButton* button : {form->InstallBt1, form->ExplorerBt1})
        QTest::mouseClick(button, Qt::LeftButton);
    // Without a selection the folder button does nothing, whereas with an entry that names no
    // folder it opens the program folder.
    EXPECT_TRUE(services.shell.opened.empty());

    QTest::mouseClick(form->SpeedButton3, Qt::LeftButton);
    // The expected root is computed from the executable's path, since the root of the file system
    // holding the temporary folder need not be that folder.
    EXPECT_EQ(services.shell.opened, std::vector<fs::path>{platform::MediumRoot(medium.executable())});
}

TEST_F(CatalogWindowTest, InstallHoverPlaysOncePerVisitFromAPanel)
{
    medium.write("Autorun/INSTALL.wav", "RIFF");
    Open(kList, "");
    // The event is sent straight to the widget and handled before the call returns, so neither the
    // real pointer nor the window's place on the screen matters.
    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    const QColor lime(0, 255, 0);

    moveOver(form->InstallBt1);
    moveOver(form->InstallBt1);
    // Passing over the tree does not end the visit: the return to the button plays nothing, and
    // one sound is recorded after four moves.
    moveOver(form->TreeView1Sol->viewport());
    moveOver(form->InstallBt1);
    EXPECT_EQ(services.sound.played, std::vector<fs::path>{"Autorun/INSTALL.wav"});
    EXPECT_EQ(form->InstallBt1->palette().color(QPalette::ButtonText), lime);
    EXPECT_TRUE(Shows(form->InstallBt1, lime));

    // Moving over the panel restores the white text and makes the button ready to play again, so
    // the next move brings the count to two.
    moveOver(form->GradPanel2);
    EXPECT_EQ(form->InstallBt1->palette().color(QPalette::ButtonText), QColor(Qt::white));
    EXPECT_FALSE(Shows(form->InstallBt1, lime));
    moveOver(form->InstallBt1);
    EXPECT_EQ(services.sound.played.size(), 2u);
}

TEST_F(CatalogWindowTest, InstallHoverWithoutItsSoundChangesNothing)
{
    Open(kList, "");
    const QColor before = form->InstallBt1->palette().color(QPalette::ButtonText);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->InstallBt1, &move);
    // The colour change hangs on the wave file too: with no INSTALL.wav on the medium the button
    // does not turn lime either.
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_EQ(form->InstallBt1->palette().color(QPalette::ButtonText), before);
}

TEST_F(CatalogWindowTest, F1ShowsTheHelpUntilTheSelectionChanges)
{
    medium.write("readme.txt", Cp("Прочти меня"));
    Open(kList, "");
    Select(Text("Офис"));
    QTest::keyClick(form->TreeView1Sol, Qt::Key_F1);

    const QString help = form->Memo1->toPlainText();
    const QStringList lines = help.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 15) << help.toStdString();
    EXPECT_EQ(lines[2], Text("         Чтобы вызвать редактор - "));
    EXPECT_EQ(lines[5], Text("        В каталоге Autorun\\"));
    EXPECT_EQ(lines[11],
              Text("   В корневой директории readme - будет загружен в это окно если, не указано описание."));
    EXPECT_EQ(lines[14], Text("   F - изменить шрифт."));
    // The joined text is empty only if each of these five lines is.
    EXPECT_EQ(lines[0] + lines[1] + lines[4] + lines[10] + lines[12], QString());

    // Setting the index that is already current is no change of selection, so the help has to
    // stay.
    form->TreeView1Sol->setCurrentIndex(form->TreeView1Sol->currentIndex());
    EXPECT_EQ(form->Memo1->toPlainText(), help);
    Select(Text("Игры"));
    EXPECT_EQ(form->Memo1->toPlainText(), Text("Прочти меня"));
}

// A path that starts with "\\" is taken from the root of the medium, as
// Windows takes it from the root of the drive: here the mount point of a file
// system of its own, the folder " Обзор CD" opens.
TEST(CatalogRootPaths, EveryCatalogPathStartsFromTheMediumsRoot)
{
    const fs::path mount = "/dev/shm";
    // The rooted paths below resolve only if the medium's root is this mount point; elsewhere the
    // test is skipped.
    if (platform::MediumRoot(mount / "x") != mount)
        GTEST_SKIP() << "needs a file system mounted apart from /";
    TempMedium medium(mount);
    std::string top = "\\";
    // For a medium folder named abc this gives \abc, so \abc\Soft\about.txt means
    // /dev/shm/abc/Soft/about.txt.
    top += medium.root().filename().string();
    medium.write("Soft/start.txt", Cp("Старт"));
    medium.write("Soft/about.txt", Cp("О редакторе"));
    medium.write("Soft/setup.sh", "#!/bin/sh\n");
    medium.write("Autorun/List.txt", Cp("Редактор\r\n"));
    // The start-up path is written in another letter case than the file, so a rooted path must
    // also be matched without regard to case.
    medium.write("Autorun/setting.ini", Cp("[При запуске]\r\nОткрывать=" + top +
                                           "\\soft\\START.TXT\r\n[Редактор]\r\n"
                                           "DESCRIPTION=" +
                                           top + "\\Soft\\about.txt\r\nINSTALL=" + top +
                                           "\\Soft\\setup.sh\r\n"
                                           "Обзор=" +
                                           top + "\\Soft\r\n"));
    platform::testing::TestServices services;
    TFormSol form(medium.executable());
    // The start-up file shows before anything is selected.
    EXPECT_EQ(form.Memo1->toPlainText(), Text("Старт"));

    form.TreeView1Sol->setCurrentIndex(FindEntry(*form.TreeView1Sol->Model(), Text("Редактор")));
    QTest::mouseClick(form.InstallBt1, Qt::LeftButton);
    QTest::mouseClick(form.ExplorerBt1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);

    EXPECT_EQ(form.Memo1->toPlainText(), Text("О редакторе"));
    // The paths come in the order of the clicks, and the last is the mount point itself, not the
    // medium's folder.
    EXPECT_EQ(services.shell.opened,
              (std::vector<fs::path>{medium.root() / "Soft/setup.sh", medium.root() / "Soft", mount}));
    EXPECT_TRUE(services.dialogs.errors().isEmpty()) << services.dialogs.errors().join(u'\n').toStdString();
}

TEST_F(CatalogWindowTest, ActivatingTheWindowSelectsNothing)
{
    medium.write("readme.txt", Cp("Прочти меня"));
    medium.write("start.txt", Cp("Старт"));
    medium.write("setup.sh", "#!/bin/sh\n");
    // Офис, the first entry, gets an installer so that an unwanted selection would show up as an
    // opened path.
    Open(kList, "[При запуске]\r\nОткрывать=start.txt\r\n[Офис]\r\nINSTALL=setup.sh\r\n");
    // A Qt item view with no current item makes its first one current when it gains the focus;
    // this tree must not.
    form->TreeView1Sol->setFocus();

    EXPECT_FALSE(form->TreeView1Sol->SelectedEntry().isValid());
    EXPECT_EQ(form->Memo1->toPlainText(), Text("Старт"));
    QTest::mouseClick(form->InstallBt1, Qt::LeftButton);
    EXPECT_TRUE(services.shell.opened.empty());

    // The first Down selects the first entry.
    QTest::keyClick(form->TreeView1Sol, Qt::Key_Down);
    // Only Офис has an INSTALL line, so one opened path proves that it was the entry selected.
    QTest::mouseClick(form->InstallBt1, Qt::LeftButton);
    EXPECT_EQ(services.shell.opened.size(), 1u);
}

TEST_F(CatalogWindowTest, TheFKeyOpensTheFontDialogUnderARussianLayout)
{
    Open(kList, "");
    form->TreeView1Sol->setFocus();
    // The F key under a Russian layout: the letter А, the F key's place, which
    // Windows names by its virtual key and X11 and Wayland by the scan code.
#ifdef _WIN32
    constexpr quint32 kScanF = 0x21, kVirtualF = 0x46, kScanA = 0x1e, kVirtualA = 0x41;
#else
    // Both keys carry the same virtual key here, so the scan code, 41 against 38, is all that
    // tells them apart.
    constexpr quint32 kScanF = 41, kVirtualF = 0x6c6, kScanA = 38, kVirtualA = 0x6c6;
#endif
    QKeyEvent press(QEvent::KeyPress, Qt::Key(0x410), Qt::NoModifier, kScanF, kVirtualF, 0, Text("ф"));
    QApplication::sendEvent(form->TreeView1Sol, &press);
    // Same Qt key and text as the first press, but from another place on the keyboard: it must not
    // open a second dialog.
    QKeyEvent otherLetter(QEvent::KeyPress, Qt::Key(0x410), Qt::NoModifier, kScanA, kVirtualA, 0, Text("ф"));
    QApplication::sendEvent(form->TreeView1Sol, &otherLetter);
    EXPECT_EQ(services.dialogs.asked, QStringList{QStringLiteral("font: %1").arg(form->Memo1->font().family())});
}

TEST_F(CatalogWindowTest, FChangesThePaneFontOnlyWhenConfirmed)
{
    Open(kList, "");
    QFont chosen(QStringLiteral("Serif"));
    chosen.setPointSize(14);
    // Answers are used in order: the first dialog is cancelled and the second returns the chosen
    // font.
    services.dialogs.fonts = {std::nullopt, chosen};
    const QFont before = form->Memo1->font();

    QTest::keyClick(form->TreeView1Sol, Qt::Key_F);
    EXPECT_EQ(form->Memo1->font(), before);
    form->Memo1->setFocus();
    // The key has to work from the pane as well as from the tree, and with Shift held.
    QTest::keyClick(form->Memo1, Qt::Key_F, Qt::ShiftModifier);
    EXPECT_EQ(form->Memo1->font().family(), chosen.family());
    EXPECT_EQ(form->Memo1->font().pointSize(), 14);
    EXPECT_EQ(services.dialogs.asked.size(), 2);
}

TEST_F(CatalogWindowTest, CtrlWheelStepsThePaneFontWithinItsBounds)
{
    Open(kList, "");
    const auto wheel = [this](int steps, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* target = form->Memo1->viewport();
        // Qt counts 120 units to one notch of a common wheel, so `steps` is in whole notches.
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, steps * 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    // Sets the pane to `start` points, turns the wheel one notch at a time in the direction of the
    // sign of `steps`, and returns the size after each notch. With 0 steps it just sets the size.
    const auto sizesAfter = [&](int start, int steps) {
        QFont font = form->Memo1->font();
        font.setPointSize(start);
        form->Memo1->setFont(font);
        QList<int> sizes;
        for (int i = 0; i < std::abs(steps); ++i) {
            wheel(steps < 0 ? -1 : 1);
            sizes << form->Memo1->font().pointSize();
        }
        return sizes;
    };
    // Toward the user (negative rotation) grows, away shrinks; the bound is
    // tested before the step.
    EXPECT_EQ(sizesAfter(8, -7), (QList<int>{10, 12, 14, 16, 18, 20, 20}));
    // 19 is still below 20, so the step is taken and lands on 21, where growing stops.
    EXPECT_EQ(sizesAfter(19, -2), (QList<int>{21, 21}));
    EXPECT_EQ(sizesAfter(10, 2), (QList<int>{8, 8}));
    // 9 is above 8, so it shrinks to 7 and stays there; from 10 the step lands on 8 itself, and
    // the next one does nothing.
    EXPECT_EQ(sizesAfter(9, 2), (QList<int>{7, 7}));

    sizesAfter(12, 0);
    // Without Ctrl the wheel must leave the font alone.
    wheel(-1, Qt::NoModifier);
    EXPECT_EQ(form->Memo1->font().pointSize(), 12);
    // Over an inactive window the steps are the same, not the pane's own zoom.
    QWidget other;
    other.show();
    other.activateWindow();
    // If the other window did not become active, the step below would prove nothing about an
    // inactive one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    wheel(-1);
    EXPECT_EQ(form->Memo1->font().pointSize(), 14);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    sizesAfter(12, 0);
    // Half steps add up to a whole one.
    for (int i = 0; i < 2; ++i) {
        // Two turns of -60 make one notch of -120, so 12 becomes 14. Dropping the halves would
        // leave 12, and counting each as a whole step would give 16.
        QWheelEvent half(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->Memo1->viewport(), &half);
    }
    EXPECT_EQ(form->Memo1->font().pointSize(), 14);
}

TEST_F(CatalogWindowTest, SelectingAnEntryExpandsItAndCollapsesTheOneLeft)
{
    // Игры needs a child of its own here, since an entry without children has nothing to expand.
    Open("Офис\r\n Редактор\r\nИгры\r\n Шахматы\r\n", "");
    const auto expanded = [this](const char* text) {
        return form->TreeView1Sol->isExpanded(FindEntry(*form->TreeView1Sol->Model(), Text(text)));
    };
    Select(Text("Офис"));
    EXPECT_TRUE(expanded("Офис"));
    Select(Text("Игры"));
    EXPECT_TRUE(expanded("Игры"));
    // Офис was opened by being selected, and leaving it for an entry outside its branch closes it
    // again.
    EXPECT_FALSE(expanded("Офис"));
}

} // namespace
