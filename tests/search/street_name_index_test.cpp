// The name index of the address search: the lines it holds for each street are the lines the
// walk of the name gives (NameLineIterator over the whole map), a name whose walk would look
// through the map keeps its lines in the files, files changed a moment ago are not taken into
// memory, and a search answers the same with the lines in memory as with the lines walked in the
// files.
#include "search/street_name_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "mapdata/map_iterators.h"
#include "mapdata/tools.h"
#include "search/address_search.h"
#include "tests/search/search_fixture.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::MapContent;
using testing_support::Segment;

constexpr int32_t kOffset = 1893;  // 50 feet at 5 miles per 1,000,000 map units
constexpr int32_t kY = 1000000000;

testing_support::LineFields Line(int32_t x, int32_t name1, int32_t next1, int32_t block,
                                 int32_t name2 = -1, int32_t next2 = -1) {
    testing_support::LineFields line = Segment(x, kY, x + 1000, kY, name1, next1, block);
    line.name2 = name2;
    line.next2 = next2;
    return line;
}

testing_support::NameFields Street(const std::string& text, int32_t firstItem, uint8_t kind = 0) {
    return {.text = text, .kind = kind, .firstItem = firstItem, .minY = kY, .maxY = kY};
}

// Names whose walks take every turn: chains through lines of two names, a deleted line, lines
// without a block or with one past the last, a chain that links backwards, a name without a
// chain, a chain that reaches below the window in the sorted part, a name above the window and
// one whose first line lies past the last line.
MapContent Walks() {
    MapContent map;
    constexpr uint32_t kDeleted = (3u << 16) | (1u << 18);
    map.names = {Street("MAIN ST", 0),          // 0: lines 0, 2, 5 (deleted), 9
                 Street("OAK AVE", 1),          // 1: lines 1, 2 (its second name), 4 (no block)
                 {.text = "12345", .kind = 3},  // 2
                 {.text = "PARK", .kind = 1, .firstItem = 0},  // 3
                 Street("NOCHAIN RD", -1),                     // 4: line 3, no chain
                 Street("BACK ST", 6),                         // 5: line 6, linking back to 3
                 Street("LOW RD", 7),                          // 6: line 7 lies below y 0
                 Street("HIGH RD", 8),                         // 7: its box lies above the window
                 Street("PAST RD", 100),                       // 8: first line past the last
                 Street("COUNTY LINE", 8, 2)};                 // 9: a boundary, line 8
    map.names[7].minY = map.names[7].maxY = 2147483647;
    map.lines = {Line(1000000000, 0, 2, 0),       Line(1000010000, 1, 2, 1),
                 Line(1000020000, 0, 5, 2, 1, 4), Line(1000030000, 4, -1, 3),
                 Line(1000040000, 1, -1, -1),     Line(1000050000, 0, 9, 4),
                 Line(1000060000, 5, 3, 5),       Segment(1000070000, -5, 1000071000, -5, 6, -1, 6),
                 Line(1000080000, 9, -1, -1),     Line(1000090000, 0, -1, 99)};
    map.lines[5].flags = kDeleted;
    for (int32_t b = 0; b < 7; ++b) {
        map.blocks.push_back({.owner = b,
                              .leftFrom = 101 + 100 * b,
                              .leftTo = 199 + 100 * b,
                              .rightFrom = 100 + 100 * b,
                              .rightTo = 198 + 100 * b,
                              .leftZip = 2,
                              .rightZip = 2});
        map.zip4.push_back({});
    }
    testing_support::FitBounds(map);
    map.mp1.sortedCount = static_cast<int32_t>(map.lines.size());
    return map;
}

struct HeldLine {
    int32_t line, block, leftFrom, rightTo;
    friend bool operator==(const HeldLine&, const HeldLine&) = default;
};

void PrintTo(const HeldLine& l, std::ostream* os) {
    *os << "{" << l.line << ", " << l.block << ", " << l.leftFrom << ", " << l.rightTo << "}";
}

