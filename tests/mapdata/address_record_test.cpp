/*
 * Tests AddressRecord. Parse splits one address line into house number, direction prefix, name,
 * street type and direction suffix; the tests also cover the two word normalizers, Format writing
 * the fields back as one line, FirstWordIsNumber, and Clear. Parse cases begin from a record
 * filled with a non-zero byte, so any field Parse fails to reset shows up as a long unterminated
 * text. Every spelling in the direction and street-type tables is tried through its normalizer
 * alone and inside a parsed address, both as listed and lower-cased.
 */
#include "mapdata/address_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// These are the fields expected after Parse; a number of 0 means no house number was taken.
struct ParseCase {
    std::string name;
    std::string text;
    int32_t number;
    std::string prefix;
    std::string street;
    std::string type;
    std::string suffix;
};

class AddressParse : public testing::TestWithParam<ParseCase> {};

TEST_P(AddressParse, SplitsTheAddress) {
    const ParseCase& c = GetParam();
    AddressRecord a;
    std::memset(&a, 0x5A, sizeof a);  // Parse must clear what was there
    a.Parse(c.text.c_str());
    EXPECT_EQ(a.number, c.number);
    EXPECT_STREQ(a.prefix, c.prefix.c_str());
    EXPECT_STREQ(a.name, c.street.c_str());
    EXPECT_STREQ(a.type, c.type.c_str());
    EXPECT_STREQ(a.suffix, c.suffix.c_str());
    EXPECT_STREQ(a.zip, "") << "the parser never sets the zip";
}

// k70 overflows the name, which keeps only its first 49 characters. k95 + " ST EAST" is 103
// characters, and only the first 99 are read; they end with " ST ", so "EAST" is left out and no
// suffix is set.
const std::string k70(70, 'X');
const std::string k95(95, 'B');

// In "ONE 1/2 ELM AVE SW", the word ONE gives 1, the fraction is dropped and AVE becomes AV. In
// "NORTH ST", a direction right before the type stays the name. "123A" is not a number and joins
// the name. "99999999999" is held at INT32_MAX, and a leading 0 counts as no number.
INSTANTIATE_TEST_SUITE_P(
    AddressRecord, AddressParse,
    testing::Values(
        ParseCase{"NumberPrefixNameTypeCity", "1234 n. main street, springfield", 1234, "N", "MAIN",
                  "ST", ""},
        ParseCase{"OneWithFractionAndSuffix", "ONE 1/2 ELM AVE SW", 1, "", "ELM", "AV", "SW"},
        ParseCase{"DirectionBeforeTypeStaysTheName", "NORTH ST", 0, "", "NORTH", "ST", ""},
        ParseCase{"LoneNumberIsTheName", "123", 0, "", "123", "", ""},
        ParseCase{"NumberAndName", "123 MAIN", 123, "", "MAIN", "", ""},
        ParseCase{"OneAloneIsTheName", "ONE", 0, "", "ONE", "", ""},
        ParseCase{"OneIsANumber", "ONE MAIN ST", 1, "", "MAIN", "ST", ""},
        ParseCase{"DotsBecomeBlanks", "N.E. MAIN", 0, "N", "E MAIN", "", ""},
        ParseCase{"UnitNumberIsDropped", "MAIN ST #12", 0, "", "MAIN", "ST", ""},
        ParseCase{"CityIsDropped", "MAIN ST, TOWN", 0, "", "MAIN", "ST", ""},
        ParseCase{"NumberWithLetterIsPartOfTheName", "123A MAIN", 0, "", "123A MAIN", "", ""},
        ParseCase{"TypeAfterSuffixLeavesNoName", "AVE N", 0, "", "", "AV", "N"},
        ParseCase{"DirectionsOnBothSides", "100 s main st nw", 100, "S", "MAIN", "ST", "NW"},
        ParseCase{"LongSpellingsAndTabs", "  42\twest  elm\tboulevard  ", 42, "W", "ELM", "BLVD",
                  ""},
        ParseCase{"FractionWithoutNumber", "1/2 OAK RD", 0, "", "OAK", "RD", ""},
        ParseCase{"ThreeQuarters", "12 3/4 OAK RD", 12, "", "OAK", "RD", ""},
        ParseCase{"FractionNotFirstStays", "12 OAK 1/2", 12, "", "OAK 1/2", "", ""},
        ParseCase{"ZeroIsReadAsNoNumber", "0 MAIN ST", 0, "", "MAIN", "ST", ""},
        ParseCase{"BlankAfterTheOneNameWord", "123 MAIN ", 123, "", "MAIN", "", ""},
        ParseCase{"InnerBlanksCollapse", "7  BIG   OAK   LANE", 7, "", "BIG OAK", "LANE", ""},
        ParseCase{"LineBreaksAreBlanks", "5 PINE\r\nCT", 5, "", "PINE", "CT", ""},
        ParseCase{"SingleLetterDirectionName", "E ST", 0, "", "E", "ST", ""},
        ParseCase{"PrefixOnlyWithANameAfterIt", "9 N MAIN", 9, "N", "MAIN", "", ""},
        ParseCase{"NameCutTo49", "9 " + k70 + " ST", 9, "", k70.substr(0, 49), "ST", ""},
        ParseCase{"Only99CharactersCount", k95 + " ST EAST", 0, "", k95.substr(0, 49), "ST", ""},
        ParseCase{"HugeNumberIsHeldAtItsLargest", "99999999999 MAIN", INT32_MAX, "", "MAIN", "",
                  ""},
        ParseCase{"Windows1252LettersStay", "8 rue \xE9mile zola", 8, "", "RUE \xE9MILE ZOLA", "",
                  ""},
        ParseCase{"Empty", "", 0, "", "", "", ""}),
    testing_support::CaseName());

