// Maps for the search tests, written byte by byte by the map fixture, and a test base that opens
// them into a map set of its own with the start folder (where pick lists and the highlight list
// keep their temporary files) set to the test's folder and no text viewer in reach.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace testing_support {

// A horizontal street line with a name link and an address block link.
LineFields Segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t name, int32_t next,
                   int32_t block = -1);

// Sets the line count's box in the .MP1 header (with a margin of 0) from every line and point.
void FitBounds(MapContent& map);

// "OAK ST" from (1000000000, 1000000000) to (1000010000, 1000000000): left 101..199, right
// 100..198, ZIP "12345" (name 1) on both sides, no prefix, suffix or add-on. With `point` the
// map also holds a point named "OAK ST" (name 2, kind 1) at .MP4 index 0.
MapContent OneStreetOak(bool point);

class SearchTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the map as `base` and puts it into `slot`.
    void OpenMap(int16_t slot, const std::string& base, const MapContent& map);

    MapSet set_;
    RecordingSeam seam_;

  private:
    std::string savedPath_;
};

}  // namespace testing_support
