// The fuzz entry of the search engines run over a corpus of damaged maps, so that the compilers
// without libFuzzer run it too: every search must stay inside the map's records (the entry
// aborts otherwise) and give the same results when run again.
#include "tests/fuzz/map_search_fuzz.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

// The counts byte by byte, then `fill` repeated for the records.
std::string Map(std::string counts, const std::string& fill, size_t bytes) {
    while (counts.size() < bytes) counts += fill;
    return counts.substr(0, bytes);
}

struct DamagedCase {
    const char* name;
    std::string input;
    int32_t results;  // items found by all the searches together
};

class MapSearchFuzzCorpus : public testing::TestWithParam<DamagedCase> {};

TEST_P(MapSearchFuzzCorpus, StaysInsideTheMap) {
    const DamagedCase& c = GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(c.input.data());
    const int32_t results = testing_support::SearchDamagedMapOnce(data, c.input.size());
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(testing_support::SearchDamagedMapOnce(data, c.input.size()), results);
    EXPECT_EQ(LLVMFuzzerTestOneInput(data, c.input.size()), 0);
}

const std::string kFull = "\x0f\x0f\x0f\x0f\x0f\x0f";

INSTANTIATE_TEST_SUITE_P(
    MapSearch, MapSearchFuzzCorpus,
    testing::Values(
        DamagedCase{"Empty", "", 0}, DamagedCase{"CountsOnly", kFull, 2},
        // Every link -1, every text 0xFF bytes without an end, every kind 255.
        DamagedCase{"AllBitsSet", Map(kFull, "\xff", 3000), 0},
        // Every link and coordinate 0x7F7F7F7F: far past every file's end.
        DamagedCase{"LinksPastTheEnd", Map(kFull, "\x7f", 3000), 0},
        // Lines, blocks and points with every 32-bit field 3: links into the map, loops of lines,
        // points at 3, 3 (the names fall on the pattern's zero bytes and stay empty).
        DamagedCase{"SmallLinksEverywhere", Map(kFull, std::string("\x03\x00\x00\x00", 4), 3000),
                    2},
        // Texts "A" of kind 0 and links that mostly miss: streets whose lines lie elsewhere.
        DamagedCase{"OneLetterStreets",
                    Map("\x08\x08\x08\x08\x08\x04",
                        std::string("\x41\x00\x00\x00\x01\x00\x00\x00", 8), 3000),
                    16},
        // Negative links other than -1.
        DamagedCase{"NegativeLinks", Map(kFull, std::string("\x00\x00\x00\x80", 4), 3000), 2},
        // A map cut short: the counts claim more records than the bytes hold.
        DamagedCase{"CutShort", Map(kFull, std::string("\x05\x00\x00\x00", 4), 200), 2}),
    testing_support::CaseName());

}  // namespace
