/*
 * Splits a datagram at '|' into seven views over the caller's text, then checks and converts the
 * fields in order, returning nothing at the first one that fails. SplitDatagram, ReportHour and
 * ReportMinutes are also used for the backup line, so both show the time from the same arithmetic.
 * The returned values hold std::string copies of the text, so they outlive the receive buffer.
 */
#include "posserver/datagram_parser.h"

#include <cmath>

#include "posserver/number_text.h"

namespace {

bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

DatagramFields SplitDatagram(std::string_view text) {
    DatagramFields out;
    size_t pos = 0;
    // The seventh field stops at any further bar, dropping what follows; reaching it marks the
    // split complete even when empty: "a|1|2|3|4|5|" is complete with empty data, "a|1|2|3|4|5" is
    // not.
    for (int i = 0; i < 7; ++i) {
        const size_t bar = text.find('|', pos);
        out.field[i] =
            text.substr(pos, bar == std::string_view::npos ? text.size() - pos : bar - pos);
        if (i == 6) {
            out.complete = true;
            break;
        }
        if (bar == std::string_view::npos) break;
        pos = bar + 1;
    }
    return out;
}

int64_t ReportHour(int32_t seconds, int32_t timeDiff) {
    // Example: 3000 seconds with timeDiff 8 gives 0 - 8 = -8, shown as hour 16.
    int64_t hours = int64_t{seconds} / 3600 - timeDiff;
    if (hours < 0) hours += 24;
    return hours;
}

int32_t ReportMinutes(int32_t seconds) {
    return (seconds % 3600) / 60;
}

std::optional<DatagramValues> ReadDatagramValues(std::string_view text,
                                                 const ParseSettings& settings,
                                                 const std::tm& now) {
    const double longCorrection = settings.longCorr * 0.0001;
    const double latCorrection = settings.latCorr * 0.0001;
    const DatagramFields fields = SplitDatagram(text);
    for (std::string_view field : fields.field) {
        // All seven slots are checked before completeness; slots never filled are empty and pass.
        if (field.size() > kMaxField) return std::nullopt;
    }
    if (!fields.complete) return std::nullopt;

    DatagramValues v;
    const std::string_view id = fields.field[0];
    if (id.size() > 4 || HasControlCharacter(id)) return std::nullopt;
    v.vehicleId = id;

    const auto speedField = ReadInteger(fields.field[1]);
    if (!speedField) return std::nullopt;
    // Example: 100 gives 160; 124 gives 198; 125 gives 200 and -1 gives -1, both refused.
    const double speed = std::trunc(*speedField * 1.6);
    if (speed < 0 || speed > 199) return std::nullopt;
    v.speed = static_cast<int32_t>(speed);
    v.speedText = std::to_string(v.speed);

    const auto longField = ReadNumber(fields.field[2]);
    if (!longField) return std::nullopt;
    v.longitude = *longField * 0.00001 + longCorrection;
    // The bounds are widened to int64_t so mean plus or minus deviation cannot overflow; with the
    // defaults a longitude must lie from -125 to -121 degrees. The negated test also refuses a NaN
    // value.
    if (!(v.longitude >= int64_t{settings.longMean} - settings.latLongDev &&
          v.longitude <= int64_t{settings.longMean} + settings.latLongDev))
        return std::nullopt;
    v.longitudeText = FormatSignificant(v.longitude, 9);

    const auto latField = ReadNumber(fields.field[3]);
    if (!latField) return std::nullopt;
    v.latitude = *latField * 0.00001 + latCorrection;
    if (!(v.latitude >= int64_t{settings.latMean} - settings.latLongDev &&
          v.latitude <= int64_t{settings.latMean} + settings.latLongDev))
        return std::nullopt;
    v.latitudeText = FormatSignificant(v.latitude, 9);

    const auto seconds = ReadInteger(fields.field[4]);
    // At most 99998 seconds, the report hour before the GMT difference is at most 27.
    if (!seconds || *seconds < 0 || *seconds > 99998) return std::nullopt;
    const int64_t hours = ReportHour(*seconds, settings.timeDiff);
    const int32_t minutes = ReportMinutes(*seconds);
    v.timeText = std::to_string(hours) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);

    const auto state = ReadInteger(fields.field[5]);
    if (!state) return std::nullopt;
    v.state = *state;
    v.stateText = *state != 0 ? "1" : "0";

    v.data = fields.field[6];

    char date[32];
    // The date is the server's `now`, not a value from the datagram.
    std::strftime(date, sizeof date, "%m/%d/%Y", &now);
    v.dateText = date;
    return v;
}
