// Label records and label files: the 148-byte layout, the header of a new file, and files whose
// count or texts do not fit what they hold.
#include "labels/label_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using testing_support::ByteReader;
using testing_support::ByteWriter;
using testing_support::ReadFileBytes;

// One label record written from the documented layout: text style (66 bytes, x and y first,
// size at 12), symbol style (38 bytes, x and y first, code at 12), source, slot, deleted,
// reserved, 36 text bytes.
void WriteLabel(ByteWriter& w, int32_t x, int32_t y, int16_t code, int32_t source, int16_t slot,
                uint8_t deleted, const std::string& text) {
    w.I32(x).I32(y).I32(1000).I16(15).Zeros(66 - 14);
    w.I32(x).I32(y).I32(1000).I16(code).Zeros(38 - 14);
    w.I32(source).I16(slot).U8(deleted).U8(0);
    w.Text(text, 36);
}

TEST(LabelRecord, InitGivesAnUnplacedLabelWithoutSymbol) {
    LabelRecord label;
    std::memset(&label, 0x5A, sizeof label);
    label.Init(ColorTable{}, 777);
    const auto* raw = reinterpret_cast<const uint8_t*>(&label);
    const ByteReader bytes(std::vector<uint8_t>(raw, raw + sizeof label));
    EXPECT_EQ(bytes.I32(0), 0);
    EXPECT_EQ(bytes.I32(4), 0);
    EXPECT_EQ(bytes.I32(8), 777);       // the text's show range
    EXPECT_EQ(bytes.I16(66 + 12), -1);  // the symbol's code: draws nothing
    EXPECT_EQ(bytes.I32(104), -1);
    EXPECT_EQ(bytes.I16(108), -1);
    EXPECT_EQ(bytes.U8(110), 0);
    EXPECT_EQ(bytes.Text(112, 36), "");
}

TEST(LabelRecord, SetTextKeepsThirtyFiveCharactersAndANul) {
    LabelRecord label;
    label.Init(ColorTable{}, 1);
    label.SetText(std::string(50, 'A'));
    EXPECT_EQ(label.Text(), std::string(35, 'A'));
    EXPECT_EQ(label.name[35], '\0');
}

class LabelFileTest : public testing::Test {
  protected:
    testing_support::RecordingSeam seam_;
};