// The lines with an address block that the walk of the name gives, read through the files.
std::vector<HeldLine> WalkedLines(MapSet& set, int32_t name) {
    std::vector<HeldLine> lines;
    LineRecord line;
    NameLineIterator walk(name, line, set, 0, StreetNameIndex::kWholeMapTop);
    for (int32_t i = walk.Next(); i >= 0; i = walk.Next()) {
        AddressBlockRecord block;
        if (line.addressBlock < 0 || !set.Mp2().ReadCached(line.addressBlock, block)) continue;
        lines.push_back({i, line.addressBlock, block.leftFrom, block.rightTo});
    }
    return lines;
}

std::vector<HeldLine> Held(const StreetNameIndex::Street& street) {
    std::vector<HeldLine> lines;
    for (const StreetNameIndex::StreetLine& l : street.lines) {
        lines.push_back({l.line, l.block, l.leftFrom, l.rightTo});
    }
    return lines;
}

class StreetNameIndexTest : public testing_support::SearchTest {
  protected:
    void TearDown() override {
        TheStreetNameIndex().SetSettleNs(StreetNameIndex::kSettleNs);
        TheStreetNameIndex().SetClockStepNs(1);
        g_AutoSearch = 1;
        SearchTest::TearDown();
    }
    // The one street of the index whose text is `text`.
    const StreetNameIndex::Street* Find(StreetNameIndex& index, const std::string& text) {
        for (const StreetNameIndex::Street* street : index.Candidates(set_, text)) {
            if (street->name.Text() == text) return street;
        }
        return nullptr;
    }
};

struct WalkCase {
    const char* name;
    std::string street;
    bool held;
    std::vector<HeldLine> lines;  // when held
};

class StreetLinesTest : public StreetNameIndexTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(StreetLinesTest, AreTheLinesTheWalkGivesOrStayInTheFiles) {
    OpenMap(0, "walks", Walks());
    ASSERT_EQ(set_.SelectMap(0), 1);
    StreetNameIndex index;
    index.SetSettleNs(0);
    index.NewSearch();
    const StreetNameIndex::Street* street = Find(index, GetParam().street);
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->linesHeld, GetParam().held);
    if (street->linesHeld) {
        EXPECT_EQ(Held(*street), GetParam().lines);
        EXPECT_EQ(Held(*street), WalkedLines(set_, street->record));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, StreetLinesTest,
    testing::Values(WalkCase{"ChainWithADeletedLineAndABlockPastTheLast",
                             "MAIN ST",
                             true,
                             {{0, 0, 101, 198}, {2, 2, 301, 398}}},
                    WalkCase{"SecondNameOfALineAndALineWithoutBlock",
                             "OAK AVE",
                             true,
                             {{1, 1, 201, 298}, {2, 2, 301, 398}}},
                    WalkCase{"ChainLinkingBackwardsEnds", "BACK ST", true, {{6, 5, 601, 698}}},
                    WalkCase{"BoundaryWithoutBlocks", "COUNTY LINE", true, {}},
                    WalkCase{"BoxAboveTheWindowGivesNoLine", "HIGH RD", true, {}},
                    WalkCase{"FirstLinePastTheLastGivesNoLine", "PAST RD", true, {}},
                    WalkCase{"NameWithoutChainIsWalkedInTheFiles", "NOCHAIN RD", false, {}},
                    WalkCase{"ChainBelowTheWindowIsWalkedInTheFiles", "LOW RD", false, {}}),
    testing_support::CaseName());

TEST_F(StreetNameIndexTest, PointAndZipNamesAreNoStreets) {
    OpenMap(0, "walks", Walks());
    ASSERT_EQ(set_.SelectMap(0), 1);
    StreetNameIndex index;
    index.NewSearch();
    EXPECT_TRUE(index.Candidates(set_, "PARK").empty());
    EXPECT_TRUE(index.Candidates(set_, "12345").empty());
    EXPECT_TRUE(index.HasNames(set_));
}

TEST_F(StreetNameIndexTest, LinesOfFilesChangedAMomentAgoStayInTheFiles) {
    OpenMap(0, "walks", Walks());
    ASSERT_EQ(set_.SelectMap(0), 1);
    StreetNameIndex index;
    index.NewSearch();
    const StreetNameIndex::Street* street = Find(index, "MAIN ST");
    ASSERT_NE(street, nullptr);
    EXPECT_FALSE(street->linesHeld) << "the map was written just now";

    index.SetSettleNs(0);
    index.NewSearch();
    street = Find(index, "MAIN ST");
    ASSERT_NE(street, nullptr);
    EXPECT_TRUE(street->linesHeld);
}

