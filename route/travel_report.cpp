/*
 * Turns a travel route's path into report text and sends every line through WriteLine. Build makes
 * two passes over the path steps that GetPathStep gives. The first measures the street and stop
 * column widths. The second writes one line per step, or per run of steps on one street, while
 * adding up miles and hours for the subtotal and total blocks. FormatLine takes the item switches
 * and the column formats Build made, and lays out the fields as tab columns or as a sentence.
 * Direction and Turn supply its compass and turn words.
 */
#include "route/travel_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "mapdata/tools.h"
#include "route/travel_route.h"
#include "texts/user_texts.h"

namespace {

// Report lines are at most a few fields of bounded width; this holds any of them.
constexpr size_t kLineSize = 256;

// Removes the trailing blanks (' ' only: the tabs of the columns layout stay where they are).
std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// An empty or all-blank field gives an empty string, so a field that is switched off stays empty
// in the columns layout.
std::string TrimLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

template <class... Args>
std::string Format(const char* format, Args... args) {
    // snprintf cuts any longer output to kLineSize - 1 characters and always ends it with a NUL.
    char line[kLineSize];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

// "%<w>.<w>s" into a 10-character field (widths up to 29, the name fields' limit).
void MakeColumnFormat(char (&format)[10], size_t width) {
    // For example, width 12 gives "%12.12s", which pads a shorter name to 12 characters and cuts a
    // longer one to 12.
    std::snprintf(format, sizeof format, "%%%d.%ds", static_cast<int>(width),
                  static_cast<int>(width));
}

// The route speed (mph) of a path step's street type: the type byte is signed, 255 being the
// off-street connection between a stop and its street.
uint16_t StepSpeed(TravelRoute& route, uint8_t type) {
    // The cast makes the byte 255 reach GetSpeed as -1.
    return route.Settings().GetSpeed(static_cast<int8_t>(type));
}

}  // namespace

int16_t TravelReport::WriteLine(std::string_view text) {
    std::cout << '\n' << text;
    return 1;
}

TravelReport::DirectionWord TravelReport::Direction(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                    bool shortWord) {
    double dx = static_cast<double>(x2) - x1;
    // A vertical step gets a tiny dx, so the ratio is huge instead of a division by zero, and s
    // comes out near -4 or +4.
    if (dx == 0.0) dx = 1e-9;
    const double dy = static_cast<double>(y2) - y1;
    // s is the angle in sixteenths of a turn, from -4 to 4, and each compass sector spans 2.
    // Because dy is negated, a northward step gives a negative s. Example: dx 10, dy 10 gives
    // atan(-1), so s = -2, which is index 1 (NE).
    const double s = 16.0 * std::atan(-dy / dx) / 6.2831852;
    // A vertical step counts as east. Straight north gives s near -4 (index 0), and straight south
    // gives s near +4 (index 4).
    const bool east = x2 >= x1;
    int16_t index;
    if (s < -3.0) {
        index = east ? 0 : 4;
    } else if (s < -1.0) {
        index = east ? 1 : 5;
    } else if (s < 1.0) {
        index = east ? 2 : 6;
    } else if (s <= 3.0) {
        index = east ? 3 : 7;
    } else {
        index = east ? 4 : 0;
    }
    return {index, shortWord ? texts::kDirectionShort[index] : texts::kDirectionLong[index]};
}

const char* TravelReport::Turn(int16_t next, int16_t previous, bool shortWord) {
    if (previous < 0) return "";
    // next + 4 - previous lies in -3 .. 11 for indexes 0 .. 7, so one correction brings it into 0
    // .. 7. Example: previous 0 (N) and next 2 (E) give d 6, so k is 2.
    int d = next + 4 - previous;
    if (d > 7) d -= 8;
    if (d < 0) d += 8;
    const int k = 8 - d;  // 1 .. 8
    return shortWord ? texts::kTurnShort[k - 1] : texts::kTurnLong[k - 1];
}

std::string TravelReport::FormatLine(std::string_view turnWord, std::string_view directionWord,
                                     double lineDistance, int32_t lineSpeed,
                                     std::string_view streetText, std::string_view stopText) const {
    const std::string turnIn(turnWord);
    const std::string directionIn(directionWord);
    const std::string streetIn = TrimTrailingBlanks(std::string(streetText));
    const std::string stopIn = TrimTrailingBlanks(std::string(stopText));
    std::string fields[6];
    if (turn) fields[0] = Format("%18.18s", turnIn.c_str());
    if (direction) fields[1] = Format("%9.9s", directionIn.c_str());
    if (distance) fields[2] = Format("%7.3lf", lineDistance);
    if (speed) fields[3] = Format("%3d", lineSpeed);
    if (street) fields[4] = Format(streetFormat, streetIn.c_str());
    if (stopName) fields[5] = Format(stopFormat, stopIn.c_str());

    // Leading pads are dropped so the tabs align the columns. The turn field always gets its tab,
    // so the first column stays in place even when the turn is off.
    if (columns) {
        for (std::string& field : fields) field = TrimLeadingBlanks(field);
        fields[0] += '\t';
        for (int i = 1; i <= 4; ++i) {
            if (!fields[i].empty()) fields[i] += '\t';
        }
        return TrimTrailingBlanks(fields[0] + ' ' + fields[1] + ' ' + fields[2] + ' ' + fields[3] +
                                  ' ' + fields[4] + ' ' + fields[5]);
    }

    // The sentence layout trims only the trailing pads; the text formats then place each field
    // that is on.
    for (std::string& field : fields) field = TrimTrailingBlanks(field);
    std::string line = fields[0];
    if (!line.empty()) line += ", ";
    if (!fields[1].empty()) line += Format(texts::kReportGoFormat, fields[1].c_str());
    if (!fields[2].empty()) {
        line += Format(texts::kReportDistanceFormat, fields[2].c_str(), texts::kReportDistanceName);
    }
    if (!fields[3].empty()) {
        line += Format(texts::kReportSpeedFormat, fields[3].c_str(), texts::kReportSpeedName);
    }
    if (!fields[4].empty()) line += Format(texts::kReportStreetFormat, fields[4].c_str());
    if (!fields[5].empty()) line += Format(texts::kReportStopNameFormat, fields[5].c_str());
    // CollapseBlanks needs a writable NUL-terminated string. The result is read back up to its
    // first NUL.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    Tools::CollapseBlanks(buffer.data());
    return buffer.data();
}

void TravelReport::WriteTotals(std::string_view name, double miles, double hours) {
    const RoutePathHeader& header = route->Settings();
    const std::string nameText(name);
    WriteLine(Format(texts::kReportTotalTitleFormat, nameText.c_str()));
    WriteLine(Format(texts::kReportTotalDistanceFormat, miles, texts::kReportDistanceName));
    // Example: 2.75 hours gives 2 whole hours and 45.0 minutes.
    const int wholeHours = static_cast<int>(std::floor(hours));
    WriteLine(
        Format(texts::kReportTotalTimeFormat, wholeHours, (hours - wholeHours) * 60.0, hours));
    // A miles-per-gallon value of zero or below gives 0 gallons instead of a division by zero.
    const double gallons = header.milesPerGallon > 0.0 ? miles / header.milesPerGallon : 0.0;
    WriteLine(Format(texts::kReportTotalFuelFormat, gallons, gallons * kLitersPerGallon));
    WriteLine(Format(texts::kReportTotalCostFormat, texts::kReportCurrencyName,
                     miles * header.costPerMile));
    WriteLine(texts::kReportTotalEnd);
}

void TravelReport::Build() {
    if (route == nullptr) return;
    const int32_t count = route->Path().Count();
    // The columns layout uses the short direction and turn words.
    const bool shortWords = columns != 0;

    size_t streetWidth = kMinStreetWidth;
    size_t stopWidth = kMinStopWidth;
    PathStep step;
    // A path of count records has count - 1 steps, so a count below 2 gives no steps. Steps that
    // cannot be read are skipped here, but they end the writing loop below.
    for (int32_t i = 0; i <= count - 2; ++i) {
        if (!route->GetPathStep(i, step)) continue;
        streetWidth = std::max(streetWidth, std::strlen(step.streetName));
        stopWidth = std::max(stopWidth, std::strlen(step.stopName));
    }
    MakeColumnFormat(streetFormat, streetWidth);
    MakeColumnFormat(stopFormat, stopWidth);

    RouteStopRecord start;
    route->Stops().GetRecord(0, start);
    // A damaged stop file may fill the name field without its NUL.
    const std::string startName(start.name, strnlen(start.name, sizeof start.name));
    WriteLine(Format(texts::kReportStartFormat, startName.c_str()));

    if (columns) {
        // Each heading that is on ends in a tab, like its field. With the turn off, a lone tab
        // still matches the turn field's tab. The stop column has no heading.
        const std::string header =
            (turn ? std::string(texts::kReportTurnHeader) + '\t' : std::string("\t")) + ' ' +
            (direction ? std::string(texts::kReportDirHeader) + '\t' : std::string()) + ' ' +
            (distance ? std::string(texts::kReportDistHeader) + '\t' : std::string()) + ' ' +
            (speed ? std::string(texts::kReportSpeedHeader) + '\t' : std::string()) + ' ' +
            (street ? std::string(texts::kReportStreetHeader) + '\t' : std::string());
        WriteLine(header);
    }

    double totalMiles = 0.0, totalHours = 0.0;
    double subtotalMiles = 0.0, subtotalHours = 0.0;
    double lineMiles = 0.0;
    int16_t previousDirection = -1;
    bool newLine = true;
    std::string turnWord;
    std::string directionWord;
    PathStep next;
    for (int32_t i = 0; i <= count - 2; ++i) {
        if (!route->GetPathStep(i, step)) break;
        // Without offRoad, an unnamed step adds no miles or hours. A stop at its end still gets a
        // stop line and closes the subtotal.
        if (!offRoad && step.streetName[0] == '\0') {
            if (step.stopName[0] != '\0') {
                WriteLine(Format(texts::kReportStopFormat, step.stopName));
                if (subtotals) {
                    WriteTotals(step.stopName, subtotalMiles, subtotalHours);
                    subtotalMiles = subtotalHours = 0.0;
                }
            }
            continue;
        }

        // Each grade unit adds 5%: grade 2 multiplies the distance by 1.10.
        const double miles =
            units.MapToDistance(Tools::Distance(step.x1, step.y1, step.x2, step.y2)) *
            (1.0 + 0.05 * step.grade);
        lineMiles += miles;
        totalMiles += miles;
        subtotalMiles += miles;
        const uint16_t stepSpeed = StepSpeed(*route, step.type);
        // A street type with speed 0 adds distance but no time.
        if (stepSpeed > 0) {
            totalHours += miles / stepSpeed;
            subtotalHours += miles / stepSpeed;
        }

        const DirectionWord heading = Direction(step.x1, step.y1, step.x2, step.y2, shortWords);
        // A joined line takes its turn and direction from its first step. previousDirection
        // follows every step, so the next line's turn is measured from the last step of this one.
        if (newLine) {
            directionWord = heading.word;
            turnWord = Turn(heading.index, previousDirection, shortWords);
            newLine = false;
        }
        previousDirection = heading.index;

        // When not detailed, a step that reaches no stop and is followed by a step with the same
        // street name adds to lineMiles and writes nothing. The index test keeps the read of step
        // i + 1 within the steps.
        if (!detailed && i < count - 2 && step.stopName[0] == '\0' &&
            route->GetPathStep(i + 1, next) && std::strcmp(step.streetName, next.streetName) == 0) {
            continue;
        }

        // The line shows the speed of its last step.
        if (WriteLine(FormatLine(turnWord, directionWord, lineMiles, stepSpeed, step.streetName,
                                 step.stopName)) != 1) {
            return;
        }
        if (subtotals && step.stopName[0] != '\0') {
            WriteTotals(step.stopName, subtotalMiles, subtotalHours);
            subtotalMiles = subtotalHours = 0.0;
        }
        lineMiles = 0.0;
        newLine = true;
    }

    // The total block has an empty name.
    WriteTotals("", totalMiles, totalHours);
    WriteLine(" ");
}
