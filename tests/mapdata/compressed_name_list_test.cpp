// The compressed name list: its 8-byte entries, and lookups that are confirmed against the name
// file written by the fixture writer.
#include "mapdata/compressed_name_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mapdata/mp3_file.h"
#include "platform/native_file.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;

// Every test opens "n.mp3" for reading and writing, and the last name-file test adds a record to
// it.
constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;

struct Name {
    std::string text;
    uint8_t kind;
};

// "n.mp3" with these names, in this order.
void WriteNames(const std::vector<Name>& names) {
    ByteWriter w;
    auto h = testing_support::Mp3Defaults();
    // The header's record count has to match the number of names written after it.
    h.recordCount = static_cast<int32_t>(names.size());
    testing_support::WritePartHeader(w, h, 128);
    for (const auto& n : names) {
        testing_support::NameFields f;
        f.text = n.text;
        f.kind = n.kind;
        testing_support::WriteName(w, f);
    }
    w.WriteTo("n.mp3");
}

struct EntryCase {
    std::string name;
    std::string text;
    uint8_t length;
    std::string key;  // 6 bytes
};

class CompressedEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(CompressedEntry, HoldsLengthAndKey) {
    const auto& c = GetParam();
    CompressedNameEntry e;
    e.kind = 7;
    // MakeEntry fills only length and key, so the kind set before the call has to survive.
    CompressedNameList::MakeEntry(c.text, e);
    EXPECT_EQ(e.length, c.length);
    EXPECT_EQ(std::string(e.key, 6), c.key);
    EXPECT_EQ(e.kind, 7) << "the kind byte is the caller's";
}

// Per these cases, the key keeps the uppercased letters of the text. It drops vowels, blanks, high
// bytes and control characters, stops at six and pads with zero bytes. The length is the text's
// length mod 256, so 300 gives 44.
INSTANTIATE_TEST_SUITE_P(
    Names, CompressedEntry,
    testing::Values(EntryCase{"VowelsAndBlanksGo", "PARK AVE", 8, std::string("PRKV\0\0", 6)},
                    EntryCase{"LowerCaseIsRaised", "Oak Road", 8, std::string("KRD\0\0\0", 6)},
                    EntryCase{"KeyKeepsSixCharacters", "WASHINGTON BLVD", 15, "WSHNGT"},
                    EntryCase{"HighAndControlCharactersGo", "CAF\xC9\tST", 7,
                              std::string("CFST\0\0", 6)},
                    EntryCase{"AllVowels", "IOU", 3, std::string(6, '\0')},
                    EntryCase{"LengthIsModulo256", std::string(300, 'B'), 300 % 256, "BBBBBB"}),
    testing_support::CaseName());

TEST(CompressedNameList, FindsByLengthKeyAndTextAndKind) {
    WriteNames({{"OAK ROAD", 0},
                {"OAK", 0},
                {"ELM ROAD", 0},
                {"PORK AVE", 0},
                {"MAIN ST", 0},
                {"MAIN ST", 2}});
    Mp3File names;
    ASSERT_EQ(names.Open("n.mp3", READ_WRITE, 0), 1);
    CompressedNameList list(names);
    // AddMapNames makes one entry per name record, so an entry's index equals its record number.
    ASSERT_EQ(list.AddMapNames(), 1);
    ASSERT_EQ(list.Count(), 6);

    EXPECT_EQ(list.Find("OAK ROAD", 0), 0);
    EXPECT_EQ(list.Find("Oak Road", 0), 0) << "case-blind after the first character";
    EXPECT_EQ(list.Find("oAK ROAD", 0), -1) << "the first character is exact";
    EXPECT_EQ(list.Find("OAK", 0), 1) << "'OAK' never matches 'OAK ROAD'";
    EXPECT_EQ(list.Find("ELM ROAD", 3), -1) << "a street is no ZIP code";
    // Length and key agree, so only the full text compared from the name file can tell the two
    // names apart.
    EXPECT_EQ(list.Find("PARK AVE", 0), -1) << "same length and key as 'PORK AVE', other text";
    EXPECT_EQ(list.Find("MAIN ST", 0), 4);
    // The same text under kind 2 is a separate entry, so the kind takes part in the match.
    EXPECT_EQ(list.Find("MAIN ST", 2), 5);
    // Empty text matches nothing, and -1 is the not-found result.
    EXPECT_EQ(list.Find("", 0), -1);
}

TEST(CompressedNameList, NewestEqualNameIsFoundFirst) {
    WriteNames({{"OAK ROAD", 0}, {"ELM ROAD", 0}, {"OAK ROAD", 0}});
    Mp3File names;
    ASSERT_EQ(names.Open("n.mp3", READ_WRITE, 0), 1);
    CompressedNameList list(names);
    ASSERT_EQ(list.AddMapNames(), 1);
    // Records 0 and 2 both match, and the later record, 2, is returned.
    EXPECT_EQ(list.Find("OAK ROAD", 0), 2);
}

TEST(CompressedNameList, EmptySlotsKeepEntriesMatchedToRecords) {
    // Empty names keep their slots as FREE_SLOT entries, so ELM ST and 12345 keep indexes 3 and 4.
    WriteNames({{"OAK ROAD", 0}, {"", 0}, {"", 3}, {"ELM ST", 0}, {"12345", 3}});
    Mp3File names;
    ASSERT_EQ(names.Open("n.mp3", READ_WRITE, 0), 1);
    CompressedNameList list(names);
    ASSERT_EQ(list.AddMapNames(), 1);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Find("ELM ST", 0), 3);
    EXPECT_EQ(list.Find("12345", 3), 4);
    CompressedNameEntry e;
    ASSERT_EQ(list.Get(1, e), 1);
    EXPECT_EQ(e.kind, CompressedNameList::FREE_SLOT);

    // A name added afterwards takes the next index, the one the name file gives it.
    ASSERT_EQ(list.Add("PINE ST", 0), 1);
    NameRecord pine;
    pine.SetText("PINE ST");
    // The name file gives the new record number 5, which matches the list entry added above.
    ASSERT_EQ(names.Add(pine, 0), 5);
    EXPECT_EQ(list.Find("PINE ST", 0), 5);
}

TEST(CompressedNameList, FullListRefusesWithItsMessage) {
    // With no records the list starts empty, so Add fills every one of its CAPACITY slots.
    WriteNames({});
    Mp3File names;
    ASSERT_EQ(names.Open("n.mp3", READ_WRITE, 0), 1);
    // The seam records the texts of the message boxes raised while it exists.
    testing_support::RecordingSeam seam;
    CompressedNameList list(names);
    ASSERT_EQ(list.Count(), 0);
    for (int32_t i = 0; i < CompressedNameList::CAPACITY; ++i) {
        ASSERT_EQ(list.Add("X" + std::to_string(i), 0), 1);
    }
    // One past CAPACITY, Add returns 0, leaves the count unchanged and raises exactly one message.
    EXPECT_EQ(list.Add("ONE MORE", 0), 0);
    EXPECT_EQ(list.Count(), CompressedNameList::CAPACITY);
    const auto boxes = seam.TakeBoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "* Compressed name list -out of memory.");
}

}  // namespace
