#include "posserver/backup_file.h"

#include <cstdio>
#include <vector>

#include "posserver/address_points.h"
#include "posserver/datagram_parser.h"
#include "posserver/number_text.h"

std::string TrimField(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos) text = text.substr(0, end);
    return std::string(text);
}

BackupLine FormatBackupLine(std::string_view text, int32_t longCorr, int32_t latCorr,
                            int32_t timeDiff, std::string_view addressPointFile) {
    BackupLine out;
    if (!text.empty() && text.front() == '\n') return out;
    const std::string trimmed = TrimField(text);
    const DatagramFields fields = SplitDatagram(trimmed);
    // Whole numbers in 0.00001 degree; a value that does not fit 32 bits counts as 0.
    const int32_t longitude = ReadInteger(fields.field[2]).value_or(0);
    const int32_t latitude = ReadInteger(fields.field[3]).value_or(0);

    std::vector<AddressPoint> nearest;
    if (!FindNearestAddressPoints(addressPointFile, longitude, latitude, nearest)) {
        out.addressPointsRead = false;
        return out;
    }
    const int32_t seconds = ReadInteger(fields.field[4]).value_or(0);
    char head[160];
    std::snprintf(head, sizeof head, "%02lld:%02d:%02d",
                  static_cast<long long>(ReportHour(seconds, timeDiff)), ReportMinutes(seconds),
                  seconds % 60);
    const double lat = latitude * 0.00001 + latCorr * 0.0001;
    const double lon = longitude * 0.00001 + longCorr * 0.0001;
    out.line = std::string(fields.field[0]) + ", " + head + ", " +
               std::to_string(nearest[0].number) + ", " + nearest[0].name + ", " +
               std::to_string(nearest[1].number) + ", " + nearest[1].name + ", " +
               FormatSignificant(lat, 8) + ", " + FormatSignificant(lon, 9) + ", " +
               std::string(fields.field[1]) + ", " + std::string(fields.field[5]) + ", " +
               std::string(fields.field[6]) + ";\n";
    return out;
}

std::string DailyFileName(const std::tm& day) {
    char name[32];
    std::strftime(name, sizeof name, "VA%m%d%y.txt", &day);
    return name;
}

bool AppendDailyRecord(const std::tm& day, std::string_view backupLine,
                       platform::FileError& error) {
    char date[16];
    std::strftime(date, sizeof date, "%d/%m/%y", &day);
    const std::string record = std::string(date) + ", " + std::string(backupLine) + "\n";
    platform::NativeFile file;
    if (!file.Open(DailyFileName(day), platform::GENERIC_WRITE, 0, platform::OPEN_ALWAYS) ||
        !file.Seek(file.Size())) {
        error = file.LastError();
        return false;
    }
    if (!file.Write(record.data(), static_cast<int64_t>(record.size()))) {
        error = platform::FileError::Other;
        return false;
    }
    return true;
}
