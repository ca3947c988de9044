// The daily backup file "VA%m%d%y.txt" in the current folder: one record per valid datagram,
//
//   "%d/%m/%y" ", " backup line LF
//
// where the backup line is
//
//   id, HH:MM:SS, number1, name1, number2, name2, latitude, longitude, speed, state, data; LF
//
// with the two address points of "vovo.kvt" nearest to the position. So every record ends
// with ';', LF, LF.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/native_file.h"
#include "posserver/address_points.h"

// Leading blanks removed, and the text cut at its first CR or LF.
std::string TrimField(std::string_view text);

struct BackupLine {
    std::string line;
    bool addressPointsRead = true;  // false when "vovo.kvt" could not be opened
};

// The backup line of a datagram; empty for a text that begins with LF (the address points are
// then not read), or when the address-point file cannot be opened. `longCorr` and `latCorr`
// are in 0.0001 degree.
BackupLine FormatBackupLine(std::string_view text, int32_t longCorr, int32_t latCorr,
                            int32_t timeDiff, AddressPointFile& addressPoints);

// "VA" + "%m%d%y" + ".txt".
std::string DailyFileName(const std::tm& day);

// The daily file's record of a backup line on `day`: "%d/%m/%y", ", ", the line, LF.
std::string DailyRecord(const std::tm& day, std::string_view backupLine);

// Appends `records` (one or more whole records) to the daily file `name`, which is created
// when missing and held exclusively while it is written: one open, one write and one close,
// so a reader that takes the file between two appends finds whole records. False when it
// cannot be opened or written.
bool AppendToDailyFile(const std::string& name, std::string_view records,
                       platform::FileError& error);
