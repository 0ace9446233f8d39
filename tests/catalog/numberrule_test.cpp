/*
 * Checks which texts ParseNumber turns into a signed 32-bit number and which it refuses with an
 * empty optional. One table pairs texts with results and one loop compares them, so a further rule
 * needs just another row.
 */
#include "catalog/numberrule.h"

#include <gtest/gtest.h>

namespace catalog {
namespace {

// Hex digits give a 32-bit pattern, not a magnitude: $FFFFFFFF is -1, its negation is 1, and
// negating 0x80000000 gives INT32_MIN again. Decimal digits must fit the signed range once the
// sign is applied, so -2147483648 is read while 2147483648 is refused.
TEST(NumberRule, ReadsWhatTheRuleAllowsAndNothingElse)
{
    struct Case {
        const char* name;
        std::string_view text;
        // Empty means refused, which keeps a bad text apart from one that really says 0.
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"decimal", "150", 150},
        {"zero", "0", 0},
        {"negative", "-20", -20},
        {"plus sign", "+7", 7},
        {"leading zeros", "0042", 42},
        {"leading spaces", "   150", 150},
        {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", INT32_MIN},
        {"0x marker", "0x96", 150},
        {"0X marker", "0X96", 150},
        {"dollar marker", "$96", 150},
        {"x marker", "x96", 150},
        {"X marker", "Xff", 255},
        {"colour pure blue", "0xFF0000", 16711680},
        {"all bits", "$FFFFFFFF", -1},
        {"hex leading zeros", "0x00000000FF", 255},
        {"negated hex", "-0x10", -16},
        {"negated all bits", "-$FFFFFFFF", 1},
        {"negated top bit", "-0x80000000", INT32_MIN},
        {"signed hex after spaces", "  +$A", 10},
        {"trailing letters", "150px", std::nullopt},
        {"trailing blank", "150 ", std::nullopt},
        {"leading tab", "\t150", std::nullopt},
        {"empty", "", std::nullopt},
        {"spaces only", "   ", std::nullopt},
        {"lone sign", "-", std::nullopt},
        {"two signs", "+-5", std::nullopt},
        {"blank after sign", "- 5", std::nullopt},
        {"marker without digits", "0x", std::nullopt},
        {"dollar without digits", "$", std::nullopt},
        {"decimal too large", "2147483648", std::nullopt},
        {"decimal too small", "-2147483649", std::nullopt},
        {"many digits", "99999999999999999999", std::nullopt},
        {"hex over 32 bits", "0x100000000", std::nullopt},
        {"bad hex digit", "0x1G", std::nullopt},
        {"word", "true", std::nullopt},
        {"decimal point", "1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        // The rows share one check, so the trace tells which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseNumber(c.text), c.value);
    }
}

} // namespace
} // namespace catalog
