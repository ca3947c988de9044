/*
 * Checks how the server's setup dialog values are written to the INI file at IniPath() and read
 * back. WriteServerSetupSettings writes the Redirect, Host, Map and GMT sections.
 * WriteVexmoorSettings writes the VEXMOOR section. ReadFleetorSettings reads all of them,
 * replacing some written values with defaults. Each test starts from the WindirTest fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "posserver/fleetor_settings.h"
#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_writer.h"

namespace {

using testing_support::ReadFileText;
using testing_support::WriteFileText;

class SetupSettingsFile : public testing_support::WindirTest {};

TEST_F(SetupSettingsFile, DefaultsWrittenFromNothingFollowTheWriteOrder) {
    // With no file present, only the four sections come out, in this order, with CRLF endings and
    // a blank line between sections.
    EXPECT_TRUE(WriteServerSetupSettings(FleetorSettings{}));
    EXPECT_EQ(ReadFileText(IniPath()),
              "[Redirect]\r\nIPAddr=127.0.0.1\r\nPortNum=3500\r\nEnabled=FALSE\r\n"
              "UseRemoteIP=FALSE\r\n\r\n"
              "[Host]\r\nPortNum=4099\r\nBackupEnabled=FALSE\r\n\r\n"
              "[Map]\r\nLatCorr=0\r\nLongCorr=0\r\nLatMean=49\r\nLongMean=-123\r\n"
              "LatLongDev=2\r\nTCPMapUpdate=FALSE\r\nTCPMapPort=5000\r\n\r\n"
              "[GMT]\r\nTimeDiff=0\r\n");
}

TEST_F(SetupSettingsFile, WrittenValuesReadBackAndVexmoorKeysAreLeftAlone) {
    // The file starts with LF endings, a VEXMOOR key and a Host port that the write must replace.
    WriteFileText(IniPath(), "[VEXMOOR]\nGpsPath=c:\\keep.gps\n[Host]\nPortNum=4100\n");
    FleetorSettings s;
    s.serverPort = 10000;  // the dialog allows it; the next start reads 4099
    s.backupEnabled = 1;
    s.redirectAddress = "10.1.2.3";
    s.redirectPort = 0;
    s.redirectEnabled = 1;
    s.useRemoteIp = 1;
    s.latCorr = -1000;
    s.longCorr = 1000;
    s.timeDiff = -8;
    s.latMean = -33;
    s.longMean = 151;
    s.latLongDev = 180;
    s.tcpMapUpdate = 1;
    s.tcpMapPort = 1024;
    s.gpsPath = "other.gps";
    ASSERT_TRUE(WriteServerSetupSettings(s));
    const FleetorSettings r = ReadFleetorSettings();
    EXPECT_EQ(r.serverPort, 4099);
    EXPECT_EQ(r.backupEnabled, 1);
    EXPECT_EQ(r.redirectAddress, "10.1.2.3");
    EXPECT_EQ(r.redirectPort, 3500);  // 0 is outside what the file accepts
    EXPECT_EQ(r.redirectEnabled, 1);
    EXPECT_EQ(r.useRemoteIp, 1);
    EXPECT_EQ(r.latCorr, -1000);
    EXPECT_EQ(r.longCorr, 1000);
    EXPECT_EQ(r.timeDiff, -8);
    EXPECT_EQ(r.latMean, -33);
    EXPECT_EQ(r.longMean, 151);
    EXPECT_EQ(r.latLongDev, 180);
    EXPECT_EQ(r.tcpMapUpdate, 1);
    EXPECT_EQ(r.tcpMapPort, 1024);
    // WriteServerSetupSettings leaves the VEXMOOR section untouched, so the GPS path already in
    // the file survives and "other.gps" is never written.
    EXPECT_EQ(r.gpsPath, "c:\\keep.gps");
    EXPECT_NE(ReadFileText(IniPath()).find("PortNum=10000\r\n"), std::string::npos);
}

TEST_F(SetupSettingsFile, ReadOnlyFileReportsTheFailedServerPort) {
    WriteFileText(IniPath(), "[Host]\r\nPortNum=4100\r\n");
    // Mode 0444 makes the write fail, so the test can check what a failed write leaves behind.
    ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
    EXPECT_FALSE(WriteServerSetupSettings(FleetorSettings{}));
    // A failed write leaves the file byte for byte as it was, with not even a partial section.
    EXPECT_EQ(ReadFileText(IniPath()), "[Host]\r\nPortNum=4100\r\n");
}

TEST_F(SetupSettingsFile, VexmoorKeysAreWrittenWithTheSwitchAsOneOrZero) {
    FleetorSettings s;
    s.vexmoorEnable = 1;
    s.gpsPath = "c:\\vx\\gps\\pos.gps";
    s.tokenClose = "shut";
    s.tokenOpen = "ajar";
    WriteVexmoorSettings(s);
    // The switch is written as 1 or 0, unlike the TRUE/FALSE flags of the other sections.
    EXPECT_EQ(ReadFileText(IniPath()),
              "[VEXMOOR]\r\nVexmoorEnable=1\r\nGpsPath=c:\\vx\\gps\\pos.gps\r\nTokenClose=shut\r\n"
              "TokenOpen=ajar\r\n");
    s.vexmoorEnable = 0;
    // A second write replaces the keys already there rather than adding a duplicate section.
    WriteVexmoorSettings(s);
    const FleetorSettings r = ReadFleetorSettings();
    EXPECT_EQ(r.vexmoorEnable, 0);
    EXPECT_EQ(r.gpsPath, "c:\\vx\\gps\\pos.gps");
    EXPECT_EQ(r.tokenClose, "shut");
    EXPECT_EQ(r.tokenOpen, "ajar");
}

}  // namespace
