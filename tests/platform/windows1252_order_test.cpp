/*
 * Checks CompareNoCase1252, a case-insensitive comparison of Windows-1252 byte strings, and
 * FoldCase1252, the per-byte fold it relies on. Each table case compares both ways round, so the
 * sign must flip when the arguments are swapped. The fold case scans all 256 byte values and
 * counts how many change.
 */
#include "platform/windows1252_order.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct OrderCase {
    std::string name;
    std::string a;
    std::string b;
    int order;  // the sign of the comparison
};

// Only the sign is compared, because a comparison result may have any size.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

class CompareNoCase1252Table : public testing::TestWithParam<OrderCase> {};

TEST_P(CompareNoCase1252Table, ComparesFoldedBytes) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(Sign(platform::CompareNoCase1252(c.a, c.b)), c.order);
    EXPECT_EQ(Sign(platform::CompareNoCase1252(c.b, c.a)), -c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareNoCase1252Table,
    testing::Values(OrderCase{"AsciiCaseIsFolded", "Main St", "main st", 0},
                    OrderCase{"AsciiOrder", "elm", "Oak", -1},
                    // \311 is capital E acute (0xC9), \351 small e acute (0xE9).
                    OrderCase{"AccentedCapitalFolds", "\311b", "\351a", 1},
                    OrderCase{"AccentedCapitalEqualsSmall", "\xC0\xC9\xDE", "\xE0\xE9\xFE", 0},
                    OrderCase{"MultiplicationSignIsNoLetter", "\xD7", "\xF7", -1},
                    OrderCase{"CaronsOeAndYDiaeresisFold", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF",
                              0},
                    OrderCase{"LettersBeyondAsciiAfterZ", "z", "\xE0", -1},
                    OrderCase{"BytesAreUnsigned", "\x80", "a", 1},
                    OrderCase{"UnderscoreBeforeLetters", "_x", "A", -1},
                    OrderCase{"PrefixFirst", "Main", "main st", -1}, OrderCase{"Empty", "", "", 0}),
    testing_support::CaseName());

TEST(FoldCase1252, FoldsOnlyCapitals) {
    int folded = 0;
    for (int c = 0; c < 256; ++c) {
        const unsigned char f = platform::FoldCase1252(static_cast<unsigned char>(c));
        if (f != c) ++folded;
        // Folding must be idempotent, so a byte that is already folded stays the same.
        EXPECT_EQ(platform::FoldCase1252(f), f) << "folding twice changes nothing: " << c;
    }
    // 26 ASCII capitals, plus the 31 bytes from 0xC0 to 0xDE less 0xD7 (30), plus 0x8A, 0x8C, 0x8E
    // and 0x9F (4): 60 bytes in all change.
    EXPECT_EQ(folded, 26 + 30 + 4);
}

}  // namespace
