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
                            int32_t timeDiff, AddressPointFile& addressPoints) {
    BackupLine out;
    if (!text.empty() && text.front() == '\n') return out;
    const std::string trimmed = TrimField(text);
    const DatagramFields fields = SplitDatagram(trimmed);
    // Whole numbers in 0.00001 degree; a value that does not fit 32 bits counts as 0.
    const int32_t longitude = ReadInteger(fields.field[2]).value_or(0);
    const int32_t latitude = ReadInteger(fields.field[3]).value_or(0);

    if (!addressPoints.Records()) {
        out.addressPointsRead = false;
        return out;
    }
    const std::vector<AddressPoint> nearest = addressPoints.Nearest(longitude, latitude);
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

std::string DailyRecord(const std::tm& day, std::string_view backupLine) {
    char date[16];
    std::strftime(date, sizeof date, "%d/%m/%y", &day);
    std::string record(date);
    record.reserve(record.size() + 2 + backupLine.size() + 1);
    record += ", ";
    record += backupLine;
    record += '\n';
    return record;
}

bool AppendToDailyFile(const std::string& name, std::string_view records,
                       platform::FileError& error) {
    platform::NativeFile file;
    if (!file.Open(name, platform::GENERIC_WRITE, 0, platform::OPEN_ALWAYS)) {
        error = file.LastError();
        return false;
    }
    const int64_t end = file.Size();
    if (end < 0) {
        error = platform::FileError::Other;
        return false;
    }
    if (!file.WriteAt(end, records.data(), static_cast<int64_t>(records.size()))) {
        error = platform::FileError::Other;
        return false;
    }
    return true;
}
