#include "catalog/documenttext.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/utf16file.h"

namespace catalog {
namespace {

TEST(Utf16Document, TextAndBytesGiveBackTheFileByteForByte)
{
    // Letters the code page has, letters it lacks, and a character outside
    // the basic plane: the text keeps them all.
    const std::u16string text = u"[Каталог]\r\nINSTALL=Установка.exe\r\n; ✓ № Ёё \U0001F600\r\n\r\nkey=x";
    const std::string file = Utf16File(text);

    const std::optional<std::u16string> shown = Utf16DocumentText(file);
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, u"[Каталог]\nINSTALL=Установка.exe\n; ✓ № Ёё \U0001F600\n\nkey=x");
    EXPECT_EQ(Utf16DocumentBytes(*shown), file);
}

TEST(Utf16Document, LineBreaksBecomeCrLfAsInAnyDocument)
{
    const std::optional<std::u16string> shown = Utf16DocumentText(Utf16File(u"a\nb\rc\r\n\n\rd"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, u"a\nb\nc\n\n\nd");
    EXPECT_EQ(Utf16DocumentBytes(*shown), Utf16File(u"a\r\nb\r\nc\r\n\r\n\r\nd"));
    EXPECT_EQ(Utf16DocumentText(Utf16File(u"")), std::u16string());
}

// Text that could not be written back as it was read is not text at all.
TEST(Utf16Document, BytesThatAreNoUtf16TextGiveNothing)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an odd number of bytes", Utf16File(u"[A]\r\n") + "x"},
        {"a high surrogate alone", Utf16File(u"a\xD83D"
                                             u"b")},
        {"a high surrogate at the end", Utf16File(u"ab\xD83D")},
        {"a low surrogate alone", Utf16File(u"a\xDE00")},
        {"a NUL, which would end the text shown", Utf16File(std::u16string(u"a\0b", 3))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16DocumentText(c.bytes), std::nullopt) << c.name;
}

// Line breaks count as the two characters CR LF, as in a Windows-1251 file.
TEST(Utf16Document, TextOverThePaneCapacityIsRefused)
{
    std::u16string fits(kPaneCapacity - 2, u'я');
    fits += u'\n';
    EXPECT_NO_THROW(Utf16DocumentText(Utf16File(fits)));
    fits += u'я';
    EXPECT_THROW(Utf16DocumentText(Utf16File(fits)), EInvalidOperation);
}

} // namespace
} // namespace catalog
