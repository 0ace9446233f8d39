// The line rule and the pane text rule.
#include "catalog/errors.h"
#include "catalog/textrules.h"

#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes = AsText(data, size);

    // Without a zero byte find returns npos, and substr then keeps the whole input.
    const std::string_view untilNul = bytes.substr(0, bytes.find('\0'));
    for (const std::string_view line : catalog::SplitLines(bytes)) {
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
        // Lines are views, so each must point into the input buffer and not at a temporary copy.
        FUZZ_CHECK(line.data() >= bytes.data() && line.data() + line.size() <= bytes.data() + bytes.size());
    }

    const std::string pane = catalog::PaneTextFromFile(bytes);
    FUZZ_CHECK(pane.find('\0') == std::string::npos);
    std::string withoutBreaks;
    // Each \r must open a \r\n pair, which is skipped whole, so any \n met by itself is a failure.
    // "a\r\nb" leaves "ab".
    for (std::size_t i = 0; i < pane.size(); ++i) {
        if (pane[i] == '\r') {
            FUZZ_CHECK(i + 1 < pane.size() && pane[i + 1] == '\n');
            ++i;
            continue;
        }
        FUZZ_CHECK(pane[i] != '\n');
        withoutBreaks += pane[i];
    }
    std::string expected;
    for (const char c : untilNul) {
        if (c != '\r' && c != '\n')
            expected += c;
    }
    // Only the characters between breaks are compared, so the number and place of the breaks are
    // not checked here.
    FUZZ_CHECK(withoutBreaks == expected);
    // Loading the pane's own text again changes nothing.
    FUZZ_CHECK(catalog::PaneTextFromFile(pane) == pane);
    return 0;
}
