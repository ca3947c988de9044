// The cross street search: every other named line of the open maps that starts or ends at an
// end point of a chosen street's lines, one entry per cross street name and meeting point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapdata/map_geometry.h"
#include "picklist/pick_list_dlg.h"
#include "search/name_search.h"

class CrossStreetSearch : public NameSearch {
  public:
    static constexpr int32_t kMaxEndPoints = 1500;

    explicit CrossStreetSearch(MapSet& set);

    // Empties the cross streets and the end points.
    void ResetCrossStreets();
    // Fills `crossResults` for the name `streetSearch` has chosen (its user choice made):
    // the distinct end points of its qualifying lines (at most 1500; more are not searched)
    // are compared with the stored end points of every live line of the open maps whose box
    // meets the street's. The street's own lines (its name record in its own map) are left out.
    // Items: text = the line's first name (empty when none), x and y = the point, the tail
    // record -1 and slot = the line's map.
    void FindCrossStreets(NameSearch& streetSearch, int32_t nameRecord);
    // The pick among the cross streets ("--- Cross Streets ---"; none gives 0, one is taken
    // without asking): 1 with its text and point.
    int16_t ChooseCrossStreet(std::string& text, int32_t& x, int32_t& y);

    CPickListDlg crossResults{sizeof(PickListItem)};
    int32_t EndPointCount() const { return static_cast<int32_t>(endPoints_.size()); }

  private:
    std::vector<MapPoint> endPoints_;
};
