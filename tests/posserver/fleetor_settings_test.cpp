/*
 * Tests how FleetorSettings is read from the INI file at the fixture's IniPath() and how the
 * server port is written back. Each test first writes that file, or none at all, and then checks
 * the parsed fields. The checks cover the defaults, one value for every key, per-key range and
 * case rules where a bad value falls back to that key's default, length cutting of text values,
 * and the round trip of WriteServerPort through ReadServerPortSetting.
 */
#include "posserver/fleetor_settings.h"

#include <gtest/gtest.h>

#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ReadFileText;
using testing_support::WriteFileText;

class FleetorSettingsFile : public testing_support::WindirTest {};

// No INI text is written here, so every field shows the default used when its key is absent.
TEST_F(FleetorSettingsFile, MissingFileGivesTheDefaults) {
    const FleetorSettings s = ReadFleetorSettings();
    EXPECT_EQ(s.serverPort, 4099);
    EXPECT_EQ(s.backupEnabled, 0);
    EXPECT_EQ(s.redirectAddress, "127.0.0.1");
    EXPECT_EQ(s.redirectPort, 3500);
    EXPECT_EQ(s.redirectEnabled, 0);
    EXPECT_EQ(s.useRemoteIp, 0);
    EXPECT_EQ(s.longCorr, 0);
    EXPECT_EQ(s.latCorr, 0);
    EXPECT_EQ(s.timeDiff, 0);
    EXPECT_EQ(s.vexmoorEnable, 0);
    EXPECT_EQ(s.gpsPath, "file.gps");
    EXPECT_EQ(s.tokenClose, "close");
    EXPECT_EQ(s.tokenOpen, "open");
    EXPECT_EQ(s.tcpMapUpdate, 0);
    EXPECT_EQ(s.tcpMapPort, 5000);
    EXPECT_EQ(s.latMean, 49);
    EXPECT_EQ(s.longMean, -123);
    EXPECT_EQ(s.latLongDev, 2);
}

// PortNum appears under both [Host] and [Redirect] and reads into different fields, so keys are
// looked up within their section.
TEST_F(FleetorSettingsFile, EveryKeyIsRead) {
    WriteFileText(IniPath(),
                  "[Host]\nPortNum=4100\nBackupEnabled=TRUE\n[Redirect]\nIPAddr=10.1.2.3\n"
                  "PortNum=3600\nEnabled=TRUE\nUseRemoteIP=TRUE\n[Map]\nLongCorr=-5\nLatCorr=7\n"
                  "TCPMapUpdate=TRUE\nTCPMapPort=6000\nLatMean=-33\nLongMean=151\nLatLongDev=3\n"
                  "[GMT]\nTimeDiff=-8\n[VEXMOOR]\nVexmoorEnable=5\nGpsPath=c:\\gps\\pos.gps\n"
                  "TokenClose=shut\nTokenOpen=ajar\n");
    const FleetorSettings s = ReadFleetorSettings();
    EXPECT_EQ(s.serverPort, 4100);
    EXPECT_EQ(s.backupEnabled, 1);
    EXPECT_EQ(s.redirectAddress, "10.1.2.3");
    EXPECT_EQ(s.redirectPort, 3600);
    EXPECT_EQ(s.redirectEnabled, 1);
    EXPECT_EQ(s.useRemoteIp, 1);
    EXPECT_EQ(s.longCorr, -5);
    EXPECT_EQ(s.latCorr, 7);
    EXPECT_EQ(s.tcpMapUpdate, 1);
    EXPECT_EQ(s.tcpMapPort, 6000);
    EXPECT_EQ(s.latMean, -33);
    EXPECT_EQ(s.longMean, 151);
    EXPECT_EQ(s.latLongDev, 3);
    EXPECT_EQ(s.timeDiff, -8);
    // VexmoorEnable=5 comes back as 1, so any nonzero number reads as on, unlike the other flags,
    // which need the text TRUE.
    EXPECT_EQ(s.vexmoorEnable, 1);
    EXPECT_EQ(s.gpsPath, "c:\\gps\\pos.gps");
    EXPECT_EQ(s.tokenClose, "shut");
    EXPECT_EQ(s.tokenOpen, "ajar");
}

