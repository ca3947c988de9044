// The vehicle datagram: ASCII text of at most 200 bytes, seven fields separated by '|':
//
//   id | speed | longitude | latitude | seconds | state | data
//
//   id         0 to 4 characters, no control characters (they would forge position lines)
//   speed      integer; x 1.6 truncated must lie from 0 to 199
//   longitude  number in 0.00001 degree (west negative), plus the correction in 0.0001 degree
//   latitude   likewise; both must lie within mean +- deviation (whole degrees)
//   seconds    time of day, 0 to 99998
//   state      integer, 0 = closed, else open
//   data       any text
//
// A field longer than 49 characters makes the datagram invalid; fields after the seventh are
// ignored. Numbers are read leniently (ReadInteger, ReadNumber); one that overflows
// makes the datagram invalid.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

inline constexpr size_t kMaxDatagram = 200;  // bytes read from one datagram
inline constexpr size_t kMaxField = 49;      // characters of one field

struct ParseSettings {
    int32_t longCorr = 0;  // 0.0001 degree
    int32_t latCorr = 0;
    int32_t longMean = -123;  // degrees
    int32_t latMean = 49;
    int32_t latLongDev = 2;
    int32_t timeDiff = 0;  // hours
};

// The values of one valid datagram.
struct DatagramValues {
    std::string vehicleId;
    int32_t speed = 0;  // field 2 x 1.6, truncated
    std::string speedText;
    double longitude = 0;  // corrected, degrees
    double latitude = 0;
    std::string longitudeText;  // 9 significant digits
    std::string latitudeText;
    std::string timeText;  // "H:MM" less the GMT difference
    int32_t state = 0;
    std::string stateText;  // "1" when the state is not 0, else "0"
    std::string data;
    std::string dateText;  // the server's date, "%m/%d/%Y"
};

// The fields of a datagram split at '|': at most seven, each cut nowhere (the caller checks
// lengths). `complete` is false when the text ends before the seventh field begins.
struct DatagramFields {
    std::string_view field[7];
    bool complete = false;
};
DatagramFields SplitDatagram(std::string_view text);

// Report hour less the GMT difference, plus 24 when that is negative (hours above 23 stay).
int64_t ReportHour(int32_t seconds, int32_t timeDiff);
// Minutes past the report hour.
int32_t ReportMinutes(int32_t seconds);

// Checks and converts a datagram; nothing when it is invalid. `now` gives the date text.
std::optional<DatagramValues> ReadDatagramValues(std::string_view text,
                                                 const ParseSettings& settings, const std::tm& now);
