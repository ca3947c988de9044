/*
 * Tests that the settings record reads and writes the 936-byte file Vx32.set, and that it takes a
 * file only when the size is exact. It also checks that the bytes of a file it reads come back
 * unchanged on write. SettingsFile builds the file byte by byte. ExpectDefaultBytes checks the
 * default layout both in files and in the in-memory record, whose bytes match the file's.
 */
#include "project/settings_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "project/program_folders.h"
#include "styles/colour_table.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;
using testing_support::ByteWriter;
using testing_support::ReadFileBytes;

class SettingsRecordTest : public testing::Test {
  protected:
    // Unlike the project fixture, this does not call SetDefaults, so each test decides whether it
    // wants the defaults.
    void SetUp() override {
        g_ColorTable.SetDefaults();
        InitProgramDir();
        g_Settings = SettingsRecord{};
    }
};

// A settings file written byte by byte: kilometres, small units, scale 2.5, QuickDraw off.
ByteWriter SettingsFile(const std::string& projectPath) {
    // Offsets traced: colour at 0, metric at 4, small units at 5, scale at 6, a 16-bit value at 14
    // and a double at 16. Then 48 zeros bring the project path to 72. The 256-byte path, 64 zeros,
    // the double at 392 and 16 zeros put the viewer at 416. Its 256 bytes and eight bytes of flags
    // end at 680, and 256 zeros make 936.
    ByteWriter w;
    w.U32(0x123456).U8(1).U8(1).F64(2.5).U16(1).F64(20.0).Zeros(48);
    w.Text(projectPath, 256).Zeros(64).F64(1.0).Zeros(16).Text("gedit", 256);
    w.U8(0).U8(1).U16(0).U8(1).U8(0).U8(0).U8(0).Zeros(256);
    return w;
}

// Each check uses an offset from SettingsFile's layout. Bytes 680 to 935 are left out here.
void ExpectDefaultBytes(const ByteReader& b) {
    EXPECT_EQ(b.U32(0), 0xBEFFFFu) << "background: pale yellow";
    EXPECT_EQ(b.U16(14), 1);
    EXPECT_EQ(b.F64(16), 50.0);
    EXPECT_TRUE(b.AllZero(24, 48));
    EXPECT_TRUE(b.AllZero(72, 256)) << "no current project";
    EXPECT_TRUE(b.AllZero(328, 64));
    EXPECT_EQ(b.F64(392), 1.0);
    EXPECT_EQ(b.Text(416, 256), "Notepad.exe");
    // The rest of the 256-byte viewer field after the 11 characters of the name must be zero.
    EXPECT_TRUE(b.AllZero(416 + 11, 256 - 11));
    const uint8_t tail[8] = {0, 1, 0, 0, 1, 1, 1, 0};  // 672..679
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.U8(672 + i), tail[i]) << "byte " << 672 + i;
}

TEST_F(SettingsRecordTest, DefaultsAreWrittenAs936Bytes) {
    g_Settings.SetDefaults();
    g_Settings.Write();
    const ByteReader b(ReadFileBytes("Vx32.set"));
    ASSERT_EQ(b.Size(), 936u);
    ExpectDefaultBytes(b);
    EXPECT_EQ(b.U8(4), 0) << "miles";
    EXPECT_EQ(b.U8(5), 0);
    EXPECT_EQ(b.F64(6), 5.0);
    EXPECT_TRUE(b.AllZero(680, 256));
}

TEST_F(SettingsRecordTest, ReadsAFileOfExactly936BytesAndWritesTheSameBytesBack) {
    // Read drops a project path that names no file, so Current.PJ1 must exist for the path to
    // survive.
    testing_support::WriteFileText("Current.PJ1", "x");
    const ByteWriter file = SettingsFile("Current.PJ1");
    ASSERT_EQ(file.Size(), 936u);
    file.WriteTo("Vx32.set");

    g_Settings.Read();
    EXPECT_TRUE(g_Settings.units.IsMetric());
    EXPECT_EQ(g_Settings.units.smallUnits, 1);
    EXPECT_EQ(+g_Settings.units.scale, 2.5);
    EXPECT_STREQ(g_Settings.projectPath, "Current.PJ1");
    EXPECT_STREQ(g_Settings.textViewer, "gedit");
    EXPECT_EQ(g_Settings.quickDraw, 0);

    // The file is removed first so the write below makes it afresh, and the comparison covers
    // every byte written.
    std::remove("Vx32.set");
    g_Settings.Write();
    EXPECT_EQ(ReadFileBytes("Vx32.set"), file.Bytes());
}

struct WrongSizeCase {
    const char* name;
    int delta;
};

class SettingsWrongSizeTest : public SettingsRecordTest,
                              public testing::WithParamInterface<WrongSizeCase> {};

TEST_P(SettingsWrongSizeTest, IsIgnoredAsAWholeAndKeepsTheProgramLoadUnits) {
    testing_support::WriteFileText("Current.PJ1", "x");
    std::vector<uint8_t> bytes = SettingsFile("Current.PJ1").Bytes();
    // A delta of -936 leaves the file empty. Any length other than 936 is refused as a whole.
    bytes.resize(bytes.size() + GetParam().delta, 0);
    ByteWriter w;
    for (uint8_t c : bytes) w.U8(c);
    w.WriteTo("Vx32.set");

    g_Settings.Read();
    EXPECT_FALSE(g_Settings.units.IsMetric());
    EXPECT_EQ(g_Settings.units.smallUnits, 0);
    EXPECT_EQ(+g_Settings.units.scale, 5.0);
    // Reading the record's own bytes works because its layout is the file's layout.
    ExpectDefaultBytes(ByteReader::Of(&g_Settings, sizeof g_Settings));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsWrongSizeTest,
                         testing::Values(WrongSizeCase{"OneByteShort", -1},
                                         WrongSizeCase{"OneByteLong", 1},
                                         WrongSizeCase{"Empty", -936}),
                         testing_support::CaseName());

TEST_F(SettingsRecordTest, AMissingFileGivesTheDefaultsAndKeepsTheUnits) {
    g_Settings.units.metric = 1;  // as if set before: SetDefaults leaves the units alone
    g_Settings.Read();
    EXPECT_TRUE(g_Settings.units.IsMetric());
    ExpectDefaultBytes(ByteReader::Of(&g_Settings, sizeof g_Settings));
}

TEST_F(SettingsRecordTest, AProjectPathThatNamesNoFileIsDropped) {
    // Gone.PJ1 is never created, so the stored path names no file.
    SettingsFile("Gone.PJ1").WriteTo("Vx32.set");
    g_Settings.Read();
    EXPECT_STREQ(g_Settings.projectPath, "");
    EXPECT_STREQ(g_Settings.textViewer, "gedit") << "the rest of the file is kept";
}

TEST_F(SettingsRecordTest, AReadOnlyFileIsLeftAsItIs) {
    SettingsFile("").WriteTo("Vx32.set");
    ASSERT_EQ(chmod("Vx32.set", 0444), 0);
    const auto before = ReadFileBytes("Vx32.set");
    // Even after SetDefaults changes the record, a write to a read-only file leaves its bytes as
    // they were.
    g_Settings.SetDefaults();
    g_Settings.Write();
    EXPECT_EQ(ReadFileBytes("Vx32.set"), before);
}

}  // namespace
