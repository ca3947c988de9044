// The position server's settings and its settings file "fleetor.ini" (a private profile in the
// Windows folder). Flags are read as on only when the word is exactly "TRUE"; a value outside
// its range falls back to its default without a message.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kSettingsFile = "fleetor.ini";

struct FleetorSettings {
    int32_t serverPort = 4099;  // UDP port of the server socket
    int32_t backupEnabled = 0;  // store datagrams in the database instead of the daily file
    std::string redirectAddress = "127.0.0.1";
    int32_t redirectPort = 3500;
    int32_t redirectEnabled = 0;  // resend every datagram to the redirect address
    int32_t useRemoteIp = 0;      // the redirect address is another machine
    int32_t longCorr = 0;         // position corrections, 0.0001 degree
    int32_t latCorr = 0;
    int32_t timeDiff = 0;       // hours subtracted from the reported time of day
    int32_t vexmoorEnable = 0;  // write the position file for the map program
    std::string gpsPath = "file.gps";
    std::string tokenClose = "close";
    std::string tokenOpen = "open";
    int32_t tcpMapUpdate = 0;  // send each position to the TCP map server instead
    int32_t tcpMapPort = 5000;
    int32_t latMean = 49;  // centre of the accepted area, whole degrees
    int32_t longMean = -123;
    int32_t latLongDev = 2;  // half width of the accepted area, whole degrees
};

// Every setting from the settings file, with its default and range.
FleetorSettings ReadFleetorSettings();

// "PortNum" of "Host" (1025 to 9999, else 4099): what the port dialog starts with.
int32_t ReadServerPortSetting();

// "LongCorr" and "LatCorr" of "Map" again (-1000 to 1000, else 0).
void ReadCorrections(FleetorSettings& settings);

// Writes "PortNum" of "Host"; false when the file cannot be written.
bool WriteServerPort(int32_t port);

// Writes every key of the server set-up, in this order: "IPAddr", "PortNum" and "Enabled" of
// "Redirect"; "PortNum" and "BackupEnabled" of "Host"; "UseRemoteIP" of "Redirect"; "LatCorr" and
// "LongCorr" of "Map"; "TimeDiff" of "GMT"; "LatMean", "LongMean", "LatLongDev", "TCPMapUpdate"
// and "TCPMapPort" of "Map". Flags are written "TRUE" or "FALSE". A file written from nothing
// therefore holds the sections Redirect, Host, Map and GMT in that order. False when "PortNum"
// of "Host" could not be written, the one failure the user is told of.
bool WriteServerSetupSettings(const FleetorSettings& settings);

// Writes "VexmoorEnable" ("1" or "0"), "GpsPath", "TokenClose" and "TokenOpen" of "VEXMOOR".
void WriteVexmoorSettings(const FleetorSettings& settings);
