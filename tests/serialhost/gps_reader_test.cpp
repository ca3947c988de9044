/*
 * Tests GpsReader, which takes receiver bytes in pieces of any size, splits them into sentences at
 * CR, LF or CR LF, pairs each VTG with the last GGA kept since Start, and writes every other
 * usable fix as a position line. SetUp calls Start, so each test begins with an emptied log and
 * the alternation at "write". A written fix goes to "gps.gps" if that file is absent and otherwise
 * waits in "gps.tmp"; each written line is also appended to "gps.log" and to the display. Fixes
 * with a bad checksum, an impossible latitude or no fix are dropped without counting toward the
 * alternation.
 */
#include "serialhost/gps_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/path_resolver.h"
#include "serialhost/gps_files.h"
#include "tests/serialhost/nmea_text.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/special_file.h"

namespace {

using namespace testing_support;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Receivers end sentences with CR LF; LineEndingTest also checks CR alone and LF alone.
std::string Crlf(const std::string& s) {
    return s + "\r\n";
}

class GpsReaderTest : public testing::Test {
  protected:
    // Every test relies on a started reader: Start empties "gps.log" and resets the alternation,
    // so the first usable fix is written.
    void SetUp() override { reader_.Start(); }
    // What the map program does with the finished file: read it and delete it.
    std::string TakePositionFile() {
        // Deleting the file matters: while "gps.gps" exists, the next written fix goes to
        // "gps.tmp" instead.
        std::string text = ReadFileText("gps.gps");
        platform::RemoveFile("gps.gps");
        return text;
    }
    GpsReader reader_;
};

struct EndingCase {
    std::string name;
    std::string ending;
};

class LineEndingTest : public GpsReaderTest, public testing::WithParamInterface<EndingCase> {};

// The GSA sentence in front is ignored; the fix ends in "gps.gps" and the log, and no "gps.tmp" is
// left behind after the hand-over.
TEST_P(LineEndingTest, FirstFixIsWrittenToThePositionFileAndTheLog) {
    const std::string& end = GetParam().ending;
    reader_.Receive(std::string("$GPGSA,A,3,04,05,,,,,,,,,,,2.5,1.3,2.1*39") + end + kMunichGga +
                    end + Vtg("000.0") + end);
    EXPECT_EQ(ReadFileText("gps.gps"), kMunichLine);
    EXPECT_EQ(ReadFileText("gps.log"), kMunichLine);
    EXPECT_FALSE(platform::PathExists("gps.tmp"));
    EXPECT_EQ(reader_.Display().Text(), kMunichLine);
    EXPECT_EQ(reader_.Display().Mode(), "Normal");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEndingTest,
                         testing::Values(EndingCase{"CrLf", "\r\n"}, EndingCase{"Cr", "\r"},
                                         EndingCase{"Lf", "\n"}),
                         testing_support::CaseName());

TEST_F(GpsReaderTest, SentencesMayArriveInAnyPieces) {
    const std::string all = Crlf(kMunichGga) + Crlf(Vtg("000.0"));
    // One byte per call: a sentence, its CR and its LF all arrive in different calls, so the
    // reader must keep partial lines between calls.
    for (char c : all) reader_.Receive(std::string_view(&c, 1));
    EXPECT_EQ(ReadFileText("gps.gps"), kMunichLine);
}

// Fixes count as write, skip, write: the skipped one leaves no file, and only written lines reach
// the log and the display. The third uses Vtg("027.5"): 27.5 knots give 51 km/h, speed class 2.
TEST_F(GpsReaderTest, OfThreeFixesInARowTheFirstAndTheThirdAreWritten) {
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    EXPECT_EQ(TakePositionFile(), kMunichLine);
    reader_.Receive(Crlf(kSouthWestGga) + Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps"));
    EXPECT_FALSE(platform::PathExists("gps.tmp"));
    reader_.Receive(Crlf(kVancouverGga) + Crlf(Vtg("027.5")));
    EXPECT_EQ(TakePositionFile(), kVancouverFastLine);
    EXPECT_EQ(ReadFileText("gps.log"), kMunichLine + kVancouverFastLine);
    EXPECT_EQ(reader_.Display().Text(), kMunichLine + kVancouverFastLine);
}

// One GGA followed by two VTGs gives two fixes: the first (000.0) is written and the second
// (003.0) skipped. A lone third VTG reuses the same GGA and is written with class 1, since 3 knots
// give 6 km/h.
TEST_F(GpsReaderTest, TheLastGgaServesEveryFollowingVtg) {
    reader_.Receive(Crlf(kSouthWestGga) + Crlf(Vtg("000.0")) + Crlf(Vtg("003.0")));
    EXPECT_EQ(TakePositionFile(), kSouthWestLine);
    reader_.Receive(Crlf(Vtg("003.0")));
    EXPECT_EQ(TakePositionFile(), "-48.1173 -11.51667  1 unit1\r\n");
}

// With "gps.gps" present, the first fix waits in "gps.tmp", the second is skipped, and the third
// replaces the first in "gps.tmp"; the log still gets both written lines.
TEST_F(GpsReaderTest, WhileThePositionFileExistsTheFixWaitsInTheTempFile) {
    WriteFileText("gps.gps", "old\r\n");
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));  // skipped by the alternation
    reader_.Receive(Crlf(kSouthWestGga) + Crlf(Vtg("000.0")));
    EXPECT_EQ(ReadFileText("gps.gps"), "old\r\n");
    EXPECT_EQ(ReadFileText("gps.tmp"), kSouthWestLine);
    EXPECT_EQ(ReadFileText("gps.log"), kMunichLine + kSouthWestLine);
}

