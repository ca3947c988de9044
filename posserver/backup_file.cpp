/*
 * Builds the backup line of a datagram from its fields and the two nearest address points, wraps
 * it in a dated daily record and appends records to the day's file. FormatBackupLine splits the
 * trimmed text with SplitDatagram, reads position and seconds leniently, and calls Records()
 * before Nearest(), so an address-point file that cannot be opened gives an empty line with
 * addressPointsRead false. DailyFileName and DailyRecord take the same broken-down day;
 * AppendToDailyFile writes all given records at the file's current end in one write.
 */
#include "posserver/backup_file.h"

#include <charconv>
#include <vector>

#include "posserver/address_points.h"
#include "posserver/datagram_parser.h"
#include "posserver/number_text.h"

namespace {

// `value` as printf's "%02lld" gives it: two digits from 0 to 9, else as it is.
void AppendTwoDigits(std::string& out, int64_t value) {
    char digits[24];
    char* end = digits;
    // A single digit gets a leading '0': 7 gives "07", 12 gives "12", -3 gives "-3"; 24 bytes hold
    // any int64_t with its sign.
    if (value >= 0 && value < 10) *end++ = '0';
    end = std::to_chars(end, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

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

    // Records() opens the file only on the first call after Check(); Nearest() then works on the
    // records read here.
    if (!addressPoints.Records()) {
        out.addressPointsRead = false;
        return out;
    }
    const std::vector<AddressPoint> nearest = addressPoints.Nearest(longitude, latitude);
    const int32_t seconds = ReadInteger(fields.field[4]).value_or(0);
    // Example: longitude field -12312345 with longCorr 5 gives -123.12345 + 0.0005 = -123.12295
    // degrees.
    const double lat = latitude * 0.00001 + latCorr * 0.0001;
    const double lon = longitude * 0.00001 + longCorr * 0.0001;
    // Appended piece by piece into one string, without printf: the server writes a line for
    // every datagram.
    std::string& line = out.line;
    line.reserve(160);
    line += fields.field[0];
    line += ", ";
    AppendTwoDigits(line, ReportHour(seconds, timeDiff));
    line += ':';
    AppendTwoDigits(line, ReportMinutes(seconds));
    line += ':';
    // The hour from ReportHour is not wrapped above 23: 90000 seconds with timeDiff 0 prints as
    // "25:00:00".
    AppendTwoDigits(line, seconds % 60);
    // Only the first two of the kNearestKept nearest points go into the line; an empty slot prints
    // number 0 and no name.
    for (size_t i = 0; i < 2; ++i) {
        line += ", ";
        line += std::to_string(nearest[i].number);
        line += ", ";
        line += nearest[i].name;
    }
    line += ", ";
    line += FormatSignificant(lat, 8);
    line += ", ";
    line += FormatSignificant(lon, 9);
    for (const std::string_view field : {fields.field[1], fields.field[5], fields.field[6]}) {
        line += ", ";
        line += field;
    }
    line += ";\n";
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
    // Share mode 0 keeps other openers out while the records are written; OPEN_ALWAYS creates a
    // missing file.
    if (!file.Open(name, platform::GENERIC_WRITE, 0, platform::OPEN_ALWAYS)) {
        error = file.LastError();
        return false;
    }
    const int64_t end = file.Size();
    if (end < 0) {
        error = platform::FileError::Other;
        return false;
    }
    // The write goes at the size read just before, so the records follow whatever the file already
    // holds.
    if (!file.WriteAt(end, records.data(), static_cast<int64_t>(records.size()))) {
        error = platform::FileError::Other;
        return false;
    }
    return true;
}
