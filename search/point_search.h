// The point searches: PointSearch finds the points (named symbols of the .MP4 files) whose
// name matches a pattern, optionally of a display type and optionally only lost points (without
// a position), for a pick; PointGroupSearch finds a group of points by name, display type,
// map, circle and boundary, and highlights them, lists them in a report or appends them to the
// travel route as stops.
#pragma once

#include <cstdint>
#include <string>

#include "mapdata/point_record.h"
#include "mapdata/search_pattern.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"

class HighlightList;
class MapSet;
class ReportFile;

class PointSearch {
  public:
    explicit PointSearch(MapSet& set);

    // lostOnly 0, then Reset.
    void Init();
    // The name pattern cleared and partial, the title "--- Point Search ---", both texts empty.
    void Reset();
    // Keeps the texts (49 characters each) and searches: 1 when a point was found. The caller
    // then runs the pick on `results`.
    int16_t Find(const char* name, const char* type);
    // Fills `results` (text = the point's name, its .MP4 record and slot in the text's tail,
    // x and y its position). 1 when it holds an item.
    int16_t Search();

    PickListItem found{};
    CPickListDlg results{sizeof(PickListItem)};
    SearchPattern namePattern{};
    char nameText[50] = {};
    char typeText[50] = {};
    std::string title;
    uint8_t lostOnly = 0;  // 1: only points whose x or y is 0

  private:
    MapSet& set_;
};

// The criteria of the Point Group Search window.
extern char g_GroupPointName[50];
extern char g_GroupPointType[50];
extern char g_GroupBoundaryName[50];
extern int32_t g_GroupBoundaryRecord;
extern int16_t g_GroupBoundarySlot;
extern int32_t g_GroupCircleX;
extern int32_t g_GroupCircleY;
extern int32_t g_GroupCircleRadius;  // map units; 0 or less: no circle test
extern int16_t g_GroupMapSlot;       // -1: every map
extern uint8_t g_GroupWindowFlag;    // the window's own one-byte value

class PointGroupSearch {
  public:
    static constexpr int16_t kBoundaryEdges = 5000;

    explicit PointGroupSearch(MapSet& set);

    // The name pattern cleared and partial, the title "--- Point Group Search ---", partial 1.
    void Init();
    // Resets the criteria: texts empty, boundary 0 in slot 0, circle 0, every map.
    static void ClearCriteria();
    // Fills `results` and the report (its title and one line per point): 1 when a point was
    // found, else 0 after "* Point(s) not found.".
    int16_t Search(ReportFile& report);
    // Clears the list and adds every result as a named point (record -1, slot 0); shows
    // "Found n matche(s)." in status pane 1. The caller redraws the view.
    void HighlightResults(HighlightList& list);
    // The results sorted by name in the report, titled "--- Found n matche(s) ---", shown;
    // without results "* Point(s) not found.".
    void ListResults(ReportFile& report);
    // Appends every result to the project's route as a stop at its point, named by its text:
    // a stop added to an empty route is reached (its start), later ones are not. The number
    // of stops added; the caller posts the overlay redraw to the views.
    int32_t AddResultsAsStops();

    std::string title;
    uint8_t partial = 1;
    SearchPattern namePattern{};
    CPickListDlg results{sizeof(PickListItem)};

  private:
    MapSet& set_;
};
