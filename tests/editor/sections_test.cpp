/*
 * Checks how the editor adds sections to setting.ini for list entries that have none, in two
 * modes: text mode appends to the settings text, keys mode writes through the settings store. The
 * fixture's tests put a list and a settings file on the medium, open the editor, choose the mode,
 * then start the run with scripted answers and compare the file's bytes, the editor's text and the
 * dialogs shown. The medium and the dialog doubles outlive an editor window, so a loop over cases
 * has to rewrite the files and drop recorded questions before the next comparison. The last test
 * checks AppendLine without an editor.
 */
#include "editorfixture.h"

#include "catalog/catalogini.h"
#include "catalog/textrules.h"
#include "tests/support/utf16file.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif
#include <filesystem>
#include <functional>

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>

namespace {

namespace fs = std::filesystem;
using platform::Answer;

// Both questions are compared as whole strings with what Asked() returns, so the double space here
// and the space at the end of the next one count.
const QString kUnsavedQuestion = QStringLiteral("confirm: Изменения в редакторе не сохранины.  Продолжить ?");
const QString kAppendQuestion = QStringLiteral("confirm: Файл уже существует дописать ? ");

class SectionsTest : public EditorTest {
protected:
    // Starts a case afresh, also inside a loop: both files are rewritten in the catalog's bytes
    // and Open() replaces the previous window. The mode is set after Open() because the check box
    // belongs to the new window, and the questions are cleared last so that only those of the run
    // are compared.
    void OpenCatalog(const char* list, const char* settings, bool textMode)
    {
        medium.write("Autorun/List.txt", Cp(list));
        medium.write("Autorun/setting.ini", Cp(settings));
        Open();
        form->NIniPostroitXP->setChecked(textMode);
        services.dialogs.asked.clear();
    }

    // The answers are used in order: the first goes to the question about unsaved changes, the
    // second to the one about appending. With nothing unsaved only the second question is asked,
    // and one Yes is left over; assign() drops such leftovers before the next run.
    void Generate(std::initializer_list<Answer> answers = {Answer::Yes, Answer::Yes})
    {
        services.dialogs.answers.assign(answers.begin(), answers.end());
        Click(form->SpeedButton8);
    }

    // The settings document is current and shown, with nothing unsaved.
    void ExpectSettingsShown()
    {
        EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::Settings);
        EXPECT_TRUE(form->SpeedBut_ini->isChecked());
        EXPECT_FALSE(form->SpeedBut_Tree->isChecked());
        EXPECT_FALSE(form->UnsavedChanges());
        EXPECT_FALSE(form->Label1->isVisible());
        // The editor separates lines with \n and holds Unicode, the file has \r\n and code page
        // bytes, so the editor's text is brought to the file's form first. This fits code page
        // files only; the UTF-16 test compares for itself.
        EXPECT_EQ(Cp(EditorText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString()), Settings());
    }

    // Read from disk at each call, so it shows what was really written and not what the editor
    // holds.
    std::string Settings() const { return medium.read("Autorun/setting.ini"); }

    // The cursor shape each time the editor text changes: the run's work is
    // what changes it.
    void RecordCursorOnTextChanges()
    {
        // The connection belongs to the current window and ends with it, so this is called again
        // after each OpenCatalog(). Calling it after opening also keeps the loading of the list
        // out of the record. No override cursor is recorded as an arrow.
        QObject::connect(form->Memo1, &QPlainTextEdit::textChanged, form.get(), [this] {
            const QCursor* cursor = QApplication::overrideCursor();
            shapesWhileWorking << (cursor ? cursor->shape() : Qt::ArrowCursor);
        });
    }

    // Kept across windows, so a test that loops over modes clears it before each run.
    QList<Qt::CursorShape> shapesWhileWorking;
};

// Nero already has a section, which leaves three entries to add. The space before the last entry
// is list indentation and does not become part of its section name.
constexpr const char* kWorkedList = "WinAmp\r\nNero\r\nКаталог\r\n подкаталог\r\n";
constexpr const char* kWorkedSettings = "[Nero]\r\nINSTALL=nero.exe\r\n";