// The block is written within the step of the file clock in which the index took the lines:
// the files' stamps do not tell, this program's write count of blocks does.
TEST_F(StreetNameIndexTest, ABlockThisProgramWritesIsSeenByTheNextSearch) {
    TheStreetNameIndex().SetSettleNs(0);
    TheStreetNameIndex().SetClockStepNs(std::numeric_limits<int64_t>::max());
    OpenMap(0, "oak", testing_support::OneStreetOak(false));
    AddressSearch search(set_, kOffset);
    g_AutoSearch = 0;
    AddressRecord address;
    address.Parse("450 OAK ST");
    MatchFlags flags;
    EXPECT_EQ(search.Search(address, flags), 0);
    ASSERT_EQ(set_.SelectMap(0), 1);
    const StreetNameIndex::Street* oak = Find(TheStreetNameIndex(), "OAK ST");
    ASSERT_NE(oak, nullptr);
    ASSERT_TRUE(oak->linesHeld) << "the lines are taken into memory at the first search";

    AddressBlockRecord block;
    ASSERT_EQ(set_.Mp2().Read(0, block), 1);
    block.rightFrom = 400;
    block.rightTo = 498;
    ASSERT_EQ(set_.Mp2().Write(0, block), 1);

    address.Parse("450 OAK ST");
    ASSERT_EQ(search.Search(address, flags), 1);
    PickListItem item{};
    ASSERT_EQ(search.ReadItem(0, &item), 1);
    EXPECT_STREQ(item.text, "450 OAK ST , 12345");
    EXPECT_TRUE(TheStreetNameIndex().Candidates(set_, "OAK")[0]->linesHeld);
}

// ---- The same answers from memory as from the files ----

// ELM ST in two segments (N and S, add-ons 1111 and 2222, ZIP 12345), ELMWOOD DR in ZIP 12346,
// and OAK ST whose middle segment is deleted.
MapContent Town() {
    MapContent map;
    map.names = {Street("ELM ST", 0),
                 {.text = "12345", .kind = 3},
                 {.text = "12346", .kind = 3},
                 Street("ELMWOOD DR", 2),
                 Street("OAK ST", 3)};
    map.lines = {Segment(1000020000, kY, 1000030000, kY, 0, 1, 0),
                 Segment(1000030000, kY, 1000040000, kY, 0, -1, 1),
                 Segment(1000040000, kY, 1000050000, kY + 5000, 3, -1, 2),
                 Segment(1000000000, kY + 9000, 1000010000, kY + 9000, 4, 4, 3),
                 Segment(1000010000, kY + 9000, 1000020000, kY + 9000, 4, 5, 4),
                 Segment(1000020000, kY + 9000, 1000030000, kY + 9000, 4, -1, 5)};
    map.lines[4].flags |= 1u << 18;
    map.blocks = {{.owner = 0, .rightFrom = 100, .rightTo = 198, .rightZip = 1, .prefix = "N"},
                  {.owner = 1, .rightFrom = 100, .rightTo = 198, .rightZip = 1, .prefix = "S"},
                  {.owner = 2,
                   .leftFrom = 1,
                   .leftTo = 99,
                   .rightFrom = 2,
                   .rightTo = 98,
                   .leftZip = 2,
                   .rightZip = 2},
                  {.owner = 3, .leftFrom = 101, .leftTo = 199, .leftZip = 1, .rightZip = -1},
                  {.owner = 4, .leftFrom = 201, .leftTo = 299, .leftZip = 1},
                  {.owner = 5, .leftFrom = 301, .leftTo = 399, .leftZip = 1}};
    map.zip4 = {{.right = "1111"}, {.right = "2222"}, {}, {}, {}, {}};
    testing_support::FitBounds(map);
    map.mp1.sortedCount = static_cast<int32_t>(map.lines.size());
    return map;
}

struct AnswerCase {
    const char* name;
    std::string address;
    std::string zip;
    uint8_t autoSearch;
};

struct Answer {
    int16_t found = 0;
    std::vector<std::string> items;  // text x y record slot
    uint8_t exactMatch = 0;
    std::string outcome;
    std::string relaxed;  // the address as the search left it
    std::vector<std::string> statusTexts;
    friend bool operator==(const Answer&, const Answer&) = default;
};

