/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions, then the
 * comparisons that ignore case. A round trip shows that no byte is lost, and a table pins single
 * characters that a round trip alone could not tell apart. The case tests encode their UTF-8
 * literals first, because folding works on code page bytes.
 */
#include "catalog/cp1251.h"

#include <gtest/gtest.h>

namespace catalog {
namespace {

TEST(Cp1251, EveryByteSurvivesDecodingAndEncoding)
{
    std::string all;
    // The counter is an int because a one-byte counter could not reach 256. Two bytes decoded to
    // the same character would break the round trip.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const EncodeResult back = EncodeCp1251(DecodeCp1251(all));
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(back.bytes, all);
}

TEST(Cp1251, MapsBytesToTheirCharacters)
{
    struct Case {
        const char* name;
        std::string_view byte;
        std::string_view utf8;
    };
    // The unassigned byte 0x98 maps to the control character U+0098, which lets it survive the
    // round trip as well.
    const Case cases[] = {
        {"ASCII", "A", "A"},
        {"first capital", "\xC0", "А"},
        {"last small", "\xFF", "я"},
        {"capital Yo", "\xA8", "Ё"},
        {"small yo", "\xB8", "ё"},
        {"Ukrainian I", "\xB2", "І"},
        {"numero", "\xB9", "№"},
        {"euro", "\x88", "€"},
        {"en dash", "\x96", "–"},
        {"no-break space", "\xA0", "\u00A0"},
        {"unassigned byte", "\x98", "\u0098"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeCp1251(c.byte), c.utf8);
        EXPECT_EQ(EncodeCp1251(c.utf8).bytes, c.byte);
    }
}

// badOffset counts UTF-8 bytes, not characters or encoded bytes: in "Я😀" the first letter takes
// two bytes, so the offset is 2 while one byte has been written. badChar is the whole code point
// when the sequence is well formed, and otherwise the byte at which the bad sequence starts, such
// as 0xD0 for the truncated one.
TEST(Cp1251, EncodingStopsAtTheFirstCharacterItCannotWrite)
{
    struct Case {
        const char* name;
        std::string_view utf8;
        std::string_view encodedBefore;
        std::size_t badOffset;
        char32_t badChar;
    };
    const Case cases[] = {
        {"outside the code page", "ab日c", "ab", 2, U'日'}, {"emoji after Cyrillic", "Я😀", "\xDF", 2, U'😀'},
        {"stray continuation byte", "a\x80", "a", 1, 0x80}, {"truncated sequence", "a\xD0", "a", 1, 0xD0},
        {"overlong slash", "\xC0\xAF", "", 0, 0xC0},        {"surrogate", "\xED\xA0\x80", "", 0, 0xED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodeResult result = EncodeCp1251(c.utf8);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.bytes, c.encodedBefore);
        EXPECT_EQ(result.badOffset, c.badOffset);
        EXPECT_EQ(result.badChar, c.badChar);
    }
    // The lossy form goes on after a failure, with one question mark for the three-byte character
    // and one for the stray byte.
    EXPECT_EQ(EncodeCp1251Lossy("a日b\xFFЯ"), "a?b?\xDF");
}

TEST(Cp1251, FoldsCaseOfAsciiAndCyrillicLetters)
{
    struct Case {
        const char* name;
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    // No single offset folds the code page: А to а is 0xC0 to 0xE0, but Ё to ё is 0xA8 to 0xB8,
    // and the other Cyrillic letters are scattered.
    const Case cases[] = {
        {"ASCII", "Autorun\\LIST.TXT", "autorun\\list.txt", true},
        {"Russian", "ПРОГРАММЫ", "программы", true},
        {"Yo", "Ёлка", "ёЛКА", true},
        {"other Cyrillic", "ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "ђѓљњќћџўјґєїіѕ", true},
        {"different letters", "Программа", "Программы", false},
        {"different length", "abc", "abcd", false},
        {"symbols are not letters", "№", "#", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string a = EncodeCp1251(c.a).bytes;
        const std::string b = EncodeCp1251(c.b).bytes;
        EXPECT_EQ(EqualsIgnoreCaseCp1251(a, b), c.equal);
        // Lowering both sides must agree with the direct comparison, in the unequal cases too.
        EXPECT_EQ(LowerCp1251(a) == LowerCp1251(b), c.equal);
    }
}

TEST(Cp1251, AsciiFoldingLeavesCyrillicCaseAlone)
{
    EXPECT_TRUE(EqualsIgnoreAsciiCase("Color_Windows", "COLOR_windows"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase(EncodeCp1251("Обзор").bytes, EncodeCp1251("ОБЗОР").bytes));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("Form", "Form "));
}

} // namespace
} // namespace catalog
