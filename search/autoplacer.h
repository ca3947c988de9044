// Autoplace: gives positions to the lost points of a point map (x or y 0, as a point import
// without coordinates leaves them). For each point it reads lines 1 to 4 of the point's
// information entry (address, city, state, zip), runs the address search over every open map
// and, when exactly one address is found, moves the point there. What it does is logged to the
// report file ("--- Autoplace Status ---" and a summary of the misses).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class AddressSearch;
class InfoReader;
class MapSet;
class ReportFile;
struct PointRecord;

class Autoplacer {
  public:
    // `autoSearch`: the project's AutoSearch byte for Autoplace, given to g_AutoSearch before
    // every address search; `addressOffset`: how far address points stand beside their street,
    // in map units (AddressSearch::AddressOffset); `report`: where the pass is logged (the
    // program's g_ReportFile).
    Autoplacer(uint8_t autoSearch, int32_t addressOffset, ReportFile& report);

    // Prepares the object for a run; Run sets both counters to 0 at its start too.
    void Init();
    // The pass over the current map of `mapSet`. Stops between points when `*cancel` is 1 or
    // `userAbort` (when given) reports the Esc key. Points placed before a stop or a failed read
    // or write keep their new positions. 1 when the pass ran; 0 when the map's information text
    // cannot be opened ("Can't open file \"%s\"" with the .MP1 path, through ErrorBox).
    int16_t Run(MapSet& mapSet, const uint8_t* cancel, uint8_t retestAll,
                const std::function<bool()>& userAbort);
    void GetCounts(int32_t& searched, int32_t& found) const;
    // Places point `record` of map `slot`, with boxes for what Run logs: 1 when the point was
    // placed and also after the box saying that the address was not found; 0 otherwise.
    int16_t PlaceOne(MapSet& mapSet, int32_t record, int16_t slot);

    int32_t searched = 0;  // points taken up in this run
    int32_t found = 0;     // points given a position in this run

  private:
    enum class Outcome { Placed, NoEntry, NoAddressLine, NotFound, Multiple, WriteFailed };
    struct Misses;
    // Reads the address lines of the point, searches and, on one result, places it. Messages
    // go to the report (Run) or to boxes (PlaceOne).
    Outcome Place(MapSet& mapSet, AddressSearch& search, InfoReader& info, int16_t slot,
                  int32_t record, PointRecord& point, bool boxes, Misses* misses);

    ReportFile& report_;
    uint8_t autoSearch_;
    int32_t addressOffset_;
};