// A read-only "gps.tmp" makes the write fail, so nothing is moved to "gps.gps", yet the log still
// records the line.
TEST_F(GpsReaderTest, AFixThatCannotBeWrittenWholeIsNotHandedOn) {
    WriteFileText("gps.tmp", "");
    ASSERT_EQ(chmod("gps.tmp", 0444), 0);
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps"));
    EXPECT_EQ(ReadFileText("gps.log"), kMunichLine);
}

struct DroppedCase {
    std::string name;
    std::string gga;
};

class DroppedFixTest : public GpsReaderTest, public testing::WithParamInterface<DroppedCase> {};

// A dropped fix does not count, so the Munich fix after it is still the first and is written.
TEST_P(DroppedFixTest, WritesAndShowsNothingAndKeepsTheAlternation) {
    reader_.Receive(Crlf(GetParam().gga) + Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps"));
    EXPECT_FALSE(platform::PathExists("gps.tmp"));
    EXPECT_EQ(ReadFileText("gps.log"), "");
    EXPECT_EQ(reader_.Display().Text(), "");
    // The next usable fix is the first one, so it is written.
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    EXPECT_EQ(ReadFileText("gps.gps"), kMunichLine);
}

// Each GGA must be rejected: one has a checksum one off, one has latitude 91 degrees 30 minutes,
// one has empty position fields, and one has quality 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedFixTest,
    testing::Values(
        DroppedCase{"WrongChecksum", kMunichBadChecksumGga},
        DroppedCase{"Latitude91",
                    Sentence("GPGGA,123519,9130.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")},
        DroppedCase{"NoFix", Sentence("GPGGA,123519,,,,,0,00,,,M,,M,,")},
        DroppedCase{"QualityZero",
                    Sentence("GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,")}),
    testing_support::CaseName());

// Bytes of a noisy line: printable and control characters and sentence starts, but no CR or LF.
std::string Noise(size_t length) {
    // The pattern holds a '$', digits, a '*', the bytes 0x01 and 0xff, and no CR or LF, so a line
    // end never cuts the noise short; it is repeated until the requested length is reached.
    static constexpr std::string_view kPattern = "$GP,4807.0x\x01\xff*47 ,N,E,";
    std::string noise;
    while (noise.size() < length) noise += kPattern[noise.size() % kPattern.size()];
    return noise;
}

struct NoiseCase {
    std::string name;
    size_t length;  // bytes of noise right before the first GGA, with no line end between
};

class NoiseRunTest : public GpsReaderTest, public testing::WithParamInterface<NoiseCase> {};

