// The program killed at any moment of a write. A whole-file write leaves the
// old bytes or the new ones; keys written one after another leave the old
// bytes and whole lines of what was being added. Never a mix, a torn line or
// an empty file.
#include "catalog/catalogini.h"
#include "catalog/fileio.h"
#include "catalog/sectiongen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "testutil.h"

namespace catalog {
namespace {

using Clock = std::chrono::steady_clock;

// Runs `write` in a child and kills it after `delay`, whether or not it is done.
void KillDuring(const std::function<void()>& write, std::chrono::microseconds delay)
{
    const pid_t child = fork();
    if (child == 0) {
        write();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

// How long the write takes when it is left alone, in a child like the rest.
std::chrono::microseconds Duration(const std::function<void()>& write)
{
    const auto start = Clock::now();
    test::RunInChild([&] {
        write();
        return 0;
    });
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

std::vector<std::chrono::microseconds> KillMoments(std::chrono::microseconds duration)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<long> pick(0, duration.count() * 5 / 4);
    std::vector<std::chrono::microseconds> moments;
    for (int i = 0; i < 16; ++i)
        moments.emplace_back(pick(random));
    return moments;
}

std::vector<std::string> Entries(int count)
{
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back("Program " + std::to_string(i));
    return entries;
}

std::string Settings(std::size_t sections)
{
    std::string text = "[Form]\r\nWidth+=100\r\n";
    for (std::size_t i = 0; i < sections; ++i)
        text += "\r\n[Program " + std::to_string(i) + "]\r\nINSTALL=setup" + std::to_string(i) + ".exe\r\n";
    return text;
}

TEST(KilledWrites, AWholeFileWriteLeavesTheOldOrTheNewFile)
{
    struct Case {
        const char* name;
        std::string old;
        std::function<void(const std::filesystem::path&)> write;
        std::string written; // the file after the write when left alone
    };
    const std::string bigOld = Settings(20000);
    const std::string bigNew = std::string(1 << 20, 'n');
    const Case cases[] = {
        {"text save", bigOld, [&](const auto& path) { ReplaceFileContent(path, bigNew); }, bigNew},
        {"key changed in the middle", bigOld,
         [](const auto& path) { CatalogIni(path).WriteText("Program 10000", "INSTALL", "changed.exe"); },
         [&] {
             std::string changed = bigOld;
             const std::string from = "INSTALL=setup10000.exe";
             changed.replace(changed.find(from), from.size(), "INSTALL=changed.exe");
             return changed;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto path = dir / "setting.ini";
        WriteBytes(path, c.old);
        const auto duration = Duration([&] { c.write(path); });
        ASSERT_EQ(ReadBytes(path), c.written);

        for (const auto moment : KillMoments(duration)) {
            WriteBytes(path, c.old);
            KillDuring([&] { c.write(path); }, moment);
            const std::string left = ReadBytes(path);
            EXPECT_TRUE(left == c.old || left == c.written) << "killed after " << moment.count() << " us";
        }
    }
}

TEST(KilledWrites, GeneratedKeysLeaveWholeLinesOfWhatWasAdded)
{
    for (const std::string& old : {std::string(), Settings(50)}) {
        SCOPED_TRACE(old.empty() ? "empty file" : "file with sections");
        TempFolder dir;
        const auto path = dir / "setting.ini";
        const auto entries = Entries(1500);
        const auto generate = [&] {
            CatalogIni ini(path);
            GenerateSectionKeys(entries, ini);
        };
        WriteBytes(path, old);
        const auto duration = Duration(generate);
        const std::string complete = ReadBytes(path);

        for (const auto moment : KillMoments(duration)) {
            WriteBytes(path, old);
            KillDuring(generate, moment);
            const std::string left = ReadBytes(path);
            ASSERT_TRUE(complete.starts_with(left)) << "killed after " << moment.count() << " us";
            EXPECT_TRUE(left.size() == old.size() || left.ends_with("\r\n"))
                << "torn line after " << moment.count() << " us";
        }
    }
}

// The system copies a write a page at a time and a kill can stop it between
// pages, so no append may carry a line across a 4 KiB boundary: each
// boundary the generator's appends reach must fall right after a line end.
TEST(KilledWrites, GeneratedKeysNeverCarryALineAcrossAPage)
{
    for (const std::string& old : {std::string(), Settings(50)}) {
        SCOPED_TRACE(old.empty() ? "empty file" : "file with sections");
        TempFolder dir;
        const auto path = dir / "setting.ini";
        WriteBytes(path, old);
        {
            CatalogIni ini(path);
            GenerateSectionKeys(Entries(1500), ini);
        }
        const std::string written = ReadBytes(path);
        constexpr std::size_t kPage = 4096;
        ASSERT_GT(written.size(), 10 * kPage);
        for (std::size_t boundary = (old.size() / kPage + 1) * kPage; boundary < written.size(); boundary += kPage)
            EXPECT_EQ(written[boundary - 1], '\n') << "a line runs across " << boundary;
        EXPECT_EQ(CatalogIni(path).SectionKeys("Program 1499"),
                  (std::vector<std::string>{"\xCE\xE1\xE7\xEE\xF0", "INSTALL", "DESCRIPTION"}));
    }
}

} // namespace
} // namespace catalog
