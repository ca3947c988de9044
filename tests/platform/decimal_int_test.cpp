/*
 * Checks, row by row, that ReadLeadingInt32 reads an optional sign and decimal digits from the
 * start of a text and reports through end how many characters it used. A text with no digits at
 * its start still gives the value 0 with 0 characters read; only a number outside the int32_t
 * range gives no value.
 */
#include "platform/decimal_int.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct LeadingIntCase {
    std::string name;
    std::string text;
    // An empty optional is expected only for the overflow rows; Empty, SignOnly and a leading
    // blank give 0.
    std::optional<int32_t> value;
    size_t end;  // characters read, when a value is given
};

class ReadLeadingInt32Table : public testing::TestWithParam<LeadingIntCase> {};

TEST_P(ReadLeadingInt32Table, ReadsSignAndDigitsUpToTheFirstOtherCharacter) {
    // Starts at 99 so that a call which never writes end fails against a row's 0 instead of
    // matching it.
    size_t end = 99;
    const auto value = platform::ReadLeadingInt32(GetParam().text, end);
    EXPECT_EQ(value, GetParam().value);
    // end is compared only when a value comes back, so the 0 in the overflow rows is never
    // checked.
    if (value) {
        EXPECT_EQ(end, GetParam().end);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLeadingInt32Table,
    testing::Values(LeadingIntCase{"Plain", "4099", 4099, 4},
                    LeadingIntCase{"StopsAtOtherCharacter", "12|50", 12, 2},
                    LeadingIntCase{"Negative", "-123x", -123, 4},
                    LeadingIntCase{"Plus", "+7", 7, 2}, LeadingIntCase{"Empty", "", 0, 0},
                    LeadingIntCase{"SignOnly", "-", 0, 0},
                    LeadingIntCase{"LeadingBlankIsNotSkipped", " 5", 0, 0},
                    LeadingIntCase{"Largest", "2147483647", INT32_MAX, 10},
                    LeadingIntCase{"Smallest", "-2147483648", INT32_MIN, 11},
                    LeadingIntCase{"OneAboveLargest", "2147483648", std::nullopt, 0},
                    LeadingIntCase{"OneBelowSmallest", "-2147483649", std::nullopt, 0},
                    LeadingIntCase{"ManyDigits", "99999999999999999999", std::nullopt, 0}),
    testing_support::CaseName());

}  // namespace
