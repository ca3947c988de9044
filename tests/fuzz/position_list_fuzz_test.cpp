// The fuzz entry of the input file poll run over a corpus of hostile inputs, so that the
// compilers without libFuzzer run it too: every input must leave a consistent GPS map (the
// entry aborts otherwise) with the point counts given here, and show no box.
#include "tests/fuzz/position_list_fuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace std::string_literals;

using testing_support::Repeat;

struct HostileCase {
    const char* name;
    std::string input;
    int32_t single;    // points in display modes 0 and 1
    int32_t multiple;  // and in mode 2
};

class PositionListFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(PositionListFuzzCorpus, LeavesAConsistentGpsMap) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    EXPECT_EQ(testing_support::PollInputFileOnce(data, c.input.size(), 0), c.single);
    EXPECT_EQ(testing_support::PollInputFileOnce(data, c.input.size(), 1), c.single);
    EXPECT_EQ(testing_support::PollInputFileOnce(data, c.input.size(), 2), c.multiple);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PollInputFile, PositionListFuzzCorpus,
    testing::Values(
        HostileCase{"Empty", "", 0, 0}, HostileCase{"HeaderOnly", "@GPS_XY", 0, 0},
        HostileCase{"HeaderThenNothingButBlanks", "@GPS_LATLON\n" + std::string(10000, ' '), 0, 0},
        HostileCase{"NulBytes", "\0\0\0 49.25\0 -123.1 a b\n1000\0 2000 c\n"s, 0, 0},
        HostileCase{"NulInsideTheName", "@GPS_XY\n1000 2000 a B\0C\n"s, 1, 1},
        HostileCase{"HugeNumbers", "@GPS_XY\n99999999999999999999 2000\n1000 99999999999 a\n", 0,
                    0},
        HostileCase{"LargestCoordinates", "@GPS_XY\n2147483647 2147483647 a MAX\n", 1, 1},
        HostileCase{"NotNumbers", "nan inf a b\n1e308 -1e308 c d\ninf:nan:1 5 e f\n", 0, 0},
        HostileCase{"DegreeTextsWithTooManyParts", "1:2:3:4:5 6:7:8:9 a b\n::: :: c d\n", 0, 0},
        HostileCase{"TenThousandCharacterLine", "@GPS_XY\n" + std::string(10000, '7'), 0, 0},
        HostileCase{"ManyLines", "@GPS_XY\n" + Repeat("1000 2000 a NAME\n", 300), 1, 300},
        HostileCase{"CommandFileWithStrayBytes", "@\xff\xfe\n@@@@\n\x01@GPS_XY\n", 0, 0},
        HostileCase{"HighBytesInEveryWord", "\xe9\xe9 \xe9 \xe9 \xe9\xe9\n49.25 -123.1 \xe9 \xe9\n",
                    1, 1}),
    testing_support::CaseName());

}  // namespace