TEST_F(SectionsTest, TextModeAppendsTheWorkedExample)
{
    OpenCatalog(kWorkedList, kWorkedSettings, true);
    Generate();

    // The old text ends with a line break, so the break that opens each new section shows as an
    // empty line. Sections follow the order of the list.
    EXPECT_EQ(Settings(), Cp("[Nero]\r\nINSTALL=nero.exe\r\n"
                             "\r\n[WinAmp]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"
                             "\r\n[Каталог]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"
                             "\r\n[подкаталог]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"));
    EXPECT_EQ(Asked(), (QStringList{kAppendQuestion}));
    ExpectSettingsShown();
    // Two lines for Nero and five for each of the three new sections, the empty line included: 2 +
    // 3 * 5 = 17.
    EXPECT_EQ(EditorText().count(QLatin1Char('\n')), 17);
}

TEST_F(SectionsTest, KeysModeWritesTheMissingSectionsThroughTheStore)
{
    OpenCatalog(kWorkedList, kWorkedSettings, false);
    Generate();

    const catalog::CatalogIni ini(medium.root() / "Autorun/setting.ini");
    const std::vector<std::string> empty{Cp("Обзор"), "INSTALL", "DESCRIPTION"};
    for (const char* entry : {"WinAmp", "Каталог", "подкаталог"})
        EXPECT_EQ(ini.SectionKeys(Cp(entry)), empty) << entry;
    EXPECT_EQ(ini.SectionKeys("Nero"), std::vector<std::string>{"INSTALL"});
    // New sections go after the old text, whose bytes stay in front unchanged.
    EXPECT_TRUE(Settings().starts_with(Cp(kWorkedSettings)));
    ExpectSettingsShown();
}

// A question answered with Enter closes at the key's first press; a key
// held on sends its repeats to whatever has the focus, here the editor that
// now shows the settings text with its cursor at the top.
TEST_F(SectionsTest, AHeldEnterThatAnsweredTheQuestionTypesNothing)
{
    // The last argument marks the event as an auto-repeat. It is sent straight to the editor,
    // which has not seen the first press of that key.
    const auto sendRepeat = [this] {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(form->Memo1, &repeat);
    };
    for (const bool textMode : {true, false}) {
        SCOPED_TRACE(textMode ? "text mode" : "keys mode");
        OpenCatalog(kWorkedList, kWorkedSettings, textMode);
        Generate();
        const std::string written = Settings();
        sendRepeat();
        sendRepeat();
        ExpectSettingsShown();

        services.dialogs.asked.clear();
        // Going back to the list would ask about unsaved changes if a repeat had altered the text,
        // so the silence here is a second proof.
        Click(form->SpeedBut_Tree);
        EXPECT_TRUE(Asked().isEmpty());
        EXPECT_EQ(Settings(), written);
    }

    // A key pressed and held in the editor still repeats there.
    form->Memo1->setFocus();
    const QString before = EditorText();
    // Here the first press reaches the editor itself, so the repeat counts: one break from the
    // press and one from the repeat, both at the top of the list text.
    QTest::keyPress(form->Memo1, Qt::Key_Return);
    sendRepeat();
    QTest::keyRelease(form->Memo1, Qt::Key_Return);
    EXPECT_EQ(EditorText(), QStringLiteral("\n\n") + before);
    EXPECT_TRUE(form->UnsavedChanges());
}

