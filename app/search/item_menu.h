// The map item menu: what the identify tool found last (a street line, a point, an address, an
// address range, a coordinate) and the popup of what can be done with it: the point's user
// information and its links, technical data of a line or point, a route stop or a label at
// it, the Edit Point dialog, and moving a marked point to another place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVexmoorView;
class InfoReader;
class MapSet;
struct PointRecord;

// One link of a point's information text: "@FILE(label) target" opens a document,
// "@RUN(label) program parameter" runs a program with one argument.
struct ItemLink {
    static constexpr size_t kLabelLimit = 49;
    static constexpr size_t kTargetLimit = 49;
    static constexpr size_t kParametersLimit = 79;

    std::string label;
    std::string target;
    std::string parameters;
    uint8_t isRun = 0;

    // Turns an information line into a link: 1 when the line is one, else 0 (the link then
    // cleared).
    int16_t Parse(const std::string& line);
};

// The kinds of item.
inline constexpr uint16_t kItemStreet = 0;
inline constexpr uint16_t kItemPoint = 1;
inline constexpr uint16_t kItemBoundary = 2;
inline constexpr uint16_t kItemAddress = 3;
inline constexpr uint16_t kItemRange = 4;
inline constexpr uint16_t kItemXY = 5;
inline constexpr uint16_t kItemLatLong = 6;

// The menu's command ids: the entry of id n is entry n - 104 of the popup.
inline constexpr int kItemUserInformation = 104;
inline constexpr int kItemUserData = 105;
inline constexpr int kItemTechnical = 106;
inline constexpr int kItemAddToRoute = 107;
inline constexpr int kItemAddLabel = 108;
inline constexpr int kItemEditPoint = 109;
inline constexpr int kItemCreatePoint = 110;
inline constexpr int kItemMarkToMove = 111;
inline constexpr int kItemMovePointHere = 112;

// The text of name record `record` of the current map of `set`; empty when there is none.
std::string MapNameText(MapSet& set, int32_t record);
// The street type's name in the project's label table; empty outside it.
std::string StreetTypeName(int type);

// The point marked for moving: a mark exists while both numbers are 0 or more.
extern int32_t g_MoveRecord;
extern int16_t g_MoveSlot;
extern std::string g_MoveName;

class ItemMenu {
  public:
    static constexpr size_t kNameLimit = 79;
    static constexpr size_t kMaxLinks = 20;

    ItemMenu() { Reset(); }

    void Reset();
    // Takes the item (name cut to 79 characters) and shows the name in status pane 0.
    void Set(const std::string& itemName, uint16_t itemKind, int32_t itemRecord, int16_t itemSlot,
             int32_t itemX, int32_t itemY);
    // The popup at the cursor, its entries greyed by the item's kind, and the chosen action.
    void Popup(CVexmoorView& view);
    // Runs the action of command id 104..112 as the popup does (also for greyed entries: the
    // popup never passes those on).
    void RunCommand(CVexmoorView& view, int id);
    // The entries of the popup for this item: their texts and which are greyed. False when the
    // item gets no menu (a point that cannot be read).
    bool BuildEntries(std::vector<std::string>& items, std::vector<uint8_t>& greyed);

    void ShowUserInformation();
    void OpenUserData(CVexmoorView& view);
    void ShowTechnical();
    void AddToRoute() { AddToRouteOrLabelAt(1); }
    void AddLabel() { AddToRouteOrLabelAt(2); }
    void EditPoint();
    void CreatePoint();
    void MarkToMove();
    void MovePointHere();

    // Reads the point's information entry `infoIndex` of the current map: its links into
    // `links` and its lines into the report file, each after the title line of the same number.
    void ReadInformation(int32_t infoIndex);
    // The reports (shown): a line's data, a point's data (technical: coordinates and latitude
    // and longitude instead of its information).
    void ShowLineData(int32_t lineRecord, int16_t lineSlot);
    void ShowPointData(int32_t pointRecord, int16_t pointSlot, int16_t technical);

    std::string name;
    uint16_t kind = 0;
    int32_t record = -1;
    int16_t slot = -1;
    std::vector<ItemLink> links;
    int32_t x = 0;
    int32_t y = 0;

  private:
    void AddToRouteOrLabelAt(int16_t mode);
    // Selects the item's map and reads its point; false when either fails.
    bool ReadItemPoint(PointRecord& point);
};

extern ItemMenu g_ItemMenu;

// "%.0lf:%.0lf:%lf, %.0lf:%.0lf:%lf": latitude, then longitude, in degrees, minutes, seconds.
std::string FormatLatLongDms(double latitude, double longitude);

// Opens a link of a point's information text. No shell ever sees its text: "@RUN" starts the
// program with `parameters` as its one argument, "@FILE" opens the local file. An empty target
// does nothing; a relative one lies in the program folder. The shell-like code of the outcome:
// above 32 success, else 2 missing file, 3 missing folder, 5 no permission, 31 nothing to open
// it with, 0 anything else.
int OpenItemLink(const ItemLink& link);