// Every spelling of the direction words with its canonical form.
const std::vector<std::pair<std::string, std::string>> kDirections = {
    {"N", "N"},     {"N.", "N"},         {"NORTH", "N"},    {"NRTH", "N"},
    {"S", "S"},     {"S.", "S"},         {"SOUTH", "S"},    {"STH", "S"},
    {"E", "E"},     {"E.", "E"},         {"EAST", "E"},     {"W", "W"},
    {"W.", "W"},    {"WEST", "W"},       {"WST", "W"},      {"NE", "NE"},
    {"N.E.", "NE"}, {"NORTHEAST", "NE"}, {"NRTHST", "NE"},  {"SE", "SE"},
    {"S.E.", "SE"}, {"SOUTHEAST", "SE"}, {"STHST", "SE"},   {"NW", "NW"},
    {"N.W.", "NW"}, {"NORTHWEST", "NW"}, {"NRTHWST", "NW"}, {"SW", "SW"},
    {"S.W.", "SW"}, {"SOUTHWEST", "SW"}, {"STHWST", "SW"},
};

// Every spelling of the street types with its canonical form.
const std::vector<std::pair<std::string, std::string>> kStreetTypes = {
    {"AL", "AL"},           {"ALLEY", "AL"},       {"L", "AL"},
    {"ARC", "ARC"},         {"ARCADE", "ARC"},     {"RC", "ARC"},
    {"AV", "AV"},           {"AVE", "AV"},         {"AVENUE", "AV"},
    {"AVENIDA", "AV"},      {"V", "AV"},           {"BLVD", "BLVD"},
    {"BLV", "BLVD"},        {"BOULEVARD", "BLVD"}, {"BLVRD", "BLVD"},
    {"BR", "BR"},           {"BRANCH", "BR"},      {"BRNCH", "BR"},
    {"BRDG", "BRDG"},       {"BRIDGE", "BRDG"},    {"BYP", "BYP"},
    {"BYPASS", "BYP"},      {"BYPSS", "BYP"},      {"CALLE", "CALLE"},
    {"CLL", "CALLE"},       {"C", "CALLE"},        {"CSWY", "CSWY"},
    {"CAUSEWAY", "CSWY"},   {"CTR", "CTR"},        {"CENTER", "CTR"},
    {"CNTR", "CTR"},        {"CIR", "CIR"},        {"CIRCLE", "CIR"},
    {"CRCL", "CIR"},        {"COM", "COM"},        {"COMMON", "COM"},
    {"CMMN", "COM"},        {"CT", "CT"},          {"COURT", "CT"},
    {"CRT", "CT"},          {"COVE", "COVE"},      {"CV", "COVE"},
    {"CRES", "CRES"},       {"CRESCENT", "CRES"},  {"CRSCNT", "CRES"},
    {"CRSG", "CRSG"},       {"CROSSING", "CRSG"},  {"CRSSNG", "CRSG"},
    {"DR", "DR"},           {"DRIVE", "DR"},       {"DRV", "DR"},
    {"EXWY", "EXWY"},       {"EXP", "EXWY"},       {"EXPRWY", "EXWY"},
    {"EXPRESSWAY", "EXWY"}, {"XWY", "EXWY"},       {"XPRSSWY", "EXWY"},
    {"FRWY", "FRWY"},       {"FY", "FRWY"},        {"FREEWAY", "FRWY"},
    {"GDNS", "GDNS"},       {"GARDENS", "GDNS"},   {"GRDNS", "GDNS"},
    {"HWY", "HWY"},         {"HY", "HWY"},         {"HIGHWAY", "HWY"},
    {"HGHWY", "HWY"},       {"LANE", "LANE"},      {"LN", "LANE"},
    {"LOOP", "LOOP"},       {"LP", "LOOP"},        {"MALL", "MALL"},
    {"MLL", "MALL"},        {"MNR", "MNR"},        {"MANOR", "MNR"},
    {"MEWS", "MEWS"},       {"MWS", "MEWS"},       {"MTWY", "MTWY"},
    {"MOTORWAY", "MTWY"},   {"MTRWY", "MTWY"},     {"OVAL", "OVAL"},
    {"VL", "OVAL"},         {"OVPS", "OVPS"},      {"OVERPASS", "OVPS"},
    {"VRPSS", "OVPS"},      {"PARK", "PARK"},      {"PRK", "PARK"},
    {"PK", "PARK"},         {"PKWY", "PKWY"},      {"PARKWAY", "PKWY"},
    {"PRKWY", "PKWY"},      {"PASS", "PASS"},      {"PSS", "PASS"},
    {"PATH", "PATH"},       {"PTH", "PATH"},       {"PIKE", "PIKE"},
    {"PL", "PL"},           {"PLACE", "PL"},       {"PLC", "PL"},
    {"PLZ", "PLZ"},         {"PLAZA", "PLZ"},      {"PT", "PT"},
    {"POINT", "PT"},        {"PNT", "PT"},         {"RAMP", "RAMP"},
    {"RMP", "RAMP"},        {"RD", "RD"},          {"ROAD", "RD"},
    {"ROW", "ROW"},         {"ROE", "ROW"},        {"RW", "ROW"},
    {"RUE", "RUE"},         {"R", "RUE"},          {"SKWY", "SKWY"},
    {"SKYWAY", "SKWY"},     {"SKYWY", "SKWY"},     {"SQ", "SQ"},
    {"SQUARE", "SQ"},       {"SQR", "SQ"},         {"ST", "ST"},
    {"STREET", "ST"},       {"STRT", "ST"},        {"TER", "TER"},
    {"TERRACE", "TER"},     {"TRRC", "TER"},       {"THWY", "THWY"},
    {"THROUGHWAY", "THWY"}, {"THRGHWY", "THWY"},   {"TFWY", "TFWY"},
    {"TRAFFICWAY", "TFWY"}, {"TRFFCWY", "TFWY"},   {"TRL", "TRL"},
    {"TRAIL", "TRL"},       {"TUN", "TUN"},        {"TN", "TUN"},
    {"TPKE", "TPKE"},       {"TURNPIKE", "TPKE"},  {"TRNPK", "TPKE"},
    {"UNP", "UNP"},         {"UNDERPASS", "UNP"},  {"NDRPSS", "UNP"},
    {"WALK", "WALK"},       {"WLK", "WALK"},       {"WALL", "WALL"},
    {"WLL", "WALL"},        {"WY", "WY"},          {"WAY", "WY"},
};

