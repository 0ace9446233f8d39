// The console program: what it prints, in both forms, and its exit codes.
#include "check/program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "autorunfixture.h"

namespace check::test {
namespace {

// Keeping the two streams apart lets a test state that findings go to out and refusals to err, and
// that the other one stays empty.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome RunWith(std::vector<std::string> arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCheckProgram(arguments, out, err);
    return {code, out.str(), err.str()};
}

std::string Utf8(const fs::path& path)
{
    // u8string gives UTF-8 whatever the narrow encoding of the system is. Its char8_t elements are
    // copied one by one because std::u8string does not convert to std::string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// One error and one warning.
void BrokenMedium(const TempMedium& medium)
{
    AddAutorun(medium);
    medium.write("Autorun/List.txt", Cp("Архиватор\r\nРедактор\r\n"));
    medium.write("Autorun/setting.ini", Cp("[Архиватор]\r\nINSTALL=Soft\\setup.exe\r\n[Редактор]\r\nINSTALL=\r\n"));
}

TEST(CheckProgram, PrintsFindingsAndSummaryAndFailsOnErrors)
{
    TempMedium medium;
    BrokenMedium(medium);
    const Outcome run = RunWith({Utf8(medium.root())});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(
        run.out,
        "Autorun\\setting.ini:2: error: INSTALL of \"Архиватор\" names Soft\\setup.exe, which does not exist\n"
        "Autorun\\setting.ini:4: warning: INSTALL of \"Редактор\" is empty, so its INSTALL button does nothing\n"
        "1 error, 1 warning\n");
    EXPECT_EQ(run.err, "");
}

TEST(CheckProgram, JsonLinesCarryTheSameFindings)
{
    TempMedium medium;
    BrokenMedium(medium);
    // Four bytes without a RIFF header add a second warning. It belongs to a whole file, so its
    // line is null, and it comes ahead of the setting.ini findings. The exit code stays 1 because
    // of the one error.
    medium.write("Autorun/Start.wav", "junk");
    const Outcome run = RunWith({"--json", Utf8(medium.root())});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              "{\"file\":\"Autorun\\\\Start.wav\",\"line\":null,\"severity\":\"warning\",\"message\":\"is not a RIFF "
              "WAVE file, so it will not play\"}\n"
              "{\"file\":\"Autorun\\\\setting.ini\",\"line\":2,\"severity\":\"error\",\"message\":\"INSTALL of "
              "\\\"Архиватор\\\" names Soft\\\\setup.exe, which does not exist\"}\n"
              "{\"file\":\"Autorun\\\\setting.ini\",\"line\":4,\"severity\":\"warning\",\"message\":\"INSTALL of "
              "\\\"Редактор\\\" is empty, so its INSTALL button does nothing\"}\n"
              "{\"errors\":1,\"warnings\":2}\n");
}

TEST(CheckProgram, ExitCodes)
{
    TempMedium clean;
    AddAutorun(clean);
    clean.write("Autorun/List.txt", "A\r\n");
    clean.write("Autorun/setting.ini", "[A]\r\nINSTALL=a.exe\r\n");
    clean.write("a.exe", "x");
    TempMedium warningsOnly;
    // A list without a settings file: the row below expects code 0, since findings that are not
    // errors do not fail the run.
    warningsOnly.write("Autorun/List.txt", "A\r\n");
    TempMedium bare;

    // An empty out leaves the printed text uncompared unless code is 2, and errStart is just the
    // beginning of the error text, so a row need not repeat a whole message.
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int code;
        std::string out;
        std::string errStart;
    };
    const std::vector<Row> rows = {
        {"clean", {Utf8(clean.root())}, 0, "0 errors, 0 warnings\n", ""},
        {"warnings only", {Utf8(warningsOnly.root())}, 0, "", ""},
        {"no Autorun folder",
         {Utf8(bare.root())},
         2,
         "",
         "disc-catalog-check: cannot check: there is no Autorun folder"},
        {"unknown option", {"--fast", Utf8(clean.root())}, 2, "", "disc-catalog-check: unknown option --fast"},
        {"two media", {Utf8(clean.root()), Utf8(bare.root())}, 2, "", "disc-catalog-check: one medium at a time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome run = RunWith(row.arguments);
        EXPECT_EQ(run.code, row.code);
        if (!row.out.empty()) {
            EXPECT_EQ(run.out, row.out);
        }
        EXPECT_EQ(run.err.substr(0, row.errStart.size()), row.errStart);
        // A run that could not check prints no summary either, so nobody reading the output can
        // take it for a result of "0 errors".
        if (row.code == 2) {
            EXPECT_EQ(run.out, "");
        }
    }
}

} // namespace
} // namespace check::test
