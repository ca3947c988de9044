/*
 * Implements both point searches over the points of every open map, walked by a PointRectIterator
 * across the whole map rectangle. PointSearch matches the name, an optional type and the lost-only
 * flag, and records each hit's record and current slot in the item. PointGroupSearch applies the
 * criteria held in the g_Group* globals in the order map, name, position, circle, boundary, type,
 * and writes each hit into both the report and results. The later PointGroupSearch calls only
 * reread results, to highlight them, list them sorted in a report or add them as travel route
 * stops.
 */
#include "search/point_search.h"

#include <cstring>
#include <string>

#include "draw/area_filler.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "route/travel_route.h"
#include "search/highlight_list.h"
#include "search/travel_route_refresh.h"
#include "texts/user_texts.h"

char g_GroupPointName[50] = {};
char g_GroupPointType[50] = {};
char g_GroupBoundaryName[50] = {};
int32_t g_GroupBoundaryRecord = 0;
int16_t g_GroupBoundarySlot = 0;
int32_t g_GroupCircleX = 0;
int32_t g_GroupCircleY = 0;
int32_t g_GroupCircleRadius = 0;
int16_t g_GroupMapSlot = -1;
uint8_t g_GroupWindowFlag = 0;

namespace {

// The whole map: every point with a position, and lost points (x or y 0) on its edges.
constexpr int32_t kWholeMapEdge = 2147483600;
constexpr int kItemTextLimit = 50;  // 49 characters and the NUL

std::string PointName(MapSet& set, const PointRecord& point) {
    NameRecord name;
    // A name link outside the .MP3 file or a failed read gives an empty name, which is still
    // tested against the pattern.
    if (point.name < 0 || point.name >= set.Mp3().Count() || !set.Mp3().Read(point.name, name)) {
        return {};
    }
    return std::string(name.Text());
}

// A fresh pattern that matches the whole display type code only (or, with a star, its
// beginning).
bool TypeMatches(const char* typeText, const PointRecord& point) {
    SearchPattern type;
    type.Init();
    type.SetPartial(0);
    type.Set(typeText);
    // The type code may fill its field without a NUL, so its length is bounded by the field size.
    const std::string code(point.typeCode, strnlen(point.typeCode, sizeof point.typeCode));
    return type.Matches(code.c_str()) != 0;
}

std::string ItemText(const PickListItem& item) {
    // Only the bytes before kRecordOffset are text; the record and slot live in the tail behind
    // them.
    return std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset));
}

PickListItem PointItem(const std::string& name, int32_t record, int16_t slot,
                       const PointRecord& point) {
    PickListItem item{};
    Tools::CopyN(item.text, name.c_str(), kItemTextLimit);
    item.SetTailRecord(record);
    item.SetTailSlot(static_cast<uint16_t>(slot));
    item.x = point.x;
    item.y = point.y;
    return item;
}

}  // namespace

// ---- PointSearch ----

PointSearch::PointSearch(MapSet& set) : set_(set) {
    Init();
}

void PointSearch::Init() {
    // Init clears lostOnly; Reset alone leaves it as it was set.
    lostOnly = 0;
    Reset();
}

void PointSearch::Reset() {
    namePattern.Init();
    namePattern.SetPartial(1);
    title = texts::kPointSearchTitle;
    nameText[0] = '\0';
    typeText[0] = '\0';
}

int16_t PointSearch::Find(const char* name, const char* type) {
    Tools::CopyN(nameText, name, sizeof nameText);
    Tools::CopyN(typeText, type, sizeof typeText);
    return Search();
}

int16_t PointSearch::Search() {
    namePattern.Set(nameText);
    results.RemoveAll();
    title =
        typeText[0] != '\0' ? texts::SearchTitle(nameText, typeText) : texts::SearchTitle(nameText);
    results.SetTitle(title);

    int32_t index = -1;
    PointRecord point;
    // index and point are filled by each Next; CurrentSlot then tells which map the point came
    // from.
    PointRectIterator points(index, point, 0, 0, kWholeMapEdge, kWholeMapEdge, set_);
    while (points.Next()) {
        // With lostOnly, points whose x and y are both non-zero are skipped, so only lost points
        // remain.
        if (lostOnly == 1 && point.x != 0 && point.y != 0) continue;
        const std::string name = PointName(set_, point);
        if (!namePattern.Matches(name.c_str())) continue;
        if (typeText[0] != '\0' && !TypeMatches(typeText, point)) continue;
        // found is reused for every hit and afterwards holds the last one added.
        found = PointItem(name, index, set_.CurrentSlot(), point);
        results.Add(&found);
    }
    return results.Count() > 0 ? 1 : 0;
}

// ---- PointGroupSearch ----

PointGroupSearch::PointGroupSearch(MapSet& set) : set_(set) {
    Init();
}