// Lower-cases A to Z only; every other byte stays as it is.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

TEST(AddressRecord, EveryDirectionSpellingGivesItsCanonicalForm) {
    // The count makes an added or dropped spelling fail here until the count is updated.
    ASSERT_EQ(kDirections.size(), 31u);  // 39 texts less the 8 group markers
    for (const auto& [spelling, canonical] : kDirections) {
        // Each spelling is tried as listed and lower-cased; NormalizeDirection returns 1 and
        // rewrites the word in place to the canonical form, so "nrthwst" becomes "NW".
        for (const std::string& typed : {spelling, Lower(spelling)}) {
            char word[100];
            std::strcpy(word, typed.c_str());
            EXPECT_EQ(AddressRecord::NormalizeDirection(word), 1) << typed;
            EXPECT_STREQ(word, canonical.c_str()) << typed;
        }
        if (spelling.find('.') != std::string::npos) continue;  // the parser blanks dots
        AddressRecord a;
        // The same spelling on both sides of the name, as in "10 nw oak rd nw", must give prefix
        // and suffix "NW" around the name "OAK".
        a.Parse(("10 " + Lower(spelling) + " oak rd " + Lower(spelling)).c_str());
        EXPECT_STREQ(a.prefix, canonical.c_str()) << spelling;
        EXPECT_STREQ(a.suffix, canonical.c_str()) << spelling;
        EXPECT_STREQ(a.name, "OAK") << spelling;
    }
}

