// The fuzz entry of the point import run over a corpus of hostile inputs, so that the compilers
// without libFuzzer run it too: every input must leave a consistent map (the entry aborts
// otherwise) with the counts given here.
#include "tests/fuzz/import_points_fuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace std::string_literals;
using testing_support::Repeat;

const std::string kHuge = "99999999999999999999999";

struct HostileCase {
    const char* name;
    std::string input;
    int32_t records;
    int32_t lost;
};

class ImportPointsFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(ImportPointsFuzzCorpus, LeavesAConsistentMap) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    const testing_support::ImportPointsResult result =
        testing_support::ImportPointsOnce(data, c.input.size());
    EXPECT_EQ(result.records, c.records);
    EXPECT_EQ(result.lost, c.lost);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ImportPoints, ImportPointsFuzzCorpus,
    testing::Values(
        HostileCase{"Empty", "", 0, 0},
        HostileCase{"PlacedRecord", "A,,,T,1 Main St,,,,1000000100,1000000200\r\n", 1, 0},
        HostileCase{"TruncatedInsideAQuote", "\"OAK RO", 0, 0},
        HostileCase{"HugeNumbersAndDegrees", Repeat(kHuge + ",", 14) + kHuge + "\n", 1, 1},
        HostileCase{"NulBytes", "\"A\0B\",\0,x\0\r\n\0\0\n"s, 2, 2},
        HostileCase{"TenThousandCommas", std::string(10000, ','), 1, 1},
        HostileCase{"OneUnclosedQuoteBeforeTenThousandCommas", "\"" + std::string(10000, ','), 0,
                    0},
        HostileCase{"LongFieldWithoutEnd", std::string(5000, 'A'), 1, 1},
        HostileCase{"OnlyLineFeeds", std::string(300, '\n'), 300, 300},
        HostileCase{"MarkerLikeFields", "*---,*---,*---,*---,*---\r\n*---\r\n", 2, 2},
        HostileCase{"BytesFF", std::string(64, '\xFF') + "," + std::string(64, '\xFF'), 1, 1}),
    testing_support::CaseName());

}  // namespace