TEST_F(SectionsTest, EdgeCasesOfBothModes)
{
    struct Case {
        const char* name;
        bool textMode;
        const char* list;
        const char* settings;
        const char* result;
    };
    // The modes differ on purpose in two places. For a header without keys, text mode adds a
    // second [A] while keys mode fills the one that exists. For A listed twice, text mode does not
    // count the section it has just added and writes two, while keys mode writes one. In the first
    // case the old text lacks its final break, so the added break only ends "k=1" and no empty
    // line appears.
    const Case cases[] = {
        {"text: no final line break, first section follows directly", true, "A\r\nB\r\n", "[A]\r\nk=1",
         "[A]\r\nk=1\r\n[B]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"text: empty settings start with an empty line", true, "A\r\n", "",
         "\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"text: a header alone counts as missing", true, "A\r\n", "[A]\r\n",
         "[A]\r\n\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"text: duplicates both get a section", true, "A\r\nA\r\n", "",
         "\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"text: nothing missing writes the text back", true, "A\r\n", "[A]\r\nk=1\r\n", "[A]\r\nk=1\r\n"},
        {"keys: duplicates get one section", false, "A\r\nA\r\n", "",
         "[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"keys: a header alone gets its keys under it", false, "A\r\n", "[A]\r\n",
         "[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"keys: nothing missing changes nothing", false, "A\r\n", "[A]\r\nk=1", "[A]\r\nk=1"},
        // An empty or blank line is an entry without a name: as a section it
        // would be "[]", which the keys land in the part before any section.
        {"text: entries without a name get no section", true, "\r\n \r\nA\r\n", "[Form]\r\nk=1\r\n",
         "[Form]\r\nk=1\r\n\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
        {"keys: entries without a name get no section", false, "\r\n \r\nA\r\n", "[Form]\r\nk=1\r\n",
         "[Form]\r\nk=1\r\n\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCatalog(c.list, c.settings, c.textMode);
        Generate();
        EXPECT_EQ(Settings(), Cp(c.result));
        ExpectSettingsShown();
        EXPECT_TRUE(services.dialogs.errors().isEmpty());
    }
}

TEST_F(SectionsTest, TheWaitCursorShowsWhileEitherModeRuns)
{
    for (const bool textMode : {true, false}) {
        SCOPED_TRACE(textMode ? "text mode" : "keys mode");
        OpenCatalog(kWorkedList, kWorkedSettings, textMode);
        shapesWhileWorking.clear();
        RecordCursorOnTextChanges();
        Generate();
        // Without this the next check would pass on an empty record, as 0 equals 0.
        EXPECT_FALSE(shapesWhileWorking.isEmpty());
        EXPECT_EQ(shapesWhileWorking.count(Qt::WaitCursor), shapesWhileWorking.size());
        // The override cursors form a stack; null means that the run took back each one it set.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SectionsTest, EitherQuestionAnsweredNoChangesNothing)
{
    struct Case {
        const char* name;
        bool unsaved;
        std::initializer_list<Answer> answers;
        QStringList asked;
    };
    // A No to the first question ends the run, so the question about appending is not asked after
    // it.
    const Case cases[] = {
        {"unsaved changes kept", true, {Answer::No}, {kUnsavedQuestion}},
        {"no appending", true, {Answer::Yes, Answer::No}, {kUnsavedQuestion, kAppendQuestion}},
        {"no appending, nothing unsaved", false, {Answer::No}, {kAppendQuestion}},
    };
    for (const Case& c : cases) {
        for (const bool textMode : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (textMode ? ", text mode" : ", keys mode"));
            OpenCatalog(kWorkedList, kWorkedSettings, textMode);
            if (c.unsaved)
                TypeAtLine(0, QStringLiteral("X"));
            // Taken after the typing, so a refused run has to keep the unsaved X as well.
            const QString before = EditorText();
            services.dialogs.asked.clear();

            Generate(c.answers);

            EXPECT_EQ(Asked(), c.asked);
            EXPECT_EQ(Settings(), Cp(kWorkedSettings));
            EXPECT_EQ(EditorText(), before);
            EXPECT_EQ(form->UnsavedChanges(), c.unsaved);
            EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::List);
        }
    }
}

TEST_F(SectionsTest, UnsavedListEditsAreDiscardedAndTheSavedTreeIsUsed)
{
    OpenCatalog("A\r\n", "", true);
    TypeAtLine(0, QStringLiteral("New"));
    Generate();
    // The section is named A, as in the saved list, and not NewA, as in the edited text. The list
    // file itself stays as it was.
    EXPECT_EQ(Settings(), Cp("\r\n[A]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"));
    EXPECT_EQ(medium.read("Autorun/List.txt"), "A\r\n");
    ExpectSettingsShown();
}

TEST_F(SectionsTest, FailuresEndTheRunAtTheirStep)
{
    const QString settingsPath = Path("Autorun/setting.ini");
    // Where the settings file was, a folder: it can be neither read nor written.
    const auto settingsBecomeAFolder = [this] {
        fs::remove(medium.root() / "Autorun/setting.ini");
        fs::create_directory(medium.root() / "Autorun/setting.ini");
    };
#ifndef _WIN32
    // Files may grow to the settings text and no further: the save fails.
    // Windows has no file size limit to set, so a full disk is tried on POSIX.
    const auto filesCannotGrow = [this] {
        // By default the signal for exceeding the size limit ends the process. Ignored, it lets
        // the write fail with an error that the editor can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, here to the 26 bytes of the worked settings, so any
        // added section is too much. The hard limit stays infinite so that the soft one can be
        // raised again after the run.
        const rlimit limit{Settings().size(), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
#endif
    struct Case {
        const char* name;
        bool textMode;
        std::function<void()> fault;
        QString error;
        QString editor; // the editor afterwards
        TFormEdit::Document current;
        bool unsaved;
    };
    // What remains depends on the step that failed. When text mode cannot save, the finished text
    // stays in the editor as unsaved settings, so the author can still save it elsewhere. In the
    // other cases the editor ends up empty, the list is still the current document and nothing
    // counts as unsaved.
    const Case cases[] = {
        {"text mode, the settings cannot be loaded", true, settingsBecomeAFolder,
         QStringLiteral("Cannot open file \"") + settingsPath, QString(), TFormEdit::Document::List, false},
#ifndef _WIN32
        {"text mode, the settings cannot be saved", true, filesCannotGrow, QStringLiteral("Stream write error."),
         QStringLiteral("[Nero]\nINSTALL=nero.exe\n\n[WinAmp]\nОбзор=\nINSTALL=\nDESCRIPTION=\n"),
         TFormEdit::Document::Settings, true},
#endif
        {"keys mode, the settings cannot be read", false, settingsBecomeAFolder,
         QStringLiteral("Cannot open file \"") + settingsPath, QString(), TFormEdit::Document::List, false},
#ifndef _WIN32
        {"keys mode, a key cannot be written", false, filesCannotGrow,
         QStringLiteral("Unable to write to ") + settingsPath, QString(), TFormEdit::Document::List, false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenCatalog("WinAmp\r\nNero\r\n", kWorkedSettings, c.textMode);
        shapesWhileWorking.clear();
        RecordCursorOnTextChanges();
        const std::string before = fs::is_regular_file(medium.root() / "Autorun/setting.ini") ? Settings() : "";
        // The fault comes after opening, since OpenCatalog() has to write both files and load the
        // list first.
        c.fault();
        Generate();
#ifndef _WIN32
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        // The limit holds for the whole process, so it is lifted before anything else writes a
        // file.
        setrlimit(RLIMIT_FSIZE, &unlimited);
#endif

        // An assertion that ends the test, because the next line reads the first error.
        ASSERT_EQ(services.dialogs.errors().size(), 1);
        EXPECT_TRUE(services.dialogs.errors()[0].startsWith(c.error)) << services.dialogs.errors()[0].toStdString();
        EXPECT_EQ(EditorText(), c.editor);
        EXPECT_EQ(form->CurrentDocument(), c.current);
        EXPECT_EQ(form->UnsavedChanges(), c.unsaved);
        EXPECT_TRUE(shapesWhileWorking.contains(Qt::WaitCursor));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // In the cases with a folder there is no file to compare. In the others a failed write
        // must leave the old bytes whole, not cut short or half extended.
        if (fs::is_regular_file(medium.root() / "Autorun/setting.ini")) {
            EXPECT_EQ(Settings(), before);
        }
        // Removes a file or a folder alike, so that the next case can write its settings file
        // under this name.
        fs::remove_all(medium.root() / "Autorun/setting.ini");
    }
}

// A settings file saved as "Unicode" gets its sections in UTF-16, either
// way; every byte it held stays as it was.
TEST_F(SectionsTest, Utf16SettingsGetTheirSectionsInUtf16)
{
    // The check mark does not exist in Windows-1251, so a detour through the code page would lose
    // it and the comparison of bytes would fail.
    const std::u16string before = u"; ✓ Настройки\r\n[Nero]\r\nINSTALL=Установка.exe\r\n";
    const std::u16string added = u"\r\n[WinAmp]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n"
                                 u"\r\n[Каталог]\r\nОбзор=\r\nINSTALL=\r\nDESCRIPTION=\r\n";
    for (const bool textMode : {true, false}) {
        SCOPED_TRACE(textMode ? "text mode" : "keys mode");
        medium.write("Autorun/List.txt", Cp("WinAmp\r\nNero\r\nКаталог\r\n"));
        // Written directly, as OpenCatalog() would convert the text to the code page.
        medium.write("Autorun/setting.ini", Utf16File(before));
        Open();
        form->NIniPostroitXP->setChecked(textMode);
        Generate();
        EXPECT_EQ(services.dialogs.errors(), QStringList());
        EXPECT_EQ(Settings(), Utf16File(before + added));
        EXPECT_EQ(EditorText(),
                  QString::fromStdU16String(before + added).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::Settings);
        EXPECT_FALSE(form->UnsavedChanges());

        services.dialogs.answers = {Answer::Yes};
        Click(form->SpeedButton12);
        // The file must still be UTF-16 with the same bytes after this button, with the settings
        // text in the editor.
        EXPECT_EQ(Settings(), Utf16File(before + added));
        form.reset();
    }
}

// Whether the settings text with its new sections fits the editor is known
// before anything is written: when it would not, the author is told, and
// the file and the editor stay as they were.
TEST_F(SectionsTest, AResultTooLargeForTheEditorWritesNothing)
{
    const QString tooLarge = QStringLiteral(
        "notice: Файл настройки с новыми разделами не поместится в редактор (больше 8 МБ). "
        "Ничего не записано: сократите список или добавьте разделы частями.");
    // Settings that leave room for 100 characters: one section of a
    // one-letter entry takes 39, so two fit as text, and as keys (which may
    // need twice that for the store's page fill) one does.
    std::string settings = "[S]\r\n";
    // Appended, not concatenated, which GCC 12 for Windows warns of in Release.
    const std::string line = std::string(";").append(61, 'x').append("\r\n");
    // Each line is 64 bytes: the semicolon, 61 letters and the break. The loop stops with fewer
    // than 64 bytes to go, and the last line fills that gap exactly. Its own semicolon and break
    // take 3 bytes, and the subtraction is unsigned, so a change to the header or the line length
    // must leave a gap of at least 3.
    while (settings.size() + line.size() <= catalog::kPaneCapacity - 100)
        settings += line;
    const std::size_t filler = catalog::kPaneCapacity - 100 - settings.size() - 3;
    settings.append(";").append(filler, 'x').append("\r\n");
    struct Case {
        bool textMode;
        const char* list;
        bool fits;
    };
    // With 100 bytes free, text mode fits two sections (78) but not three (117). Keys mode reckons
    // with twice the size, so one section (78) fits and two (156) do not.
    const Case cases[] = {
        {true, "A\r\nB\r\n", true},
        {true, "A\r\nB\r\nC\r\n", false},
        {false, "A\r\n", true},
        {false, "A\r\nB\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.textMode ? "text mode, " : "keys mode, ") + c.list);
        OpenCatalog(c.list, settings.c_str(), c.textMode);
        Generate();
        EXPECT_EQ(services.dialogs.errors(), QStringList());
        if (c.fits) {
            EXPECT_TRUE(Settings().starts_with(settings));
            EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::Settings);
            continue;
        }
        // The size is checked after the author agrees to append, so the notice follows that
        // question.
        EXPECT_EQ(Asked(), (QStringList{kAppendQuestion, tooLarge}));
        EXPECT_EQ(Settings(), settings);
        EXPECT_EQ(EditorText(), QString::fromUtf8(c.list).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(form->CurrentDocument(), TFormEdit::Document::List);
        EXPECT_FALSE(form->UnsavedChanges());
    }
}

// A text that is empty or ends with a break gets the line and a break after it; any other text
// gets the break before the line and none after. An empty line added to "a" therefore only ends
// it, giving "a\n", and a further "x" would give "a\nx\n".
TEST(AppendLine, FollowsTheLineBreakAtTheEnd)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "x", "x\n"},
        {"a\n", "x", "a\nx\n"},
        {"a", "x", "a\nx"},
        {"a", "", "a\n"},
    };
    for (const auto& [before, line, result] : cases) {
        QString text = QString::fromUtf8(before);
        AppendLine(text, QString::fromUtf8(line));
        EXPECT_EQ(text, QString::fromUtf8(result));
    }
}

} // namespace
