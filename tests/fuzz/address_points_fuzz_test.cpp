// The fuzz entry of the address-point file run over a corpus of hostile inputs, so that the
// compilers without libFuzzer run it too: every input must give its whole records, the nearest
// in order (the entry aborts otherwise), and the record counts given here.
#include "tests/fuzz/address_points_fuzz.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

using testing_support::ByteWriter;
using testing_support::Repeat;

// Records of extreme positions and names without NUL, written byte by byte.
std::string ExtremeRecords() {
    ByteWriter w;
    w.I32(INT32_MIN).I32(INT32_MIN).I32(INT32_MIN).Raw(std::string(32, '\xff'));
    w.I32(INT32_MAX).I32(INT32_MAX).I32(INT32_MAX).Raw(std::string(32, 'A'));
    w.I32(0).I32(0).I32(0).Raw(std::string(32, '\0'));
    return std::string(w.Bytes().begin(), w.Bytes().end());
}

// 600 records at scattered positions (a fixed linear congruential sequence), many sharing a
// longitude, some a position.
std::string ScatteredRecords() {
    ByteWriter w;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % 41) - 20;
    };
    for (int32_t i = 0; i < 600; ++i) w.I32(next()).I32(next()).I32(i).Text("S", 32);
    return std::string(w.Bytes().begin(), w.Bytes().end());
}

struct HostileCase {
    const char* name;
    std::string input;
    size_t records;
};

class AddressPointsFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(AddressPointsFuzzCorpus, GivesItsWholeRecordsNearestFirst) {
    const HostileCase& c = GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    EXPECT_EQ(testing_support::ReadAddressPointsOnce(data, c.input.size()), c.records);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AddressPointFile, AddressPointsFuzzCorpus,
    testing::Values(HostileCase{"Empty", "", 0}, HostileCase{"ShorterThanARecord", "abc", 0},
                    HostileCase{"OneByteShortOfTwo", std::string(87, '\x7f'), 1},
                    HostileCase{"ExtremePositionsAndNamesWithoutNul", ExtremeRecords(), 3},
                    HostileCase{"AllEqualDistances", Repeat(std::string(44, '\0'), 9), 9},
                    HostileCase{"ThreeThousandRecords", Repeat(std::string(44, '\x81'), 3000),
                                3000},
                    HostileCase{"ScatteredPositions", ScatteredRecords(), 600},
                    HostileCase{"NulAndHighBytes", Repeat("\0\xff\x80\x7f"s, 100), 9}),
    testing_support::CaseName());

}  // namespace
