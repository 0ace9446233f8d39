/*
 * Checks how targets from a medium are started, opened or played, with real child processes and
 * files. Scripts written into the medium record the folder, arguments and path they were given,
 * and the tests poll for that record because the work goes on after Open returns. Folders named in
 * Windows-1251 bytes run through the same checks, to show that paths pass through unchanged.
 * Helpers that alter the medium or the environment undo it in their destructors, so they are
 * declared after the medium.
 */
#include "platform/desktop.h"

#include "tempmedium.h"

#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(Shell, OnlyProgramsThisSystemRunsAreStarted)
{
    TempMedium medium;
    medium.write("setup.sh", "#!/bin/sh\n");
    medium.write("about.txt", "text");
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // E of ELF would become part of \x7f.
    medium.write("tool", "\x7f"
                         "ELF\x02\x01");
    medium.write("manual.pdf", "%PDF-1.4");
    medium.write("setup.exe", "MZ\x90");
    // These four all get the execute bit, so what separates them in the table is their content and
    // not their permissions.
    for (const char* file : {"setup.sh", "tool", "manual.pdf", "setup.exe"})
        fs::permissions(medium.root() / file, fs::perms::owner_all);
    fs::create_directories(medium.root() / "Soft");
    fs::permissions(medium.root() / "Soft", fs::perms::owner_all);

    struct Case {
        const char* target;
        platform::ShellAction action;
    };
    const Case cases[] = {
        {"setup.sh", platform::ShellAction::StartProgram},
        {"tool", platform::ShellAction::StartProgram},
        // Executable only because the medium marks every file so.
        {"manual.pdf", platform::ShellAction::OpenWithDesktop},
        {"setup.exe", platform::ShellAction::OpenWithDesktop},
        {"about.txt", platform::ShellAction::OpenWithDesktop},
        {"Soft", platform::ShellAction::OpenWithDesktop},
        {"setup.sh --silent", platform::ShellAction::OpenWithDesktop},
        {"missing", platform::ShellAction::OpenWithDesktop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(platform::ClassifyShellTarget(c.target), c.action);
    }
}

bool AppearsSoon(const fs::path& file)
{
    // Waits up to about 5 seconds, 500 turns of 10 ms, and keeps Qt's event loop running
    // meanwhile.
    for (int i = 0; i < 500 && !fs::exists(file); ++i)
        QTest::qWait(10);
    return fs::exists(file);
}

// A child of this process that has finished but was never waited for.
bool HasZombieChild()
{
    const std::string self = std::to_string(::getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ppid ...", where the name may hold spaces.
        const std::size_t nameEnd = line.rfind(')');
        // Entries of /proc that are not processes, or whose process has just ended, give an empty
        // line and are passed over.
        if (nameEnd == std::string::npos)
            continue;
        // After the last bracket, " Z 412 ..." reads as state Z and parent 412.
        std::istringstream fields(line.substr(nameEnd + 1));
        char state = 0;
        std::string parent;
        if (fields >> state >> parent && state == 'Z' && parent == self)
            return true;
    }
    return false;
}

// Media from Windows name folders in Windows-1251, bytes that are not UTF-8;
// Qt cannot name such a folder to remove it with the medium.
class Cp1251Folder {
public:
    explicit Cp1251Folder(const TempMedium& medium)
        : path_(medium.root() / Cp("Каталог"))
    {
    }
    ~Cp1251Folder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, and too early.
    Cp1251Folder(const Cp1251Folder&) = delete;
    Cp1251Folder& operator=(const Cp1251Folder&) = delete;

    fs::path relative() const { return path_.filename(); }

private:
    fs::path path_;
};

TEST(Shell, StartsAProgramByItsOwnBytesWithoutArgumentsInTheCurrentFolder)
{
    TempMedium medium;
    const Cp1251Folder cp1251(medium);

    for (const fs::path& folder : {fs::path("Soft"), cp1251.relative()}) {
        SCOPED_TRACE(folder.string());
        const fs::path script = folder / "setup.sh";
        // The record is written under another name and then renamed, so a file called started is
        // complete as soon as it appears. With the medium at /m, the first pass expects
        // "/m|0|/m/Soft/setup.sh".
        medium.write(script.string(), "#!/bin/sh\n"
                                      "printf '%s|%s|%s' \"$PWD\" \"$#\" \"$0\" > started.tmp\n"
                                      "mv started.tmp started\n");
        fs::permissions(medium.root() / script, fs::perms::owner_all);

        platform::DesktopShell().Open(script);

        ASSERT_TRUE(AppearsSoon(medium.root() / "started"));
        EXPECT_EQ(medium.read("started"), medium.root().string() + "|0|" + (medium.root() / script).string());
        // Without this the second pass would find the first one's record at once.
        fs::remove(medium.root() / "started");
    }
    // The script's record appears before the script has ended and been waited for, so the check
    // allows time for that.
    for (int i = 0; i < 500 && HasZombieChild(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(HasZombieChild());
}

// The opener stands in for the desktop's own, and records what it was given.
class FakeOpenerOnPath {
public:
    explicit FakeOpenerOnPath(const TempMedium& medium)
        : previous_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        // The folder goes in front of the old PATH, so this opener is found first while the script
        // can still find mv.
        medium.write("bin/xdg-open", "#!/bin/sh\n"
                                     "printf '%s|%s' \"$#\" \"$1\" > opened.tmp\n"
                                     "mv opened.tmp opened\n");
        fs::permissions(medium.root() / "bin/xdg-open", fs::perms::owner_all);
        ::setenv("PATH", ((medium.root() / "bin").string() + ":" + previous_).c_str(), 1);
    }
    ~FakeOpenerOnPath() { ::setenv("PATH", previous_.c_str(), 1); }
    FakeOpenerOnPath(const FakeOpenerOnPath&) = delete;
    FakeOpenerOnPath& operator=(const FakeOpenerOnPath&) = delete;

private:
    std::string previous_;
};

TEST(Shell, HandsADocumentNamedInBytesThatAreNotUtf8ToTheOpenerUnchanged)
{
    TempMedium medium;
    const Cp1251Folder cp1251(medium);
    const FakeOpenerOnPath opener(medium);
    const fs::path document = cp1251.relative() / Cp("Описание.txt");
    medium.write(document.string(), "text");

    platform::DesktopShell().Open(document);

    ASSERT_TRUE(AppearsSoon(medium.root() / "opened"));
    // One argument and the full path, although Open was given a relative one.
    EXPECT_EQ(medium.read("opened"), "1|" + (medium.root() / document).string());
}

// A short silent wave: 16-bit mono PCM at 8000 Hz.
std::string SilentWave()
{
    // Puts the lowest byte first, as the wave format requires: 16000 is 0x3E80, so four bytes give
    // 80 3E 00 00.
    const auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    // 800 bytes are 400 samples of two bytes, 0.05 seconds at 8000 Hz. The RIFF size is 36 + 800 =
    // 836: the 36 header bytes after the size field, then the samples.
    const std::string samples(800, '\0');
    return "RIFF" + word(36 + samples.size(), 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
           word(8000, 4) + word(16000, 4) + word(2, 2) + word(16, 2) + "data" + word(samples.size(), 4) + samples;
}

TEST(Sound, LoadsAWaveInAFolderNamedInBytesThatAreNotUtf8)
{
    TempMedium medium;
    const Cp1251Folder cp1251(medium);

    for (const fs::path& folder : {fs::path("Sounds"), cp1251.relative()}) {
        SCOPED_TRACE(folder.string());
        medium.write((folder / "start.wav").string(), SilentWave());
        platform::QtSound sound;

        sound.Play(folder / "start.wav");

        // The effect is found as a child of the application. Owning it here deletes it at the end
        // of the pass, so the next pass cannot find the old one.
        const std::unique_ptr<QSoundEffect> effect(qApp->findChild<QSoundEffect*>());
        ASSERT_TRUE(effect);
        // Loading finishes through the event loop, so the status is polled and not read once.
        for (int i = 0; i < 500 && effect->status() != QSoundEffect::Ready; ++i)
            QTest::qWait(10);
        EXPECT_EQ(effect->status(), QSoundEffect::Ready);
    }
}

} // namespace
