/*
 * Checks the fixed table of map names and the match flags. Set ignores slot indexes outside the
 * table, so those slots read back empty and unused. A table made by CopyTable keeps its slots when
 * the source is cleared, and long names are cut. MatchFlags is complete with number, name, prefix,
 * suffix and zip set, but not once stop is set.
 */
#include "mapdata/map_name_table.h"

#include <gtest/gtest.h>

#include <string>

#include "mapdata/match_flags.h"

namespace {

TEST(MapNameTable, SlotsOutsideTheTableAreEmptyAndCannotBeSet) {
    MapNameTable table;
    table.Set(3, "maps\\CITY");
    table.Set(12, "X");
    table.Set(-1, "X");
    // 256 bytes hold the longest stored name, 255 characters, plus its terminator.
    char out[256];
    table.Get(3, out);
    EXPECT_STREQ(out, "maps\\CITY");
    EXPECT_EQ(table.IsUsed(3), 1);
    EXPECT_EQ(table.IsUsed(2), 0);
    table.Get(12, out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(table.IsUsed(12), 0);

    MapNameTable copy;
    MapNameTable::CopyTable(table, copy);
    EXPECT_STREQ(copy.Name(3), "maps\\CITY");
    table.Clear(3);
    EXPECT_EQ(table.IsUsed(3), 0);
    EXPECT_EQ(copy.IsUsed(3), 1);
}

TEST(MapNameTable, LongNamesAreCutTo255Characters) {
    MapNameTable table;
    const std::string longName(300, 'a');
    table.Set(0, longName.c_str());
    EXPECT_EQ(std::string(table.Name(0)), longName.substr(0, 255));
}

TEST(MatchFlags, CompleteNeedsEveryPartAndNoStop) {
    MatchFlags f;
    f.number = f.suffix = f.prefix = f.zip = 1;
    EXPECT_EQ(f.IsComplete(), 0);  // the name flag is not set
    f.name = 1;
    EXPECT_EQ(f.IsComplete(), 1);
    f.stop = 1;
    EXPECT_EQ(f.IsComplete(), 0);
    f.Clear();
    EXPECT_EQ(f.number + f.name + f.stop + f.zip + f.prefix + f.suffix, 0);
}

}  // namespace
