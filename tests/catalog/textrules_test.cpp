#include "catalog/textrules.h"

#include <gtest/gtest.h>

#include "catalog/errors.h"

namespace catalog {
namespace {

TEST(LineRule, CutsTextIntoLines)
{
    using Lines = std::vector<std::string_view>;
    struct Case {
        const char* name;
        std::string_view text;
        Lines lines;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"no line end", "A", {"A"}},
        {"CR LF", "A\r\nB\r\n", {"A", "B"}},
        {"lone LF", "A\nB\n", {"A", "B"}},
        {"lone CR", "A\rB\r", {"A", "B"}},
        {"final line end adds no line", "A\r\n", {"A"}},
        {"two final line ends add one", "A\r\n\r\n", {"A", ""}},
        {"LF CR ends two lines", "A\n\rB", {"A", "", "B"}},
        {"CR CR LF ends two lines", "A\r\r\nB", {"A", "", "B"}},
        {"only a line end", "\r\n", {""}},
        {"blanks stay", " A \t\r\n\t", {" A \t", "\t"}},
        {"NUL ends the text", "A\r\nB\0C\r\nD", {"A", "B"}},
        {"NUL right after a line end", "A\r\n\0B", {"A"}},
        {"NUL first", "\0A", {}},
        {"byte-order mark belongs to the first line", "\xEF\xBB\xBF" "A", {"\xEF\xBB\xBF" "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}

TEST(PaneText, MakesEveryLineBreakCrLfAndStopsAtNul)
{
    struct Case {
        const char* name;
        std::string_view file;
        std::string_view pane;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"CR LF stays", "A\r\nB", "A\r\nB"},
        {"lone CR and LF", "A\rB\nC", "A\r\nB\r\nC"},
        {"LF CR is two breaks", "A\n\rB", "A\r\n\r\nB"},
        {"CR CR LF is two breaks", "A\r\r\nB", "A\r\n\r\nB"},
        {"final break stays", "A\n", "A\r\n"},
        {"final lone CR", "A\r", "A\r\n"},
        {"no final break", "A", "A"},
        {"cut at NUL", "A\nB\0C\n", "A\r\nB"},
        {"Windows-1251 bytes unchanged", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xCF\xF0\xE8\xE2\xE5\xF2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaneTextFromFile(c.file), c.pane);
    }
}

TEST(PaneText, FailsWhenTheTextWithItsCrLfBreaksExceedsThePane)
{
    // Line feeds double in the pane, so half the capacity fills it exactly.
    const std::string fits(kPaneCapacity / 2, '\n');
    EXPECT_EQ(PaneTextFromFile(fits).size(), kPaneCapacity);
    const std::string tooLong = fits + "\n";
    EXPECT_THROW(PaneTextFromFile(tooLong), EInvalidOperation);
}

} // namespace
} // namespace catalog