// Noise and the GGA after it make one run of more than 1024 bytes: the whole run is dropped,
// whatever its length, so the VTG after it finds no GGA and the next fix is the first written.
TEST_P(NoiseRunTest, AnOverlongRunIsDroppedWholeUpToTheNextLineEnd) {
    reader_.Receive(Noise(GetParam().length) + kMunichGga + "\r\n" + Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps"));
    EXPECT_EQ(reader_.Display().Text(), "");
    // The Munich fix was lost with the run, so this fix counts as the first and is the only line
    // in the log.
    reader_.Receive(Crlf(kSouthWestGga) + Crlf(Vtg("000.0")));
    EXPECT_EQ(TakePositionFile(), kSouthWestLine);
    EXPECT_EQ(ReadFileText("gps.log"), kSouthWestLine);
}

// The same run in pieces of 7 bytes: where the pieces break must not matter.
TEST_P(NoiseRunTest, InPiecesTheRunIsDroppedAlike) {
    const std::string all = Noise(GetParam().length) + kMunichGga + "\r\n" + Crlf(Vtg("000.0")) +
                            Crlf(kSouthWestGga) + Crlf(Vtg("000.0"));
    // The last piece may be shorter than 7 bytes; pieces also split CR LF pairs and sentences at
    // varying points.
    for (size_t at = 0; at < all.size(); at += 7)
        reader_.Receive(std::string_view(all).substr(at, 7));
    EXPECT_EQ(TakePositionFile(), kSouthWestLine);
}

// Every length here, added to the GGA, makes a run longer than 1024 bytes, including 1000.
INSTANTIATE_TEST_SUITE_P(Cases, NoiseRunTest,
                         testing::Values(NoiseCase{"Bytes1000", 1000}, NoiseCase{"Bytes1024", 1024},
                                         NoiseCase{"Bytes1025", 1025}, NoiseCase{"Bytes1500", 1500},
                                         NoiseCase{"Bytes2050", 2050}, NoiseCase{"Bytes2051", 2051},
                                         NoiseCase{"Bytes3000", 3000}),
                         testing_support::CaseName());

TEST_F(GpsReaderTest, NoiseEndedByALineEndLeavesTheNextFixAlone) {
    // Start is called on each round, so each Munich fix is a first fix. TakePositionFile removes
    // "gps.gps" so the next round does not write into "gps.tmp".
    for (size_t length : {1000u, 1024u, 1025u, 3000u}) {
        reader_.Start();
        reader_.Receive(Noise(length) + "\r\n" + Crlf(kMunichGga) + Crlf(Vtg("000.0")));
        EXPECT_EQ(TakePositionFile(), kMunichLine) << length << " bytes of noise";
    }
}

// A VTG with no GGA kept since Start has no position to pair with.
TEST_F(GpsReaderTest, AVtgBeforeAnyGgaGivesNothing) {
    reader_.Receive(Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps"));
    EXPECT_EQ(reader_.Display().Text(), "");
}

// Start must forget the partial "$GPVT": otherwise the following "G,054.7,..." would complete a
// VTG sentence. It must also forget the GGA kept before Stop, so that VTG finds none and writes
// nothing.
TEST_F(GpsReaderTest, StartEmptiesTheLogAndForgetsTheKeptSentences) {
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    ASSERT_EQ(TakePositionFile(), kMunichLine);
    reader_.Receive(Crlf(kMunichGga) + "$GPVT");  // a partial sentence when the loop stops
    reader_.Stop();
    EXPECT_EQ(reader_.Display().Mode(), "Stopped");

    reader_.Start();
    EXPECT_EQ(ReadFileText("gps.log"), "");
    EXPECT_EQ(reader_.Display().Mode(), "Normal");
    reader_.Receive(Crlf("G,054.7,T,034.4,M,000.0,N,999.9,K*48") + Crlf(Vtg("000.0")));
    EXPECT_FALSE(platform::PathExists("gps.gps")) << "no GGA since Start";
    reader_.Receive(Crlf(kSouthWestGga) + Crlf(Vtg("000.0")));
    EXPECT_EQ(TakePositionFile(), kSouthWestLine) << "the alternation starts off again";
}

// In raw mode the display shows each sentence that leads to no written fix. After the written fix
// only its GGA is shown. After the skipped fix the VTG is added, but the second GGA is not.
TEST_F(GpsReaderTest, RawModeShowsTheSentencesThatGiveNoWrittenFix) {
    reader_.ToggleRaw();
    EXPECT_EQ(reader_.Display().Mode(), "Raw Data");
    const std::string vtg = Vtg("000.0");
    reader_.Receive(Crlf(kMunichGga) + Crlf(vtg));  // written, not shown
    EXPECT_EQ(reader_.Display().Text(), kMunichGga + std::string("\n"));
    EXPECT_EQ(TakePositionFile(), kMunichLine);
    reader_.Receive(Crlf(kMunichGga) + Crlf(vtg));  // GGA not shown while skipping, VTG shown
    EXPECT_EQ(reader_.Display().Text(), kMunichGga + std::string("\n") + vtg + "\n");
    EXPECT_FALSE(platform::PathExists("gps.gps"));

    reader_.ToggleRaw();
    EXPECT_EQ(reader_.Display().Mode(), "Normal");
    EXPECT_FALSE(reader_.Raw());
}

// Each of the host's three files as a FIFO without a reader, a socket or a folder (the made
// kinds of the shared table): a fix is never waited on; a pipe or a socket is named in the
// display after the fix's line, a folder only fails the write it would take.
struct HostFileCase {
    // Name used by CaseName for the test label; PrintTo prints only this, not the other fields.
    std::string name;
    const char* file;
    testing_support::WrittenKind kind;
    bool reachesMap;  // the fix is in "gps.gps"
};

void PrintTo(const HostFileCase& row, std::ostream* os) {
    *os << row.name;
}

class HostFileKindTest : public GpsReaderTest, public testing::WithParamInterface<HostFileCase> {};

// The log made by Start is removed first, so MakeWrittenFile can put a pipe, socket or folder
// under that name. The line is still shown; pipes and sockets also add a message. The fix reaches
// "gps.gps" only when the special file is the log.
TEST_P(HostFileKindTest, IsRefusedOrFailsAtOnce) {
    const HostFileCase& c = GetParam();
    std::filesystem::remove(c.file);  // the log that Start made
    ASSERT_EQ(testing_support::MakeWrittenFile(c.kind, c.file), c.file);
    reader_.Receive(Crlf(kMunichGga) + Crlf(Vtg("000.0")));
    const bool pipeOrSocket = c.kind != testing_support::WrittenKind::Folder;
    EXPECT_EQ(reader_.Display().Text(),
              kMunichLine + (pipeOrSocket ? "\"" + std::string(c.file) +
                                                "\" is a pipe or a socket: not written.\r\n"
                                          : std::string()));
    if (c.reachesMap) {
        EXPECT_EQ(ReadFileText("gps.gps"), kMunichLine);
    } else {
        EXPECT_FALSE(std::filesystem::is_regular_file("gps.gps"));
    }
    EXPECT_FALSE(std::filesystem::is_regular_file(c.file)) << "the name keeps what it was";
}

// Builds three rows for each made kind: the temp file, the log and the position file. Only the log
// row expects the fix in "gps.gps".
std::vector<HostFileCase> HostFileCases() {
    std::vector<HostFileCase> cases;
    for (const auto& row : testing_support::MadeWrittenKinds()) {
        cases.push_back({"Temp" + row.name, "gps.tmp", row.kind, false});
        cases.push_back({"Log" + row.name, "gps.log", row.kind, true});
        cases.push_back({"Position" + row.name, "gps.gps", row.kind, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostFileKindTest, testing::ValuesIn(HostFileCases()),
                         testing_support::CaseName());

// HostDisplay keeps 1000 one-character additions. The 1001st empties the text and does not keep
// "y"; the next addition starts afresh.
TEST(HostDisplayTest, AfterThe1001stAdditionTheDisplayStartsEmpty) {
    HostDisplay display;
    for (int i = 0; i < 1000; ++i) display.Add("x");
    EXPECT_EQ(display.Text().size(), 1000u);
    display.Add("y");
    EXPECT_EQ(display.Text(), "");
    display.Add("z");
    EXPECT_EQ(display.Text(), "z");
}

}  // namespace