TEST_F(LabelFileTest, ANewFileIsItsTwelveByteHeader) {
    {
        LabelFile file;
        ASSERT_EQ(file.Create("new.PJ2"), 1);
    }
    const ByteReader bytes(ReadFileBytes("new.PJ2"));
    ASSERT_EQ(bytes.Size(), 12u);
    EXPECT_EQ(bytes.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(bytes.U8(7), 0);
    EXPECT_EQ(bytes.U32(8), 0u);
}

TEST_F(LabelFileTest, AppendedLabelsAreCountedAndReadBack) {
    {
        LabelFile file;
        ASSERT_EQ(file.Create("a.PJ2"), 1);
    }
    {
        LabelFile file;
        ASSERT_EQ(file.OpenLabels("a.PJ2"), 1);
        LabelRecord label;
        label.Init(ColorTable{}, 1);
        label.SetText("82");
        label.source = 4;
        ASSERT_EQ(file.Append(&label), 1);
        label.SetText("31");
        ASSERT_EQ(file.Append(&label), 1);
    }
    const ByteReader bytes(ReadFileBytes("a.PJ2"));
    ASSERT_EQ(bytes.Size(), 12u + 2 * 148);
    EXPECT_EQ(bytes.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(bytes.U32(8), 2u);
    EXPECT_EQ(bytes.Text(12 + 112, 36), "82");
    EXPECT_EQ(bytes.I32(12 + 104), 4);
    EXPECT_EQ(bytes.Text(12 + 148 + 112, 36), "31");
}

struct CountCase {
    std::string name;
    std::string magic;
    int32_t storedCount;
    int records;
    size_t extraBytes;  // a cut record after the whole ones
    int32_t count;
};

class LabelFileCountTest : public LabelFileTest, public testing::WithParamInterface<CountCase> {};

// The count is what the file holds at most; a text of its own in the header is accepted.
TEST_P(LabelFileCountTest, IsLimitedToTheRecordsPresent) {
    const CountCase& c = GetParam();
    ByteWriter w;
    w.Raw(c.magic).U32(static_cast<uint32_t>(c.storedCount));
    for (int i = 0; i < c.records; ++i) WriteLabel(w, i, i, -1, i, 0, 0, "L" + std::to_string(i));
    w.Zeros(c.extraBytes);
    w.WriteTo("c.PJ3");
    LabelFile file;
    ASSERT_EQ(file.OpenLabels("c.PJ3"), 1);
    EXPECT_EQ(file.Count(), c.count);
    LabelRecord label;
    for (int32_t i = 0; i < file.Count(); ++i) {
        ASSERT_EQ(file.ReadBuffered(i, &label), 1);
        EXPECT_EQ(label.Text(), "L" + std::to_string(i));
    }
    EXPECT_EQ(file.ReadBuffered(file.Count(), &label), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LabelFileCountTest,
    testing::Values(CountCase{"Exact", std::string("LBL 1.0\0", 8), 3, 3, 0, 3},
                    CountCase{"CountPastTheEnd", std::string("LBL 1.0\0", 8), 1000000, 2, 0, 2},
                    CountCase{"CutLastRecord", std::string("LBL 1.0\0", 8), 3, 2, 100, 2},
                    CountCase{"NegativeCount", std::string("LBL 1.0\0", 8), -5, 2, 0, 0},
                    CountCase{"OtherHeaderText", std::string("XXXXXXXX", 8), 2, 2, 0, 2},
                    CountCase{"FewerThanPresent", std::string("LBL 1.0\0", 8), 1, 3, 0, 1}),
    testing_support::CaseName());

TEST_F(LabelFileTest, ATextFillingItsFieldIsReadWithinIt) {
    ByteWriter w;
    w.Raw(std::string("LBL 1.0\0", 8)).U32(1);
    WriteLabel(w, 0, 0, -1, 0, 0, 0, std::string(36, 'Z'));
    w.Raw("TRAILING");
    w.WriteTo("t.PJ3");
    LabelFile file;
    ASSERT_EQ(file.OpenLabels("t.PJ3"), 1);
    LabelRecord label;
    ASSERT_EQ(file.ReadBuffered(0, &label), 1);
    EXPECT_EQ(label.Text(), std::string(36, 'Z'));
}

TEST_F(LabelFileTest, EmptyCountsNothingAndKeepsTheHeaderText) {
    ByteWriter w;
    w.Raw(std::string("LBL 1.0\0", 8)).U32(2);
    WriteLabel(w, 0, 0, -1, 0, 0, 0, "A");
    WriteLabel(w, 0, 0, -1, 0, 0, 0, "B");
    w.WriteTo("e.PJ2");
    {
        LabelFile file;
        ASSERT_EQ(file.OpenLabels("e.PJ2"), 1);
        file.Empty();
        EXPECT_EQ(file.Count(), 0);
    }
    const ByteReader bytes(ReadFileBytes("e.PJ2"));
    EXPECT_EQ(bytes.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(bytes.U32(8), 0u);
}

// A label file that is a device, a pipe, a socket or a folder: one box naming it, no labels,
// nothing read (a pipe would keep the header read waiting for ever).
class LabelFileSpecialTest : public LabelFileTest,
                             public testing::WithParamInterface<testing_support::SpecialKindCase> {
};

TEST_P(LabelFileSpecialTest, HoldsNoLabelsAndSaysSo) {
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "s.PJ2"));
    LabelFile file;
    EXPECT_EQ(file.OpenLabels("s.PJ2"), 0);
    EXPECT_EQ(file.Count(), 0);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("s.PJ2")});
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabelFileSpecialTest,
                         testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

}  // namespace