TEST(AddressRecord, EveryStreetTypeSpellingGivesItsCanonicalForm) {
    ASSERT_EQ(kStreetTypes.size(), 147u);  // 54 canonical forms and 93 other spellings
    for (const auto& [spelling, canonical] : kStreetTypes) {
        for (const std::string& typed : {spelling, Lower(spelling)}) {
            char word[100];
            std::strcpy(word, typed.c_str());
            // NormalizeStreetType puts the canonical form in found and only upper-cases the word:
            // "avenue" leaves "AVENUE" in word and "AV" in found.
            char found[15] = "";
            EXPECT_EQ(AddressRecord::NormalizeStreetType(word, found), 1) << typed;
            EXPECT_STREQ(found, canonical.c_str()) << typed;
            EXPECT_STREQ(word, spelling.c_str()) << "the word is upper-cased in place";
        }
        AddressRecord a;
        // Even one-letter spellings such as "l" or "v" must be read as the type after a name.
        a.Parse(("250 elm " + Lower(spelling)).c_str());
        EXPECT_EQ(a.number, 250) << spelling;
        EXPECT_STREQ(a.name, "ELM") << spelling;
        EXPECT_STREQ(a.type, canonical.c_str()) << spelling;
    }
}

TEST(AddressRecord, WordsOutsideTheTablesAreNotNormalised) {
    // These are near misses: plurals, cut-off or longer words, a trailing dot, an inner blank, an
    // empty word, and '*'. None has a lower-case letter, so each word must come back unchanged.
    for (const char* typed : {"STREETS", "AVEN", "NORTHERN", "", "ST.", "N E", "*", "*ST"}) {
        char word[100];
        std::strcpy(word, typed);
        char found[15] = "";
        EXPECT_EQ(AddressRecord::NormalizeStreetType(word, found), 0) << typed;
        std::strcpy(word, typed);
        EXPECT_EQ(AddressRecord::NormalizeDirection(word), 0) << typed;
        EXPECT_STREQ(word, typed);
    }
    // A lower-case miss is still upper-cased in place, which is why the words above avoid lower
    // case.
    char word[100] = "northern";
    EXPECT_EQ(AddressRecord::NormalizeDirection(word), 0);
    EXPECT_STREQ(word, "NORTHERN") << "upper-cased even when not found";
}

