/*
 * Checks the rules for reading a text file: where its lines end, how the next line break is found,
 * and what the description pane receives. SplitLines cuts text into lines, FindLineBreak gives the
 * position of the next CR or LF from a starting point, and PaneTextFromFile rewrites breaks as CR
 * LF. The tests hold them to the same idea of a break: CR LF is one, while a CR or LF on its own
 * is one too.
 */
#include "catalog/textrules.h"

#include <gtest/gtest.h>

#include "catalog/errors.h"

namespace catalog {
namespace {

// A line end closes a line and does not open a new one, so "A\r\n" is one line and "A\r\n\r\n"
// two. In "A\r\r\nB" the first CR ends A, the CR LF pair ends an empty line, and B follows.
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
        {"byte-order mark belongs to the first line",
         "\xEF\xBB\xBF"
         "A",
         {"\xEF\xBB\xBF"
          "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}

// The line break search reads several bytes at a time: a break must be found
// at every offset within and across those blocks, and bytes that are near
// CR or LF in value (high-bit twins, neighbours) must never pass for one.
TEST(LineRule, FindsEveryBreakAtEveryOffset)
{
    // Holds no CR or LF itself: 0x8A and 0x8D are LF and CR with the high bit set, and 0x09, 0x0B,
    // 0x0C and 0x0E lie right beside them. At 19 bytes it lets the break move through many
    // alignments.
    const std::string filler = "\x8A\x8D\x0B\x0C\x0E\x09\xFF\x01\x80\xCF\x20\x8A\x8D\x0B\x0C\x0E\x09\xFF\x01";
    for (const char lineBreak : {'\r', '\n'}) {
        for (std::size_t at = 0; at <= filler.size(); ++at) {
            // The search also starts on the break itself, which must then be found and not
            // skipped.
            for (std::size_t from = 0; from <= at; ++from) {
                const std::string text = filler.substr(0, at) + lineBreak + filler.substr(at);
                SCOPED_TRACE(testing::Message() << "break at " << at << ", from " << from);
                EXPECT_EQ(FindLineBreak(text, from), at);
            }
        }
    }
    EXPECT_EQ(FindLineBreak(filler, 0), std::string_view::npos);
    // Starting at the very end is allowed and finds nothing.
    EXPECT_EQ(FindLineBreak(filler, filler.size()), std::string_view::npos);
}

// A CR LF already in the file must not grow to CR CR LF, while lone breaks gain the missing half.
// Other bytes pass through without any change of encoding.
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
    // One more line feed adds two bytes to the pane text. The file itself is only just over half
    // the capacity, so the limit is shown to apply to the converted text.
    const std::string tooLong = fits + "\n";
    EXPECT_THROW(PaneTextFromFile(tooLong), EInvalidOperation);
}

} // namespace
} // namespace catalog
