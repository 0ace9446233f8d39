// Planted faults run through both the catalog check and the catalog window:
// wherever the check reports an error, the window fails in the way it says,
// and a clean entry works in both.
#include "catalogwindow.h"

#include "check/checker.h"
#include "utf16file.h"

#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kList = "Офис\r\n Редактор\r\n";
constexpr std::string_view kEntry = "Редактор";

// What the window does with the entry "Редактор" and its buttons.
enum class Window {
    Works,              // shows its description, INSTALL opens a file that is there
    OpensMissingFile,   // INSTALL hands the shell a path that does not exist
    OpensMissingFolder, // Обзор hands the shell a path that does not exist
    ClearsPane,         // selecting it empties the description pane
    ShowsError,         // an error box with `error` at its start
    LosesEntry,         // the tree has no such entry; `error` as above when not empty
};

struct Fault {
    const char* name;
    std::string list;                                       // UTF-8, written as Windows-1251 unless `rawList`
    std::string settings;                                   // UTF-8, written as Windows-1251
    std::vector<std::pair<const char*, std::string>> files; // raw bytes
    const char* checkError;                                 // the start of the check's error message; empty for none
    Window window;
    const char* error = "";
    bool rawList = false;
};

std::vector<Fault> Faults()
{
    const std::string installer = "[Редактор]\r\nINSTALL=Soft\\setup.cmd\r\n";
    return {
        {"a clean entry",
         std::string(kList),
         installer + "DESCRIPTION=Soft\\about.txt\r\n",
         {{"Soft/setup.cmd", "x"}, {"Soft/about.txt", Cp("Описание")}},
         "",
         Window::Works},
        {"a missing installer",
         std::string(kList),
         "[Редактор]\r\nINSTALL=Soft\\setup.exe\r\n",
         {{"Soft/setup.cmd", "x"}},
         "INSTALL of \"Редактор\" names Soft\\setup.exe, which does not exist",
         Window::OpensMissingFile},
        {"a missing folder",
         std::string(kList),
         installer + "Обзор=Soft\\Редактор\r\n",
         {{"Soft/setup.cmd", "x"}},
         "Обзор of \"Редактор\" names Soft\\Редактор, which does not exist",
         Window::OpensMissingFolder},
        {"a missing description",
         std::string(kList),
         installer + "DESCRIPTION=Soft\\about.txt\r\n",
         {{"Soft/setup.cmd", "x"}},
         "DESCRIPTION of \"Редактор\" names Soft\\about.txt, which does not exist",
         Window::ClearsPane},
        {"a description over the pane's capacity whose text ends at once",
         std::string(kList),
         installer + "DESCRIPTION=Soft\\about.txt\r\n",
         {{"Soft/setup.cmd", "x"}, {"Soft/about.txt", std::string(9 * 1024 * 1024, '\0')}},
         "DESCRIPTION of \"Редактор\" names Soft\\about.txt, which is too long for the description pane",
         Window::ShowsError,
         "Text exceeds memo capacity"},
        {"a level jump before the entry",
         "Офис\r\n   Редактор\r\n",
         installer,
         {{"Soft/setup.cmd", "x"}},
         "invalid level (3) for entry \"Редактор\"",
         Window::LosesEntry,
         "Invalid level (3) for item"},
        {"a UTF-16 list",
         Utf16File(u"Офис\r\n Редактор\r\n"),
         installer,
         {{"Soft/setup.cmd", "x"}},
         "is UTF-16 text",
         Window::LosesEntry,
         "",
         true},
    };
}

class AgreementTest : public CatalogWindowTest {
protected:
    QModelIndex Entry() const
    {
        return FindEntry(*form->TreeView1Sol->Model(), QString::fromUtf8(kEntry.data(), qsizetype(kEntry.size())));
    }

    // The one path the shell was handed after a click on the button.
    fs::path Opened(QToolButton* button)
    {
        services.shell.opened.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        return services.shell.opened.size() == 1 ? fs::absolute(services.shell.opened[0]) : fs::path();
    }
};

TEST_F(AgreementTest, TheCheckAndTheWindowAgreeOnPlantedFaults)
{
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        for (const auto& [name, bytes] : fault.files)
            medium.write(name, bytes);
        medium.write("Autorun/List.txt", fault.rawList ? fault.list : Cp(fault.list));
        medium.write("Autorun/setting.ini", Cp(fault.settings));
        const qsizetype shown = services.dialogs.errors().size();
        form = std::make_unique<TFormSol>(medium.executable());
        form->show();

        std::vector<std::string> errors;
        for (const check::Finding& finding : check::CheckMedium(medium.root()).findings)
            if (finding.severity == check::Severity::Error)
                errors.push_back(finding.message);
        if (*fault.checkError == '\0') {
            EXPECT_EQ(errors, std::vector<std::string>{});
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_TRUE(errors[0].starts_with(fault.checkError)) << errors[0];
        }

        if (fault.window == Window::LosesEntry) {
            EXPECT_FALSE(Entry().isValid());
        } else {
            ASSERT_TRUE(Entry().isValid());
            form->TreeView1Sol->setCurrentIndex(Entry());
        }
        switch (fault.window) {
        case Window::Works:
            EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Описание"));
            EXPECT_TRUE(fs::is_regular_file(Opened(form->InstallBt1)));
            break;
        case Window::OpensMissingFile:
            EXPECT_FALSE(Opened(form->InstallBt1).empty());
            EXPECT_FALSE(fs::exists(Opened(form->InstallBt1)));
            break;
        case Window::OpensMissingFolder:
            EXPECT_FALSE(Opened(form->ExplorerBt1).empty());
            EXPECT_FALSE(fs::exists(Opened(form->ExplorerBt1)));
            break;
        case Window::ClearsPane:
            EXPECT_EQ(form->Memo1->toPlainText(), QString());
            break;
        case Window::ShowsError:
        case Window::LosesEntry:
            if (*fault.error != '\0') {
                const QStringList errors = services.dialogs.errors().mid(shown);
                ASSERT_EQ(errors.size(), 1);
                EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8(fault.error))) << errors[0].toStdString();
            }
            break;
        }
        form.reset();
        fs::remove_all(medium.root() / "Soft");
    }
}

} // namespace
