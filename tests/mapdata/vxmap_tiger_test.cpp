// `vxmap tiger` on an input over the converter's bound: it says so, ends with status 1 and
// writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/mapdata/tiger_inputs.h"
#include "tests/support/byte_writer.h"
#include "tests/support/tool_run.h"

namespace {

TEST(VxmapTiger, RefusesAnInputOverTheBoundAndWritesNothing) {
    testing_support::WriteFileText("lines.csv", testing_support::LongTigerLinesInABox(200));
    const testing_support::ToolRun run =
        testing_support::RunTool(VXMAP_PATH, {"tiger", "lines.csv", "lines.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "vxmap: lines.csv is more than the converter takes: a file of at most 1 GiB, "
              "whose lines lie no more densely and cross no more often than a county's streets "
              "a hundred times over\n");
    EXPECT_FALSE(std::filesystem::exists("lines.txt"));
}

}  // namespace
