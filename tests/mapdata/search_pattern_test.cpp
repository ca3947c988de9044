/*
 * Tests SearchPattern, which turns a typed search into cleaned text plus three flags and then
 * tests names against it. Set drops leading blanks, upper-cases the text, removes '*' and '&', and
 * turns on the partial, middle-of-word and spelling-insensitive flags according to where those
 * markers stand; the case table gives the exact outcomes. Matches compares a name with the
 * pattern. In the exact and partial cases '?' stands for any one character, while in
 * middle-of-word matching it is literal. When spelling-insensitive, vowels are ignored, and the
 * first Matches removes them from the stored text for good. Init clears the text and flags and
 * makes the vowel removal pending again.
 */
#include "mapdata/search_pattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// A typed pattern, the cleaned text Set must leave, and the three flags expected afterwards.
struct SetCase {
    std::string name;
    std::string typed;
    std::string text;
    uint8_t partial;
    uint8_t middleOfWord;
    uint8_t spellingInsensitive;
};

class PatternSet : public testing::TestWithParam<SetCase> {};

// After Set alone the vowels are still pending, even for a spelling-insensitive pattern, because
// they go only at the first Matches.
TEST_P(PatternSet, CleansTheTextAndSetsTheFlags) {
    const SetCase& c = GetParam();
    SearchPattern p;
    p.Init();
    p.Set(c.typed.c_str());
    EXPECT_STREQ(p.text, c.text.c_str());
    EXPECT_EQ(p.IsPartial(), c.partial);
    EXPECT_EQ(p.IsMiddleOfWord(), c.middleOfWord);
    EXPECT_EQ(p.IsSpellingInsensitive(), c.spellingInsensitive);
    EXPECT_EQ(p.vowelsPending, 1);
}

// Flag outcomes depend on marker position: "MA*IN" is partial, but "MA**" sets no flag. "&*MAIN"
// is partial and spelling-insensitive but not middle-of-word. An '&' after the first letter is
// only removed, and a lone "*" leaves empty text with middle-of-word on.
INSTANTIATE_TEST_SUITE_P(
    SearchPattern, PatternSet,
    testing::Values(SetCase{"AllThree", "*&MAIN*", "MAIN", 1, 1, 1},
                    SetCase{"Partial", "main*", "MAIN", 1, 0, 0},
                    SetCase{"MiddleOfWord", "*MAIN", "MAIN", 0, 1, 0},
                    SetCase{"SpellingInsensitive", "&MAIN", "MAIN", 0, 0, 1},
                    SetCase{"TwoStarsAfterTheFirstAreOnlyCleaned", "MA**", "MA", 0, 0, 0},
                    SetCase{"StarInsideMakesPartial", "MA*IN", "MAIN", 1, 0, 0},
                    SetCase{"AmpersandThenStar", "&*MAIN", "MAIN", 1, 0, 1},
                    SetCase{"AmpersandNotFirstIsOnlyRemoved", "M&AIN", "MAIN", 0, 0, 0},
                    SetCase{"LeadingBlanksGo", "  \t*elm", "ELM", 0, 1, 0},
                    SetCase{"QuestionMarkStays", "m?in", "M?IN", 0, 0, 0},
                    SetCase{"LoneStar", "*", "", 0, 1, 0}, SetCase{"Empty", "", "", 0, 0, 0}),
    testing_support::CaseName());

// A pattern with names that must match it and names that must not.
struct MatchCase {
    std::string name;
    std::string pattern;
    std::vector<std::string> matching;
    std::vector<std::string> notMatching;
};

class PatternMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatch, TestsNames) {
    const MatchCase& c = GetParam();
    SearchPattern p;
    p.Init();
    p.Set(c.pattern.c_str());
    for (const std::string& name : c.matching) EXPECT_EQ(p.Matches(name.c_str()), 1) << name;
    for (const std::string& name : c.notMatching) EXPECT_EQ(p.Matches(name.c_str()), 0) << name;
}

