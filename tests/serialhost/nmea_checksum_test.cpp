/*
 * Tests ChecksumMatches on variants of the Munich GGA and two VTGs, and tests how nmea_fields
 * splits sentences and reads decimal numbers.
 */
#include "serialhost/nmea_checksum.h"

#include <gtest/gtest.h>

#include "serialhost/nmea_fields.h"
#include "tests/serialhost/nmea_text.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::kMunichGga;

struct ChecksumCase {
    std::string name;
    std::string sentence;
    bool matches;
};

class ChecksumTest : public testing::TestWithParam<ChecksumCase> {};

// The sum covers the bytes between '$' and '*'. It must be followed by exactly two hex digits in
// either case, with only a line end after them.
TEST_P(ChecksumTest, ComparesTheExclusiveOrBetweenDollarAndStar) {
    EXPECT_EQ(ChecksumMatches(GetParam().sentence), GetParam().matches) << GetParam().sentence;
}

const std::string kGga = kMunichGga;
// kMunichGga ends in "*47", so dropping three characters leaves the body for the wrong, missing or
// malformed checksum cases.
const std::string kBody = kGga.substr(0, kGga.size() - 3);  // up to '*' exclusive

INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksumTest,
    testing::Values(
        ChecksumCase{"Bare", kGga, true}, ChecksumCase{"CrLf", kGga + "\r\n", true},
        ChecksumCase{"CrAlone", kGga + "\r", true}, ChecksumCase{"LfAlone", kGga + "\n", true},
        ChecksumCase{"LowerCaseHex", "$GPVTG,054.7,T,034.4,M,027.5,N,999.9,K*4b", true},
        ChecksumCase{"UpperCaseHex", "$GPVTG,054.7,T,034.4,M,027.5,N,999.9,K*4B", true},
        ChecksumCase{"WrongDigits", kBody + "*48\r\n", false},
        ChecksumCase{"ChangedCharacter", "$GPGGA,123519,4807.038,S" + kGga.substr(24), false},
        ChecksumCase{"NoStar", kBody + "\r\n", false},
        ChecksumCase{"OneDigit", kBody + "*4\r\n", false},
        ChecksumCase{"NotHex", kBody + "*4G", false},
        ChecksumCase{"TextAfterDigits", kBody + "*47x", false},
        ChecksumCase{"NoDollar", kGga.substr(1), false}, ChecksumCase{"Empty", "", false}),
    testing_support::CaseName());

TEST(NmeaFieldsTest, SplitsAtCommasUpToTheStar) {
    // Empty fields between commas are kept, and the checksum after '*' is not part of the last
    // field.
    const auto f = SplitFields("$GPVTG,054.7,T,,M*3A\r\n");
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], "$GPVTG");
    EXPECT_EQ(f[1], "054.7");
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(f[4], "M");
}

TEST(NmeaFieldsTest, DecimalFieldsArePlainNonNegativeNumbers) {
    EXPECT_EQ(DecimalField("4807.038"), 4807.038);
    EXPECT_EQ(DecimalField("005"), 5.0);
    // An empty field, a sign, an exponent, trailing text or a lone dot all give no value.
    EXPECT_FALSE(DecimalField(""));
    EXPECT_FALSE(DecimalField("-12.5"));
    EXPECT_FALSE(DecimalField("12.5x"));
    EXPECT_FALSE(DecimalField("1e3"));
    EXPECT_FALSE(DecimalField("."));
}

}  // namespace
