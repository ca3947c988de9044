// The travel report: the calculated path of a travel route as turn-by-turn text (where to
// start, which way to go, how far on which street, where each stop is reached) with distance,
// time, fuel and cost totals. Two layouts: sentences, and tab-separated columns under a header
// line. Every line goes through the one virtual WriteLine, so the same Build serves the report
// file of the map program and the remote commands. No widgets.
//
// Distances are converted by the report's own units, which stay miles at 5.0 miles per
// 1,000,000 map units whatever the program's unit settings; speeds (mph), the miles per gallon
// and the cost per mile come from the route's path header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "project/units.h"

class TravelRoute;

class TravelReport {
  public:
    // The street and stop columns are at least this wide.
    static constexpr int kMinStreetWidth = 8;
    static constexpr int kMinStopWidth = 5;
    static constexpr double kLitersPerGallon = 3.7853;

    TravelReport() = default;
    virtual ~TravelReport() = default;
    TravelReport(const TravelReport&) = delete;
    TravelReport& operator=(const TravelReport&) = delete;

    // Writes the report of `route` (its files opened by the caller). A line that WriteLine
    // refuses ends the report at the step line that met it.
    void Build();
    // Prints a line break and the text on standard output; 1.
    virtual int16_t WriteLine(std::string_view text);

    // The compass direction of a step, clockwise from north (0 N .. 7 NW), with its word:
    // the short form ("NE") or the long one ("northeast"). Map y grows to the north.
    struct DirectionWord {
        int16_t index;
        const char* word;
    };
    static DirectionWord Direction(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool shortWord);
    // The turn from direction `previous` to `next`; empty when previous < 0.
    static const char* Turn(int16_t next, int16_t previous, bool shortWord);

    // The six fields of a step line joined in the chosen layout (items that are off are empty).
    std::string FormatLine(std::string_view turnWord, std::string_view directionWord,
                           double distance, int32_t speed, std::string_view street,
                           std::string_view stop) const;

    // The options; they last for the program's run and are never saved.
    Units units{};          // miles, no small units, 5.0; never changed
    uint8_t detailed = 0;   // 1: one line per path step; 0: steps on one street joined
    uint8_t subtotals = 0;  // 1: a subtotal block after every line that reaches a stop
    uint8_t columns = 1;    // 1: columns layout, 0: sentences
    uint8_t turn = 1;       // item switches: turn word,
    uint8_t street = 1;     //   street name,
    uint8_t direction = 1;  //   compass direction,
    uint8_t distance = 1;   //   distance,
    uint8_t speed = 1;      //   speed,
    uint8_t stopName = 1;   //   stop name
    uint8_t offRoad = 0;    // 1: steps without a street name are reported like streets
    TravelRoute* route = nullptr;
    char streetFormat[10] = {};  // "%<w>.<w>s" for the street column, made by Build
    char stopFormat[10] = {};    // the same for the stop column

  private:
    // The seven-line block of a subtotal (`name` the stop) or of the total (empty name).
    void WriteTotals(std::string_view name, double miles, double hours);
};