// Examples from the cases: "M?IN" takes "main" because names are compared upper-cased, and exact
// matching ignores a name's leading blanks ("  main"). With "&MAN", "MOON" matches because both
// sides lose their vowels ("MN"), while "MART" does not. The bytes 0xC9 and 0xE9 do not match each
// other.
INSTANTIATE_TEST_SUITE_P(
    SearchPattern, PatternMatch,
    testing::Values(
        MatchCase{"QuestionMarkIsAnyOneCharacter",
                  "M?IN",
                  {"MAIN", "MOIN", "main"},
                  {"MAINE", "MIN", "MAN"}},
        MatchCase{"PartialQuestionMark", "M?IN*", {"MAINE", "MAIN"}, {"MIN", "XAIN"}},
        MatchCase{
            "PartialMatchesTheBeginning", "MAIN*", {"MAIN", "MAINE", "MAIN ST"}, {"MAI", "AMAIN"}},
        MatchCase{"ExactWholeName", "MAIN", {"MAIN", "  main"}, {"MAINE", "MAI", ""}},
        MatchCase{"EmptyPatternMatchesOnlyAnEmptyName", "", {""}, {"A"}},
        MatchCase{"MiddleOfWordIsASubstring", "*AIN", {"MAIN", "RAINBOW", "AIN"}, {"MAN", "A IN"}},
        MatchCase{"QuestionMarkIsPlainInTheMiddleOfWords", "*A?N", {"XA?N"}, {"MAIN"}},
        MatchCase{"EmptyMiddlePatternMatchesAll", "*", {"", "ANY NAME"}, {}},
        MatchCase{
            "VowelsIgnoredOnBothSides", "&MAN", {"MAIN", "MEAN", "MN", "MOON"}, {"MART", "MANE S"}},
        MatchCase{"AllThreeFlags",
                  "*&MAIN*",
                  {"MAIN", "ELM MN", "MOUNTAIN", "OLD MEAN ST"},
                  {"MAPLE", "MARIN"}},
        MatchCase{"Windows1252BytesCompareAsThemselves",
                  "CAF\xC9*",
                  {"CAF\xC9 ST"},
                  {"CAFE ST", "CAF\xE9"}}),
    testing_support::CaseName());

// With partial set, empty text is a prefix of every name, the empty name included.
TEST(SearchPattern, EmptyPartialPatternMatchesEveryName) {
    SearchPattern p;
    p.Init();
    p.Set("");
    p.SetPartial(1);
    for (const char* name : {"", "A", "MAIN ST"}) EXPECT_EQ(p.Matches(name), 1) << name;
}

// "&OAKWOOD" keeps its vowels until the first Matches, which reduces the text to "KWD" and clears
// vowelsPending. Later names are still compared with their vowels removed, so "OAKWOOD" matches
// and "OAK" does not.
TEST(SearchPattern, VowelsOfThePatternGoAtItsFirstTest) {
    SearchPattern p;
    p.Init();
    p.Set("&OAKWOOD");
    EXPECT_STREQ(p.text, "OAKWOOD");
    EXPECT_EQ(p.Matches("OKWD"), 1);
    EXPECT_STREQ(p.text, "KWD");
    EXPECT_EQ(p.vowelsPending, 0);
    EXPECT_EQ(p.Matches("OAKWOOD"), 1) << "still matches after the pattern lost its vowels";
    EXPECT_EQ(p.Matches("OAK"), 0);
}

// The setters turn the same flags on as the markers do, and Init puts text, flags and
// vowelsPending back to their starting state.
TEST(SearchPattern, FlagsAreSetFromOptionsAndInitClearsThem) {
    SearchPattern p;
    p.Init();
    p.Set("ELM");
    EXPECT_EQ(p.Matches("ELMWOOD"), 0);
    p.SetPartial(1);
    EXPECT_EQ(p.Matches("ELMWOOD"), 1);
    p.SetMiddleOfWord(1);
    EXPECT_EQ(p.Matches("OLD ELMWOOD"), 1);
    p.SetSpellingInsensitive(1);
    EXPECT_EQ(p.IsSpellingInsensitive(), 1);
    p.Init();
    EXPECT_STREQ(p.text, "");
    EXPECT_EQ(p.IsPartial(), 0);
    EXPECT_EQ(p.IsMiddleOfWord(), 0);
    EXPECT_EQ(p.IsSpellingInsensitive(), 0);
    EXPECT_EQ(p.vowelsPending, 1);
}

// A second Set with no markers keeps the flags of the first, so Init is needed between unrelated
// patterns.
TEST(SearchPattern, SetOnlyTurnsFlagsOn) {
    SearchPattern p;
    p.Init();
    p.Set("*MAIN*");
    p.Set("ELM");
    EXPECT_STREQ(p.text, "ELM");
    EXPECT_EQ(p.IsPartial(), 1);
    EXPECT_EQ(p.IsMiddleOfWord(), 1);
}

// A name is cut to its first 99 characters, so a trailing 'B' at position 100 is never seen. 98
// A's still fail, because the whole pattern must match.
TEST(SearchPattern, OnlyTheFirst99CharactersOfANameCount) {
    SearchPattern p;
    p.Init();
    p.Set(std::string(99, 'A').c_str());
    EXPECT_EQ(p.Matches((std::string(99, 'A') + "B").c_str()), 1);
    EXPECT_EQ(p.Matches(std::string(98, 'A').c_str()), 0);
}

}  // namespace