// The pointer to member lets one test body check whichever int32_t field a row names; expected is
// either the INI value, when it is accepted, or that field's default.
struct RangeCase {
    std::string name;
    std::string ini;
    int32_t FleetorSettings::*field;
    int32_t expected;
};

class FleetorSettingsRange : public FleetorSettingsFile,
                             public testing::WithParamInterface<RangeCase> {};

TEST_P(FleetorSettingsRange, OutOfRangeFallsBackToTheDefault) {
    WriteFileText(IniPath(), GetParam().ini);
    const FleetorSettings s = ReadFleetorSettings();
    EXPECT_EQ(s.*(GetParam().field), GetParam().expected);
}

// Server port accepts 1025 to 9999 and turns 1024 or 10000 into 4099, while TCPMapPort keeps 1024
// but drops 10001. Flag values compare case-sensitively, yet section and key names do not. A bad
// LongMean falls back alone: LatMean from the same section is still kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, FleetorSettingsRange,
    testing::Values(
        RangeCase{"PortNum1024", "[Host]\nPortNum=1024\n", &FleetorSettings::serverPort, 4099},
        RangeCase{"PortNum1025", "[Host]\nPortNum=1025\n", &FleetorSettings::serverPort, 1025},
        RangeCase{"PortNum9999", "[Host]\nPortNum=9999\n", &FleetorSettings::serverPort, 9999},
        RangeCase{"PortNum10000", "[Host]\nPortNum=10000\n", &FleetorSettings::serverPort, 4099},
        RangeCase{"TcpMapPort1024", "[Map]\nTCPMapPort=1024\n", &FleetorSettings::tcpMapPort, 1024},
        RangeCase{"TcpMapPort10001", "[Map]\nTCPMapPort=10001\n", &FleetorSettings::tcpMapPort,
                  5000},
        RangeCase{"BackupLowerCaseIsOff", "[Host]\nBackupEnabled=true\n",
                  &FleetorSettings::backupEnabled, 0},
        RangeCase{"SectionNameCaseIgnored", "[host]\nbackupenabled=TRUE\n",
                  &FleetorSettings::backupEnabled, 1},
        RangeCase{"LongMean200", "[Map]\nLongMean=200\nLatMean=40\n", &FleetorSettings::longMean,
                  -123},
        RangeCase{"LatMeanKeptBesideBadLongMean", "[Map]\nLongMean=200\nLatMean=40\n",
                  &FleetorSettings::latMean, 40},
        RangeCase{"LatMeanMinus33", "[Map]\nLatMean=-33\n", &FleetorSettings::latMean, -33},
        RangeCase{"LatLongDev200", "[Map]\nLatLongDev=200\n", &FleetorSettings::latLongDev, 2},
        RangeCase{"LongCorr1001", "[Map]\nLongCorr=1001\n", &FleetorSettings::longCorr, 0},
        RangeCase{"LatCorrMinus1000", "[Map]\nLatCorr=-1000\n", &FleetorSettings::latCorr, -1000},
        RangeCase{"RedirectPort1024", "[Redirect]\nPortNum=1024\n", &FleetorSettings::redirectPort,
                  3500},
        RangeCase{"VexmoorZeroIsOff", "[VEXMOOR]\nVexmoorEnable=0\n",
                  &FleetorSettings::vexmoorEnable, 0}),
    testing_support::CaseName());

// The 40-character address reads back as 31 characters, so redirectAddress is cut rather than
// refused.
TEST_F(FleetorSettingsFile, LongTextsAreCutToTheirLength) {
    WriteFileText(IniPath(), "[Redirect]\nIPAddr=" + std::string(40, '1') + "\n");
    EXPECT_EQ(ReadFleetorSettings().redirectAddress, std::string(31, '1'));
}

// The write keeps the existing key and appends PortNum to [Host], and the file comes back with
// CRLF line ends. ReadServerPortSetting then parses that decimal text as 4321.
TEST_F(FleetorSettingsFile, ServerPortIsWrittenAsDecimal) {
    WriteFileText(IniPath(), "[Host]\nBackupEnabled=TRUE\n");
    ASSERT_TRUE(WriteServerPort(4321));
    EXPECT_EQ(ReadFileText(IniPath()), "[Host]\r\nBackupEnabled=TRUE\r\nPortNum=4321\r\n");
    EXPECT_EQ(ReadServerPortSetting(), 4321);
}

}  // namespace