// withZip is the Format flag. zipAfter is the zip field after Format, which may change it; it is
// read up to the field's full size because it may hold no NUL.
struct FormatCase {
    std::string name;
    int32_t number;
    std::string prefix, street, type, suffix, zip;
    int16_t withZip;
    std::string line;
    std::string zipAfter;
};

class AddressFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(AddressFormat, WritesOneLine) {
    const FormatCase& c = GetParam();
    AddressRecord a;
    // Clear comes first so that the fields the case does not set are empty.
    a.Clear();
    a.number = c.number;
    std::strcpy(a.prefix, c.prefix.c_str());
    std::strcpy(a.name, c.street.c_str());
    std::strcpy(a.type, c.type.c_str());
    std::strcpy(a.suffix, c.suffix.c_str());
    // Copies at most the field's size, so a zip as long as the field is stored with no NUL, as the
    // FullZipWithoutNul case needs.
    std::memcpy(a.zip, c.zip.data(), std::min(c.zip.size(), sizeof a.zip));
    char out[100];
    // Filling the output with 'Q' exposes a missing terminator or a byte that Format left
    // unwritten.
    std::memset(out, 'Q', sizeof out);
    a.Format(out, c.withZip);
    EXPECT_STREQ(out, c.line.c_str());
    EXPECT_EQ(std::string(a.zip, strnlen(a.zip, sizeof a.zip)), c.zipAfter);
}

// With k49 the full line would pass 99 characters. "2000000000 NORTHWEST " is 21 characters, the
// name brings the total to 70, the type to 85, the suffix to 95, and ", " to 97, which leaves room
// for only "12" of the zip.
const std::string k49(49, 'N');

// In EveryField the blanks of " 123 45 " are dropped, giving "12345" both in the line and in the
// zip field.
INSTANTIATE_TEST_SUITE_P(
    AddressRecord, AddressFormat,
    testing::Values(
        FormatCase{"NameAndType", 0, "", "MAIN", "ST", "", "", 0, "MAIN ST", ""},
        FormatCase{"EmptyZipLeavesTheComma", 0, "", "MAIN", "ST", "", "", 1, "MAIN ST ,", ""},
        FormatCase{"EveryField", 1234, "N", "MAIN", "ST", "SW", " 123 45 ", 1,
                   "1234 N MAIN ST SW, 12345", "12345"},
        FormatCase{"ZipLeftOutWithoutTheFlag", 12, "", "ELM", "", "E", "99 9", 0, "12 ELM E",
                   "99 9"},
        FormatCase{"NumberZeroIsNotWritten", 0, "W", "OAK", "AV", "", "", 0, "W OAK AV", ""},
        FormatCase{"FullZipWithoutNul", 5, "", "OAK", "", "", "123456789012345", 1,
                   "5 OAK , 123456789012345", "123456789012345"},
        FormatCase{"LongLineIsCutTo99", 2000000000, "NORTHWEST", k49, "ABCDEFGHIJKLMN", "SOUTHWEST",
                   "123456789012345", 1,
                   "2000000000 NORTHWEST " + k49 + " ABCDEFGHIJKLMN SOUTHWEST, 12",
                   "123456789012345"}),
    testing_support::CaseName());

TEST(AddressRecord, FirstWordIsNumber) {
    // Blank or empty text counts as a number, leading blanks are skipped and leading zeros are
    // allowed; a letter, sign or slash in the first word makes it not a number.
    const std::vector<std::pair<std::string, int16_t>> cases = {
        {"123 MAIN", 1}, {"123A MAIN", 0}, {"", 1},     {"   ", 1},     {"12 3", 1},
        {"A1", 0},       {" 77 ", 1},      {"-5 X", 0}, {"1/2 ELM", 0}, {"0042", 1},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(AddressRecord::FirstWordIsNumber(text.c_str()), expected) << '"' << text << '"';
    }
}

TEST(AddressRecord, ClearZeroesEveryByte) {
    AddressRecord a;
    std::memset(&a, 0x77, sizeof a);
    a.Clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&a);
    // ASSERT stops at the first non-zero byte and reports its offset.
    for (size_t i = 0; i < sizeof a; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

}  // namespace
