// Highway signs: which prefix a street name carries and the sign label made from it.
#include "labels/highway_signs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "tests/support/case_name.h"

namespace {

// The signs as a project has them by default: "I-", "US Hwy", "State Hwy", "US-", "ST-", "CO-"
// and two without a prefix; symbol codes 9, 8, 7, 8, 7, 6, 6, 6; text size 15.
std::array<HighwaySignRecord, kHighwaySignCount> Signs() {
    std::array<HighwaySignRecord, kHighwaySignCount> signs{};
    const char* prefixes[] = {"I-", "US Hwy", "State Hwy", "US-", "ST-", "CO-", "", ""};
    const int16_t codes[] = {9, 8, 7, 8, 7, 6, 6, 6};
    for (int i = 0; i < kHighwaySignCount; ++i) {
        HighwaySignRecord& s = signs[static_cast<size_t>(i)];
        // The show range of 5000 given here is what a made label must carry in both token and text
        // at 595-596.
        s.Init(ColorTable{}, 5000);
        std::strncpy(s.prefix, prefixes[i], sizeof s.prefix - 1);
        s.symbol.code = codes[i];
        // Each sign gets colours, angle and a text size of 10 + i that no other sign has. A label
        // built from the wrong sign then fails the comparisons at 599-605.
        s.symbol.color1 = 0x10 + static_cast<uint32_t>(i);
        s.symbol.color2 = 0x20 + static_cast<uint32_t>(i);
        s.symbol.color3 = 0x30 + static_cast<uint32_t>(i);
        s.symbol.angle = static_cast<float>(i);
        s.text.textColor = 0x40 + static_cast<uint32_t>(i);
        s.text.size = static_cast<int16_t>(10 + i);
    }
    return signs;
}

struct SignCase {
    std::string name;
    std::string street;
    // For a made label, sign also indexes the sign table at 586, so every case with made 1 needs
    // sign 0 or more.
    int16_t sign;         // -1: no prefix matches
    int16_t made;         // MakeSignLabel's result
    std::string number;   // the label's text when made
    uint16_t symbolSize;  // (digits + 1) x text size, one digit counted as two
};

class HighwaySignTest : public testing::TestWithParam<SignCase> {};

TEST_P(HighwaySignTest, MatchesAPrefixAndMakesTheSignLabel) {
    const SignCase& c = GetParam();
    const auto signs = Signs();
    EXPECT_EQ(MatchHighwaySign(signs, c.street), c.sign);

    LabelRecord label;
    label.Init(ColorTable{}, 1);
    label.SetText(c.street);
    // The style and the back colour are set before the call. That lets 603 see the back colour
    // overwritten and 606 see the style kept.
    label.text.style = 3;
    label.text.backColor = 0x55;
    const LabelRecord before = label;
    ASSERT_EQ(MakeSignLabel(signs, label), c.made);
    if (c.made == 0) {
        // A name that makes no sign must leave the whole record unchanged, compared byte for byte
        // with the copy taken before the call.
        EXPECT_EQ(std::memcmp(&before, &label, sizeof label), 0);
        return;
    }
    const HighwaySignRecord& sign = signs[static_cast<size_t>(c.sign)];
    EXPECT_EQ(label.Text(), c.number);
    // The unary plus promotes narrow fields to int, so a failure prints numbers rather than
    // characters.
    EXPECT_EQ(+label.token.code, +sign.symbol.code);
    EXPECT_EQ(+label.text.size, +sign.text.size);
    EXPECT_EQ(+label.token.size, c.symbolSize);
    EXPECT_EQ(+label.token.on, 1);
    EXPECT_EQ(+label.text.on, 1);
    EXPECT_EQ(+label.token.variableSize, 1);
    EXPECT_EQ(+label.text.variableSize, 1);
    EXPECT_EQ(+label.token.showRange, 5000);
    EXPECT_EQ(+label.text.showRange, 5000);
    EXPECT_EQ(+label.text.hAlign, 1);
    EXPECT_EQ(+label.text.vAlign, 2);
    EXPECT_EQ(+label.token.color1, +sign.symbol.color1);
    EXPECT_EQ(+label.token.color2, +sign.symbol.color2);
    EXPECT_EQ(+label.token.color3, +sign.symbol.color3);
    EXPECT_EQ(+label.text.textColor, +sign.text.textColor);
    EXPECT_EQ(+label.text.backColor, 0xFFFFFFFFu);
    EXPECT_EQ(+label.token.angle, +sign.symbol.angle);
    EXPECT_EQ(+label.text.angle, +sign.symbol.angle);
    EXPECT_EQ(+label.text.style, 3);  // the face and style bytes stay
}

// The symbol sizes follow from text size 10 + sign index. For "I-405 N", 3 digits on sign 0 give
// (3+1)x10 = 40. For "us hwy 1", the single digit counts as two on sign 1, giving 3x11 = 33. For
// "CO-12345" on sign 5, (5+1)x15 = 90. Matching ignores case. "US-20" finds sign 3 rather than "US
// Hwy". A prefix with no number after it, or with six characters, makes no label.
INSTANTIATE_TEST_SUITE_P(
    Names, HighwaySignTest,
    testing::Values(SignCase{"InterstateWithDirection", "I-405 N", 0, 1, "405", 40},
                    SignCase{"UsHighway", "US Hwy 101", 1, 1, "101", 44},
                    SignCase{"UpperCaseMapName", "US HWY 82", 1, 1, "82", 33},
                    SignCase{"LowerCase", "us hwy 1", 1, 1, "1", 33},
                    SignCase{"BlanksCollapsed", "US Hwy    31  Byp", 1, 1, "31", 33},
                    SignCase{"FiveCharacters", "CO-12345", 5, 1, "12345", 90},
                    SignCase{"SixCharactersGiveNoSign", "CO-123456", 5, 0, "", 0},
                    SignCase{"OnlyThePrefix", "US Hwy", 1, 0, "", 0},
                    SignCase{"NoPrefix", "MAIN ST", -1, 0, "", 0},
                    SignCase{"ShorterThanAPrefix", "I", -1, 0, "", 0},
                    SignCase{"UsDash", "US-20", 3, 1, "20", 39}),
    testing_support::CaseName());

// When every prefix is empty, no name matches, not even an empty one.
TEST(HighwaySign, EmptyPrefixesMatchNothing) {
    std::array<HighwaySignRecord, kHighwaySignCount> signs{};
    for (HighwaySignRecord& s : signs) s.Init(ColorTable{}, 1);
    EXPECT_EQ(MatchHighwaySign(signs, "ANY NAME"), -1);
    EXPECT_EQ(MatchHighwaySign(signs, ""), -1);
}

}  // namespace
