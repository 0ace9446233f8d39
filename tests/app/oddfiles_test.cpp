// Files on a medium that are no regular files: a pipe, an endless device, a
// folder and a link loop in the place of each file the catalog window reads.
// The window must answer at once, keep its memory, and name the file.
#include "app/formsol.h"

#include "catalog/fileio.h"
#include "controls/catalogtree.h"
#include "platform/doubles.h"
#include "tempmedium.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Ends the test program with a message when the work it watches has not
// finished within a generous bound or its memory has grown past a limit: a
// window that waits on a pipe or reads a device without end would otherwise
// hang the suite or the machine.
class Watchdog {
public:
    explicit Watchdog(const char* what)
        : what_(what)
        , thread_([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        thread_.join();
    }

private:
    static long ResidentMegabytes()
    {
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE) / (1 << 20);
    }

    void Watch()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::unique_lock lock(mutex_);
        while (!done_) {
            if (std::chrono::steady_clock::now() > giveUp || ResidentMegabytes() > 1024) {
                std::fprintf(stderr, "%s: the window did not answer, or its memory grew without bound\n", what_);
                std::fflush(stderr);
                _exit(1);
            }
            woken_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    const char* what_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

enum class Odd { Pipe, Device, Folder, LinkLoop };

struct Made {
    fs::path path;
    QString reason; // empty: the name counts as missing
};

// Puts an odd thing at `relative`; gives its full path and what reading it
// must report.
Made MakeOdd(const TempMedium& medium, const char* relative, Odd odd)
{
    const fs::path path = medium.root() / relative;
    fs::create_directories(path.parent_path());
    switch (odd) {
    case Odd::Pipe:
        mkfifo(path.c_str(), 0600);
        return {path, QString::fromUtf8(catalog::kNotARegularFile)};
    case Odd::Device:
        fs::create_symlink("/dev/zero", path);
        return {path, QString::fromUtf8(catalog::kNotARegularFile)};
    case Odd::Folder:
        fs::create_directory(path);
        return {path, QStringLiteral("Is a directory")};
    case Odd::LinkLoop:
        fs::create_symlink(path, path);
        return {path, QStringLiteral("Too many levels of symbolic links")};
    }
    return {};
}

// The catalog window started on the medium, watched.
std::unique_ptr<TFormSol> Start(const TempMedium& medium, const char* what)
{
    Watchdog watchdog(what);
    return std::make_unique<TFormSol>(medium.executable());
}

QString CannotOpen(const Made& made)
{
    return QStringLiteral("Cannot open file \"%1\". %2.").arg(PathText(made.path), made.reason);
}

constexpr Odd kEveryOdd[] = {Odd::Pipe, Odd::Device, Odd::Folder, Odd::LinkLoop};

const char* NameOf(Odd odd)
{
    switch (odd) {
    case Odd::Pipe:
        return "pipe";
    case Odd::Device:
        return "device";
    case Odd::Folder:
        return "folder";
    case Odd::LinkLoop:
        return "link loop";
    }
    return "";
}

// A description that is a pipe or a device exists but cannot be loaded: the
// error box, the pane as it was. A folder or a link that leads nowhere is no
// file, so the entry has no description: the pane empties.
TEST(OddFiles, AsDescription)
{
    for (const Odd odd : kEveryOdd) {
        SCOPED_TRACE(NameOf(odd));
        TempMedium medium;
        platform::testing::TestServices services;
        services.attributes.word = 0x20;
        medium.write("Autorun/List.txt", "A\r\n");
        medium.write("Autorun/setting.ini", "[A]\r\nDESCRIPTION=odd\r\n");
        medium.write("readme.txt", "Readme");
        const Made made = MakeOdd(medium, "odd", odd);

        const std::unique_ptr<TFormSol> form = Start(medium, "starting beside an odd description");
        ASSERT_EQ(form->Memo1->toPlainText(), QStringLiteral("Readme"));
        {
            Watchdog watchdog("selecting an entry whose description is odd");
            form->TreeView1Sol->setCurrentIndex(form->TreeView1Sol->Model()->EntryAt(0));
        }
        const bool missing = odd == Odd::Folder || odd == Odd::LinkLoop;
        EXPECT_EQ(form->Memo1->toPlainText(), missing ? QString() : QStringLiteral("Readme"));
        EXPECT_EQ(services.dialogs.errors(), missing ? QStringList() : QStringList{CannotOpen(made)});
    }
}

// Read-only mode loads a named start text without testing for it; authoring
// mode falls back to "readme.txt" where no file of the name exists.
TEST(OddFiles, AsStartText)
{
    for (const bool readOnly : {true, false}) {
        for (const Odd odd : kEveryOdd) {
            SCOPED_TRACE(std::string(NameOf(odd)) + (readOnly ? ", read-only" : ", authoring"));
            TempMedium medium;
            platform::testing::TestServices services;
            services.attributes.word = readOnly ? 0x1 : 0x20;
            medium.write("Autorun/List.txt", "A\r\n");
            medium.write("Autorun/setting.ini", "[\xCF\xF0\xE8 \xE7\xE0\xEF\xF3\xF1\xEA\xE5]\r\n"
                                                "\xCE\xF2\xEA\xF0\xFB\xE2\xE0\xF2\xFC=odd\r\n");
            medium.write("readme.txt", "Readme");
            const Made made = MakeOdd(medium, "odd", odd);

            const std::unique_ptr<TFormSol> form = Start(medium, "starting with an odd start text");
            const bool fallsBack = !readOnly && (odd == Odd::Folder || odd == Odd::LinkLoop);
            // A failed load leaves the pane's first content, one empty line.
            EXPECT_EQ(form->Memo1->toPlainText(), fallsBack ? QStringLiteral("Readme") : QStringLiteral("\n"));
            EXPECT_EQ(services.dialogs.errors(), fallsBack ? QStringList() : QStringList{CannotOpen(made)});
            EXPECT_EQ(form->TreeView1Sol->Model()->EntryCount(), 1);
        }
    }
}

// The list is loaded without testing for it: every odd list is reported.
TEST(OddFiles, AsList)
{
    for (const Odd odd : kEveryOdd) {
        SCOPED_TRACE(NameOf(odd));
        TempMedium medium;
        platform::testing::TestServices services;
        services.attributes.word = 0x1;
        medium.write("Autorun/setting.ini", "");
        medium.write("readme.txt", "Readme");
        const Made made = MakeOdd(medium, "Autorun/List.txt", odd);

        const std::unique_ptr<TFormSol> form = Start(medium, "starting with an odd list");
        EXPECT_EQ(form->TreeView1Sol->Model()->EntryCount(), 0);
        EXPECT_EQ(services.dialogs.errors(), QStringList{CannotOpen(made)});
        // Start-up ends at the failed step, before the start text.
        EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("\n"));
    }
}

// Reads of the settings never fail, so a presenting catalog shows its
// defaults; an authoring one cannot write its defaults into a pipe or a
// device and says so, naming the file. A folder or a loop in its place is
// no file, which authoring mode then fails to create.
TEST(OddFiles, AsSettingsFile)
{
    for (const bool readOnly : {true, false}) {
        for (const Odd odd : {Odd::Pipe, Odd::Device}) {
            SCOPED_TRACE(std::string(NameOf(odd)) + (readOnly ? ", read-only" : ", authoring"));
            TempMedium medium;
            platform::testing::TestServices services;
            services.attributes.word = readOnly ? 0x1 : 0x20;
            medium.write("Autorun/List.txt", "A\r\n");
            medium.write("readme.txt", "Readme");
            const Made made = MakeOdd(medium, "Autorun/setting.ini", odd);

            const std::unique_ptr<TFormSol> form = Start(medium, "starting with odd settings");
            EXPECT_EQ(services.dialogs.errors(),
                      readOnly ? QStringList()
                               : QStringList{QStringLiteral("Unable to write to %1.").arg(PathText(made.path))});
            // The failed step ends start-up before the tree is loaded.
            EXPECT_EQ(form->TreeView1Sol->Model()->EntryCount(), readOnly ? 1 : 0);
        }
    }
}

} // namespace