void PointGroupSearch::Init() {
    namePattern.Init();
    namePattern.SetPartial(1);
    title = texts::kPointGroupSearchTitle;
    partial = 1;
}

void PointGroupSearch::ClearCriteria() {
    g_GroupPointName[0] = '\0';
    g_GroupPointType[0] = '\0';
    g_GroupBoundaryName[0] = '\0';
    g_GroupBoundaryRecord = 0;
    g_GroupBoundarySlot = 0;
    g_GroupCircleX = 0;
    g_GroupCircleY = 0;
    g_GroupCircleRadius = 0;
    g_GroupMapSlot = -1;
    g_GroupWindowFlag = 0;
}

int16_t PointGroupSearch::Search(ReportFile& report) {
    AreaFiller boundary(kBoundaryEdges);
    // boundaryLoaded starts at 0 and is passed, with the same filler, to every boundary test of
    // this walk.
    int16_t boundaryLoaded = 0;
    namePattern.Set(g_GroupPointName);
    report.Reset();
    results.RemoveAll();
    title = g_GroupPointType[0] != '\0' ? texts::SearchTitle(g_GroupPointName, g_GroupPointType)
                                        : texts::SearchTitle(g_GroupPointName);
    results.SetTitle(title);
    report.AddTitle(title);

    int32_t index = -1;
    PointRecord point;
    PointRectIterator points(index, point, 0, 0, kWholeMapEdge, kWholeMapEdge, set_);
    while (points.Next()) {
        const int16_t slot = set_.CurrentSlot();
        if (g_GroupMapSlot >= 0 && slot != g_GroupMapSlot) continue;
        const std::string name = PointName(set_, point);
        if (!namePattern.Matches(name.c_str())) continue;
        // Unlike PointSearch, lost points are never part of a group.
        if (point.x == 0 || point.y == 0) continue;
        // A point exactly at the radius stays; only a greater distance excludes it.
        if (g_GroupCircleRadius > 0 && Tools::Distance(point.x, point.y, g_GroupCircleX,
                                                       g_GroupCircleY) > g_GroupCircleRadius) {
            continue;
        }
        if (g_GroupBoundaryName[0] != '\0') {
            const bool inside = boundary.IsPointInLoadedArea(
                set_, point.x, point.y, g_GroupBoundaryRecord, g_GroupBoundarySlot, boundaryLoaded);
            // The boundary's map was selected to load it; the walk goes on in the point's.
            set_.SelectMap(slot);
            if (!inside) continue;
        }
        if (g_GroupPointType[0] != '\0' && !TypeMatches(g_GroupPointType, point)) continue;
        // Slot 0 goes into the item's tail here, not the point's own map slot.
        PickListItem item = PointItem(name, index, 0, point);
        report.AddLine(ItemText(item));
        results.Add(&item);
    }
    if (results.Count() > 0) return 1;
    ErrorBox(texts::kPointsNotFound);
    return 0;
}

void PointGroupSearch::HighlightResults(HighlightList& list) {
    list.Clear();
    PickListItem item{};
    const int32_t count = results.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!results.ReadItem(i, &item)) break;
        list.AddPoint(item.x, item.y, ItemText(item), -1, 0);
    }
    // The status shows results.Count() even when a failed read stopped the loop early.
    SetStatusText(texts::FoundMatches(count), 1);
}

void PointGroupSearch::ListResults(ReportFile& report) {
    const int32_t count = results.Count();
    const std::string listTitle = texts::FoundMatchesTitle(count);
    // Without results nothing is sorted or shown; only the error box appears.
    if (count == 0) {
        ErrorBox(texts::kPointsNotFound);
        return;
    }
    // The sort is done on results itself, so the following reads come in name order.
    results.SortByText();
    report.Reset();
    report.AddTitle(listTitle);
    PickListItem item{};
    for (int32_t i = 0; i < count; ++i) {
        if (!results.ReadItem(i, &item)) break;
        report.AddLine(ItemText(item));
    }
    report.Show();
}

int32_t PointGroupSearch::AddResultsAsStops() {
    TravelRoute route;
    const std::string project =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    // The route belongs to the project whose path is in g_Settings; when it cannot be opened
    // nothing is added and 0 is returned.
    if (!route.OpenProjectRoute(project, g_Project)) return 0;
    int32_t added = 0;
    PickListItem item{};
    for (int32_t i = 0; i < results.Count(); ++i) {
        if (!results.ReadItem(i, &item)) break;
        // AddStop refuses a point without a position (x or y 0).
        if (route.AddStop(ItemText(item), MapPoint{item.x, item.y}) == 1) ++added;
    }
    route.Close();
    // The refresh runs even when no stop was added.
    RefreshTravelRouteStops();
    return added;
}
