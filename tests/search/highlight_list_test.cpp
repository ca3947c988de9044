// The highlight list's file, bounds and lookups, and a list that cannot be made.
#include "search/highlight_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "tests/search/search_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::ByteReader;
using testing_support::MapContent;
using testing_support::Segment;

// Eight zero bytes, then the 32-bit item count at offset 8.
constexpr size_t kHeader = 12;
// Item layout: four 32-bit corner values, a 32-bit record at 16, a 16-bit slot at 20, a 32-bit
// kind at 22 (0 segment, 1 point, 5 street here) and 36 bytes of name at 26.
constexpr size_t kItem = 62;

class HighlightListTest : public testing_support::SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        MapContent map;
        map.lines = {Segment(1000000000, 1000000000, 1000010000, 1000000000, -1, -1),
                     Segment(1000020000, 1000030000, 1000040000, 1000050000, -1, -1)};
        testing_support::FitBounds(map);
        OpenMap(0, "streets", map);
        ASSERT_EQ(list_.Open(g_StartDir), 1);
    }

    HighlightList list_;
};

TEST_F(HighlightListTest, TheFileHoldsTheCountAndThe62ByteItemsInTheOrderAdded) {
    const std::string name36 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    ASSERT_EQ(name36.size(), 36u);
    EXPECT_EQ(list_.AddSegment(1000000100, 1000000200, 1000000300, 1000000400, 7, 3), 1);
    EXPECT_EQ(list_.AddPoint(1000000500, 1000000600, name36, 9, 2), 1);
    EXPECT_EQ(list_.AddStreet(set_, 1, 0), 1);
    list_.Flush();

    // Flush writes the items to the temporary file so its bytes can be read.
    const ByteReader file(testing_support::ReadFileBytes(list_.TempName()));
    ASSERT_EQ(file.Size(), kHeader + 3 * kItem);
    EXPECT_TRUE(file.AllZero(0, 8));
    EXPECT_EQ(file.I32(8), 3);
    // The segment.
    EXPECT_EQ(file.I32(kHeader + 0), 1000000100);
    EXPECT_EQ(file.I32(kHeader + 4), 1000000200);
    EXPECT_EQ(file.I32(kHeader + 8), 1000000300);
    EXPECT_EQ(file.I32(kHeader + 12), 1000000400);
    EXPECT_EQ(file.I32(kHeader + 16), 7);
    EXPECT_EQ(file.U16(kHeader + 20), 3);
    EXPECT_EQ(file.I32(kHeader + 22), 0);
    EXPECT_TRUE(file.AllZero(kHeader + 26, 36));
    // The point: its name cut to 32 characters and "...".
    const size_t point = kHeader + kItem;
    EXPECT_EQ(file.I32(point + 0), 1000000500);
    EXPECT_EQ(file.I32(point + 4), 1000000600);
    EXPECT_EQ(file.I32(point + 8), 0);
    EXPECT_EQ(file.I32(point + 12), 0);
    EXPECT_EQ(file.I32(point + 16), 9);
    EXPECT_EQ(file.U16(point + 20), 2);
    EXPECT_EQ(file.I32(point + 22), 1);
    // The 36-character name is cut to its first 32 and "...", 35 characters, leaving room for the
    // end zero in 36 bytes.
    EXPECT_EQ(file.Text(point + 26, 36), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345...");
    // The street: line 1's end points, its record and slot.
    const size_t street = kHeader + 2 * kItem;
    EXPECT_EQ(file.I32(street + 0), 1000020000);
    EXPECT_EQ(file.I32(street + 4), 1000030000);
    EXPECT_EQ(file.I32(street + 8), 1000040000);
    EXPECT_EQ(file.I32(street + 12), 1000050000);
    EXPECT_EQ(file.I32(street + 16), 1);
    EXPECT_EQ(file.U16(street + 20), 0);
    EXPECT_EQ(file.I32(street + 22), 5);
    EXPECT_TRUE(file.AllZero(street + 26, 36));

    // The bounds span every end point added: min from the segment's first corner, max from the
    // street's second.
    const HighlightList::Bounds& b = list_.GetBounds();
    EXPECT_EQ(b.minX, 1000000100);
    EXPECT_EQ(b.minY, 1000000200);
    EXPECT_EQ(b.maxX, 1000040000);
    EXPECT_EQ(b.maxY, 1000050000);
}

TEST_F(HighlightListTest, ANameOf35CharactersStaysWhole) {
    const std::string name35(35, 'N');
    ASSERT_EQ(list_.AddPoint(1000000500, 1000000600, name35, 9, 2), 1);
    HighlightItem item;
    ASSERT_EQ(list_.ReadItem(0, item), 1);
    EXPECT_EQ(item.Name(), name35);
}

// B has y 0 and C has x 0; both are listed, but only A, with both values nonzero, sets the bounds.
TEST_F(HighlightListTest, APointWithoutAPositionIsListedButLeavesTheBounds) {
    ASSERT_EQ(list_.AddPoint(1000000500, 1000000600, "A", -1, 0), 1);
    EXPECT_EQ(list_.AddPoint(1000000900, 0, "B", -1, 0), 1);
    EXPECT_EQ(list_.AddPoint(0, 1000000900, "C", -1, 0), 1);
    EXPECT_EQ(list_.Count(), 3);
    const HighlightList::Bounds& b = list_.GetBounds();
    EXPECT_EQ(b.minX, 1000000500);
    EXPECT_EQ(b.minY, 1000000600);
    EXPECT_EQ(b.maxX, 1000000500);
    EXPECT_EQ(b.maxY, 1000000600);
}

// Slot 5 holds no map, so nothing is added and the bounds stay zero.
TEST_F(HighlightListTest, AStreetOfASlotThatCannotBeSelectedAddsNothing) {
    EXPECT_EQ(list_.AddStreet(set_, 0, 5), 0);
    EXPECT_EQ(list_.Count(), 0);
    const HighlightList::Bounds& b = list_.GetBounds();
    EXPECT_EQ(b.minX, 0);
    EXPECT_EQ(b.maxY, 0);
}

TEST_F(HighlightListTest, ClearEmptiesTheListAndTurnsTheShowFlagOn) {
    ASSERT_EQ(list_.AddSegment(1000000100, 1000000200, 1000000300, 1000000400, -1, 0), 1);
    list_.SetListName(std::string(90, 'L'));
    list_.SetFoundText(std::string(90, 'F'));
    // Both texts are capped at 79 characters.
    EXPECT_EQ(list_.ListName(), std::string(79, 'L'));
    EXPECT_EQ(list_.FoundText(), std::string(79, 'F'));
    g_ShowHighlights = 0;
    list_.Clear();
    EXPECT_EQ(g_ShowHighlights, 1);
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_EQ(list_.ListName(), "");
    EXPECT_EQ(list_.FoundText(), "");
    EXPECT_EQ(list_.GetBounds().minX, 0);
    list_.Flush();
    // After Clear the flushed file is still 12 + 62 = 74 bytes, though its count reads 0.
    EXPECT_EQ(testing_support::ReadFileBytes(list_.TempName()).size(), kHeader + kItem);
    EXPECT_EQ(ByteReader(testing_support::ReadFileBytes(list_.TempName())).I32(8), 0);
}

TEST_F(HighlightListTest, LookupsFindPointsAndSegmentsByKind) {
    int32_t x = 7, y = 7, record = 7;
    uint16_t slot = 7;
    // An empty list gives 0 and sets x and y to 0.
    EXPECT_EQ(list_.FirstPoint(x, y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(list_.LastSegment(record, slot), 0);

    ASSERT_EQ(list_.AddSegment(1000000100, 1000000200, 1000000300, 1000000400, 4, 1), 1);
    ASSERT_EQ(list_.AddPoint(1000000500, 1000000600, "FIRST", 11, 2), 1);
    ASSERT_EQ(list_.AddUnnamedPoint(1000000700, 1000000800, 12, 3), 1);
    ASSERT_EQ(list_.AddPoint(1000000900, 1000001000, "NO RECORD", -1, 0), 1);

    // Named and unnamed points count; the segment does not.
    EXPECT_EQ(list_.CountPoints(), 3);
    ASSERT_EQ(list_.FirstPoint(x, y), 1);
    EXPECT_EQ(x, 1000000500);
    EXPECT_EQ(y, 1000000600);
    // LastPoint gives the unnamed point's 12 and 3, though "NO RECORD" was added after it.
    ASSERT_EQ(list_.LastPoint(record, slot), 1);
    EXPECT_EQ(record, 12);
    EXPECT_EQ(slot, 3);
    ASSERT_EQ(list_.LastSegment(record, slot), 1);
    EXPECT_EQ(record, 4);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(list_.HasPointAt(1000000500, 1000000600), 1);
    EXPECT_EQ(list_.HasPointAt(1000000700, 1000000800), 0) << "an unnamed point";

    // Removal needs position, record and slot all to match.
    EXPECT_EQ(list_.RemovePoint(1000000500, 1000000600, 11, 1), 0) << "another slot";
    EXPECT_EQ(list_.RemovePoint(1000000500, 1000000600, 11, 2), 1);
    // Four items less the removed point leaves three.
    EXPECT_EQ(list_.Count(), 3);
    EXPECT_EQ(list_.HasPointAt(1000000500, 1000000600), 0);

    // One named item left: taken without asking.
    HighlightList::NamedPoint chosen;
    ASSERT_EQ(list_.ChoosePoint(chosen), 1);
    EXPECT_EQ(chosen.name, "NO RECORD");
    EXPECT_EQ(chosen.x, 1000000900);
    EXPECT_EQ(chosen.y, 1000001000);
    EXPECT_EQ(chosen.record, -1);
    EXPECT_EQ(chosen.slot, 0);
}

// After Discard, adds fail and counts give 0.
TEST_F(HighlightListTest, DiscardDeletesTheFileAndEndsTheList) {
    ASSERT_EQ(list_.AddPoint(1000000500, 1000000600, "A", -1, 0), 1);
    const std::string name = list_.TempName();
    ASSERT_TRUE(platform::PathExists(name));
    list_.Discard();
    EXPECT_FALSE(platform::PathExists(name));
    EXPECT_EQ(list_.AddPoint(1000000500, 1000000600, "B", -1, 0), 0);
    EXPECT_EQ(list_.CountPoints(), 0);
}

TEST(HighlightListOpen, WithoutAFreeTemporaryNameOneBoxThenEveryOperationGivesZeroQuietly) {
    testing_support::RecordingSeam seam;
    InitStartDir();
    // Filling the 100 names VX000000.TMP to VX000099.TMP leaves Open no free temporary name.
    for (int n = 0; n < 100; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "VX%06d.TMP", n);
        testing_support::WriteFileText(name, "taken");
    }
    HighlightList list;
    EXPECT_EQ(list.Open(g_StartDir), 0);
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{"* Can't create file: "});

    MapSet set;
    EXPECT_EQ(list.AddSegment(1000000100, 1000000200, 1000000300, 1000000400, -1, 0), 0);
    EXPECT_EQ(list.AddPoint(1000000500, 1000000600, "A", -1, 0), 0);
    EXPECT_EQ(list.AddStreet(set, 0, 0), 0);
    list.Clear();
    EXPECT_EQ(list.CountPoints(), 0);
    int32_t x = 0, y = 0;
    EXPECT_EQ(list.FirstPoint(x, y), 0);
    HighlightList::NamedPoint chosen;
    EXPECT_EQ(list.ChoosePoint(chosen), 0);
    list.Flush();
    // After the one box from Open, the failed list shows no further box.
    EXPECT_TRUE(seam.TakeBoxTexts().empty());
}

}  // namespace
