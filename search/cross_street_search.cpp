#include "search/cross_street_search.h"

#include <algorithm>
#include <cstring>

#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "texts/user_texts.h"

CrossStreetSearch::CrossStreetSearch(MapSet& set) : NameSearch(set) {
    ResetCrossStreets();
}

void CrossStreetSearch::ResetCrossStreets() {
    crossResults.RemoveAll();
    endPoints_.clear();
}

void CrossStreetSearch::FindCrossStreets(NameSearch& streetSearch, int32_t nameRecord) {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    const int16_t streetSlot = static_cast<int16_t>(streetSearch.chosen.slot);
    LineRecord line;
    uint8_t started = 0;
    while (streetSearch.NextLine(line, started) >= 0) {
        for (const MapPoint end : {MapPoint{line.x1, line.y1}, MapPoint{line.x2, line.y2}}) {
            if (static_cast<int32_t>(endPoints_.size()) < kMaxEndPoints &&
                std::find(endPoints_.begin(), endPoints_.end(), end) == endPoints_.end()) {
                endPoints_.push_back(end);
            }
            Tools::ExtendBounds(end.x, end.y, minX, minY, maxX, maxY);
        }
    }
    if (endPoints_.empty()) return;

    int32_t index = -1;
    LineRectIterator lines(index, line, minX, minY, maxX, maxY, set_);
    while (lines.Next()) {
        // Only a line with an end in the box can end at one of the street's end points. The
        // ends are compared as stored: clipping them onto the box border would make a line that
        // crosses a straight street at one of its vertices seem to end there, and the clip test
        // drops some lines that only touch a corner of a box without height.
        if (!Tools::PointInRect(line.x1, line.y1, minX, minY, maxX, maxY) &&
            !Tools::PointInRect(line.x2, line.y2, minX, minY, maxX, maxY)) {
            continue;
        }
        // The street's own lines: its name record in its own map. A name of another map may
        // have the same record number.
        if (line.name1 == nameRecord && set_.CurrentSlot() == streetSlot) continue;
        for (const MapPoint& point : endPoints_) {
            if (!(point == MapPoint{line.x1, line.y1}) && !(point == MapPoint{line.x2, line.y2})) {
                continue;
            }
            PickListItem item{};
            NameRecord name;
            if (line.name1 >= 0 && line.name1 < set_.Mp3().Count() &&
                set_.Mp3().Read(line.name1, name)) {
                const std::string text(name.Text());
                Tools::CopyN(item.text, text.c_str(), PickListItem::kRecordOffset);
            }
            item.x = point.x;
            item.y = point.y;
            item.SetTailRecord(-1);
            item.SetTailSlot(static_cast<uint16_t>(set_.CurrentSlot()));
            crossResults.AddUnique(&item);
            break;
        }
    }
}

int16_t CrossStreetSearch::ChooseCrossStreet(std::string& text, int32_t& x, int32_t& y) {
    crossResults.SetTitle(texts::kCrossStreetsTitle);
    PickListItem item{};
    if (!crossResults.Choose(&item)) return 0;
    text = std::string(item.text, strnlen(item.text, PickListItem::kRecordOffset));
    x = item.x;
    y = item.y;
    return 1;
}