void PrintTo(const Answer& a, std::ostream* os) {
    *os << "found " << a.found << ", exact " << int(a.exactMatch) << ", \"" << a.outcome << "\", \""
        << a.relaxed << "\", items:";
    for (const std::string& item : a.items) *os << " [" << item << "]";
}

class SameAnswersTest : public StreetNameIndexTest, public testing::WithParamInterface<AnswerCase> {
  protected:
    Answer Search() {
        g_AutoSearch = GetParam().autoSearch;
        AddressSearch search(set_, kOffset);
        AddressRecord address;
        address.Parse(GetParam().address.c_str());
        Tools::CopyN(address.zip, GetParam().zip.c_str(), sizeof address.zip);
        MatchFlags flags;
        const size_t statusBefore = seam_.StatusHistory().size();
        Answer answer;
        answer.found = search.Search(address, flags);
        for (int32_t i = 0; i < search.Count(); ++i) {
            PickListItem item{};
            EXPECT_EQ(search.ReadItem(i, &item), 1);
            answer.items.push_back(std::string(item.text) + " " + std::to_string(item.x) + " " +
                                   std::to_string(item.y) + " " +
                                   std::to_string(item.TailRecord()) + " " +
                                   std::to_string(item.TailSlot()));
        }
        answer.exactMatch = search.exactMatch;
        answer.outcome = AddressSearch::DescribeResult(address, flags);
        char text[100];
        address.Format(text, 1);
        answer.relaxed = text;
        const std::vector<std::string>& history = seam_.StatusHistory();
        answer.statusTexts.assign(history.begin() + static_cast<std::ptrdiff_t>(statusBefore),
                                  history.end());
        return answer;
    }
};

TEST_P(SameAnswersTest, FromMemoryAsFromTheFiles) {
    OpenMap(0, "town", Town());
    OpenMap(2, "oak", testing_support::OneStreetOak(true));
    StreetNameIndex& index = TheStreetNameIndex();
    auto elmHeld = [&] {
        EXPECT_EQ(set_.SelectMap(0), 1);
        const std::vector<const StreetNameIndex::Street*> elm = index.Candidates(set_, "ELM");
        return !elm.empty() && elm[0]->linesHeld;
    };
    index.SetSettleNs(int64_t{3600} * 1000000000);  // the files never settle
    const Answer fromFiles = Search();
    EXPECT_FALSE(elmHeld());
    index.SetSettleNs(0);
    const Answer fromMemory = Search();
    EXPECT_TRUE(elmHeld());
    EXPECT_EQ(fromMemory, fromFiles);
}

INSTANTIATE_TEST_SUITE_P(
    Town, SameAnswersTest,
    testing::Values(AnswerCase{"Exact", "150 N ELM ST", "12345", 1},
                    AnswerCase{"BothSegments", "150 ELM ST", "", 1},
                    AnswerCase{"AddOn", "150 S ELM ST", "12345-2222", 1},
                    AnswerCase{"WrongAddOnDropped", "150 N ELM ST", "12345-3333", 1},
                    AnswerCase{"WrongAddOnWithoutAutoSearch", "150 N ELM ST", "12345-3333", 0},
                    AnswerCase{"WrongZipDropped", "150 N ELM ST", "99999", 1},
                    AnswerCase{"WrongPrefixDropped", "150 E ELM ST", "", 1},
                    AnswerCase{"ClosestNumber", "250 ELM ST", "", 1},
                    AnswerCase{"NumberTooFar", "450 ELM ST", "", 1},
                    AnswerCase{"BeginningOfTheName", "40 ELM", "", 1},
                    AnswerCase{"BothSides", "41 ELMWOOD DR", "12346", 1},
                    AnswerCase{"DeletedSegment", "250 OAK ST", "12345", 1},
                    AnswerCase{"SecondMap", "123 OAK ST", "", 1},
                    AnswerCase{"UnknownStreet", "12 PINE ST", "", 1},
                    AnswerCase{"WrongTypeWithoutAutoSearch", "150 ELM AVE", "", 0}),
    testing_support::CaseName());

}  // namespace
