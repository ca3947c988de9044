/*
 * Maps FleetorSettings to keys of the settings file and back. Each read helper supplies a default:
 * an integer out of range falls back to it, and text is cut to a character limit. Each write
 * helper turns a field into text. Of all the writes, the set-up writer reports only the server
 * port's result.
 */
#include "posserver/fleetor_settings.h"

#include <string_view>

#include "platform/private_profile.h"

namespace {

int32_t ReadRanged(const char* section, const char* key, int32_t def, int32_t low, int32_t high) {
    const int32_t value = platform::GetPrivateProfileInt(section, key, def, kSettingsFile);
    // The bounds are inclusive. For example, LatMean read as 200 against -180 to 180 gives the
    // default 49, not 180.
    return value >= low && value <= high ? value : def;
}

int32_t ReadAny(const char* section, const char* key, int32_t def) {
    // There is no range here, so TimeDiff and VexmoorEnable accept any integer the profile yields,
    // negative or large.
    return platform::GetPrivateProfileInt(section, key, def, kSettingsFile);
}

// On only when the word is exactly "TRUE": "true" or "True" count as off.
int32_t ReadFlag(const char* section, const char* key) {
    return platform::GetPrivateProfileString(section, key, "FALSE", 6, kSettingsFile) == "TRUE" ? 1
                                                                                                : 0;
}

std::string ReadText(const char* section, const char* key, const char* def, size_t characters) {
    // The size passed counts the terminator, so it is one more than the characters wanted: the
    // redirect address keeps at most 31.
    return platform::GetPrivateProfileString(section, key, def, characters + 1, kSettingsFile);
}

void WriteText(const char* section, const char* key, const std::string& value) {
    platform::WritePrivateProfileString(section, key, value, kSettingsFile);
}

void WriteInt(const char* section, const char* key, int32_t value) {
    WriteText(section, key, std::to_string(value));
}

void WriteFlag(const char* section, const char* key, int32_t on) {
    WriteText(section, key, on ? "TRUE" : "FALSE");
}

}  // namespace

FleetorSettings ReadFleetorSettings() {
    FleetorSettings s;
    s.serverPort = ReadServerPortSetting();
    s.backupEnabled = ReadFlag("Host", "BackupEnabled");
    s.redirectAddress = ReadText("Redirect", "IPAddr", "127.0.0.1", 31);
    s.redirectPort = ReadRanged("Redirect", "PortNum", 3500, 1025, 9999);
    s.redirectEnabled = ReadFlag("Redirect", "Enabled");
    s.useRemoteIp = ReadFlag("Redirect", "UseRemoteIP");
    ReadCorrections(s);
    s.timeDiff = ReadAny("GMT", "TimeDiff", 0);
    // Any nonzero value becomes 1, which matches the "1" or "0" that WriteVexmoorSettings writes
    // back.
    s.vexmoorEnable = ReadAny("VEXMOOR", "VexmoorEnable", 0) != 0 ? 1 : 0;
    s.gpsPath = ReadText("VEXMOOR", "GpsPath", "file.gps", 259);
    s.tokenClose = ReadText("VEXMOOR", "TokenClose", "close", 259);
    s.tokenOpen = ReadText("VEXMOOR", "TokenOpen", "open", 259);
    s.tcpMapUpdate = ReadFlag("Map", "TCPMapUpdate");
    // The TCP map port has its own range, 1024 to 10000, wider than the 1025 to 9999 of the server
    // and redirect ports.
    s.tcpMapPort = ReadRanged("Map", "TCPMapPort", 5000, 1024, 10000);
    s.latMean = ReadRanged("Map", "LatMean", 49, -180, 180);
    s.longMean = ReadRanged("Map", "LongMean", -123, -180, 180);
    // A deviation of 0 is in range. With the defaults the accepted area is latitude 47 to 51 and
    // longitude -125 to -121.
    s.latLongDev = ReadRanged("Map", "LatLongDev", 2, 0, 180);
    return s;
}

int32_t ReadServerPortSetting() {
    return ReadRanged("Host", "PortNum", 4099, 1025, 9999);
}

void ReadCorrections(FleetorSettings& settings) {
    settings.longCorr = ReadRanged("Map", "LongCorr", 0, -1000, 1000);
    settings.latCorr = ReadRanged("Map", "LatCorr", 0, -1000, 1000);
}

bool WriteServerPort(int32_t port) {
    // The profile writer's result is passed on, so the caller can tell the user when the port was
    // not saved.
    return platform::WritePrivateProfileString("Host", "PortNum", std::to_string(port),
                                               kSettingsFile);
}

bool WriteServerSetupSettings(const FleetorSettings& s) {
    WriteText("Redirect", "IPAddr", s.redirectAddress);
    WriteInt("Redirect", "PortNum", s.redirectPort);
    WriteFlag("Redirect", "Enabled", s.redirectEnabled);
    // Only this write's result is kept; failures of the other keys go unreported.
    const bool portWritten = WriteServerPort(s.serverPort);
    WriteFlag("Host", "BackupEnabled", s.backupEnabled);
    WriteFlag("Redirect", "UseRemoteIP", s.useRemoteIp);
    WriteInt("Map", "LatCorr", s.latCorr);
    WriteInt("Map", "LongCorr", s.longCorr);
    WriteInt("GMT", "TimeDiff", s.timeDiff);
    WriteInt("Map", "LatMean", s.latMean);
    WriteInt("Map", "LongMean", s.longMean);
    WriteInt("Map", "LatLongDev", s.latLongDev);
    WriteFlag("Map", "TCPMapUpdate", s.tcpMapUpdate);
    WriteInt("Map", "TCPMapPort", s.tcpMapPort);
    return portWritten;
}

void WriteVexmoorSettings(const FleetorSettings& s) {
    // Written as 1 or 0 rather than TRUE or FALSE, because the reader takes this key as an
    // integer.
    WriteText("VEXMOOR", "VexmoorEnable", s.vexmoorEnable ? "1" : "0");
    WriteText("VEXMOOR", "GpsPath", s.gpsPath);
    WriteText("VEXMOOR", "TokenClose", s.tokenClose);
    WriteText("VEXMOOR", "TokenOpen", s.tokenOpen);
}
