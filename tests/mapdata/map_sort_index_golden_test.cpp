// Sort and index build against kept results: two tiled maps written byte by byte by the test
// support, completed by MapSet::Sort and MapSet::BuildIndex, must give part files and status
// texts byte-identical to the files in tests/mapdata/golden/, which were made by the first
// version of the sort and the index build (a record moved and a name walked at a time, through
// the files). Every faster way of completing a map has to keep those results exactly.
//
// The maps: testing_support::TiledTown (map_image.h), a town of nine tiles with names shared
// between tiles, boundary names, deleted and tall lines and names to be emptied.
//
// "sorted" runs Sort then BuildIndex on the unsorted map; "tail" runs BuildIndex alone on a map
// whose first lines the fixture sorted itself (sorted count in the header) and whose later
// lines form an unsorted tail of ordinary lines, as a street import after a sort leaves it.
//
// VX_WRITE_GOLDEN=1 in the environment writes the results into the source folder instead of
// comparing them (only when the sort or index build is meant to change its output).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "mapdata/map_sort.h"
#include "tests/mapdata/map_image.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

const char* const PARTS[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

struct GoldenCase {
    std::string name;
    bool sortFirst;
    // Forces the on-disk sort and index build, kept for maps too large for memory.
    bool onDisk;
};

class GoldenSortIndex : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenSortIndex, GivesTheKeptPartFilesAndTexts) {
    const GoldenCase& c = GetParam();
    const std::string scenario = c.sortFirst ? "sorted" : "tail";
    testing_support::WriteMap("m", testing_support::TiledTown(!c.sortFirst));

    std::string texts;
    {
        testing_support::RecordingSeam seam;
        SetInMemoryMapLimit(c.onDisk ? 0 : DEFAULT_IN_MEMORY_MAP_LIMIT);
        MapSet set;
        char name[256] = "m";
        ASSERT_EQ(set.OpenMap(0, name), 1);
        ASSERT_EQ(set.SelectMap(0), 1);
        if (c.sortFirst) {
            ASSERT_EQ(set.Sort(), 1);
        }
        ASSERT_EQ(set.BuildIndex(), 1);
        set.CloseAll();
        SetInMemoryMapLimit(DEFAULT_IN_MEMORY_MAP_LIMIT);
        for (const std::string& line : seam.StatusHistory()) texts += line + "\n";
    }

    const fs::path golden = fs::path(VX_GOLDEN_DIR);
    if (std::getenv("VX_WRITE_GOLDEN") != nullptr) {
        for (const char* part : PARTS) {
            WriteFile(golden / (scenario + part), ReadFile(std::string("m") + part));
        }
        WriteFile(golden / (scenario + ".txt"), texts);
        GTEST_SKIP() << "kept results written";
    }
    for (const char* part : PARTS) {
        const std::string expected = ReadFile(golden / (scenario + part));
        ASSERT_FALSE(expected.empty()) << part;
        const std::string got = ReadFile(std::string("m") + part);
        ASSERT_EQ(got.size(), expected.size()) << part;
        // The first differing byte, rather than two long strings.
        const auto diff = std::mismatch(got.begin(), got.end(), expected.begin());
        EXPECT_TRUE(diff.first == got.end())
            << part << " differs at byte " << (diff.first - got.begin());
    }
    EXPECT_EQ(texts, ReadFile(golden / (scenario + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(
    TiledTown, GoldenSortIndex,
    testing::Values(GoldenCase{.name = "SortThenIndex", .sortFirst = true, .onDisk = false},
                    GoldenCase{.name = "SortThenIndexOnDisk", .sortFirst = true, .onDisk = true},
                    GoldenCase{.name = "IndexWithTail", .sortFirst = false, .onDisk = false},
                    GoldenCase{.name = "IndexWithTailOnDisk", .sortFirst = false, .onDisk = true}),
    testing_support::CaseName());

}  // namespace
