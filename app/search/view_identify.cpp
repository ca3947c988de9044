// The identify tool of the map view: what lies under a click (a street or line, a point, a
// boundary area, the address or address range there, the coordinates), shown as the one
// highlight of the view and made the map item menu's item.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/search/item_menu.h"
#include "app/search/picked_lines.h"
#include "app/search/point_group_dlg.h"
#include "app/view/vexmoor_view.h"
#include "draw/area_filler.h"
#include "draw/street_drawing.h"
#include "mapdata/address_block_record.h"
#include "mapdata/address_record.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "picklist/pick_list_dlg.h"
#include "picklist/pick_list_item.h"
#include "platform/format_text.h"
#include "platform/gui/dialog.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "search/address_search.h"
#include "search/highlight_list.h"
#include "texts/user_texts.h"

namespace {

// The line pick square reaches this fraction of the window height to each side of the click. It is
// never less than kMinLineSquare map units.
constexpr double kLineSquareFraction = 0.02;
constexpr int32_t kMinLineSquare = 2;
// The point pick box reaches 2% of the window's width and height plus kPointSquareMargin units
// each way. With a window 10000 units wide that is 10000 × 0.02 + 10 = 210 units left and right of
// the click.
constexpr double kPointSquareFraction = 0.02;
constexpr int32_t kPointSquareMargin = 10;
// Pick list texts are cut to this many bytes, and ItemText reads back at most the same count, so
// the two must stay equal.
constexpr size_t kPickTextLimit = 49;
// The edge count handed to the AreaFiller that runs the point-in-area tests.
constexpr int16_t kBoundaryEdges = 5000;
// Only names of this kind are tested as boundaries.
constexpr uint8_t kBoundaryKind = 2;

std::string NameOf(int32_t n) {
    return MapNameText(g_MapSet, n);
}

// The item starts zeroed and the text is cut to kPickTextLimit bytes before the copy, so bytes
// past the copied text stay zero.
PickListItem MakeItem(std::string text, int32_t x, int32_t y) {
    PickListItem item{};
    if (text.size() > kPickTextLimit) text.resize(kPickTextLimit);
    std::memcpy(item.text, text.data(), text.size());
    item.x = x;
    item.y = y;
    return item;
}

std::string ItemText(const PickListItem& item) {
    return std::string(item.text, strnlen(item.text, kPickTextLimit));
}

// The address offset of the settings in map units.
int32_t AddressOffset() {
    return AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units);
}

// The entry's map is selected before the record is checked, because the count compared against
// belongs to the selected map's line file. Returns false on a failed selection, an out-of-range
// record or a failed read.
bool ReadLine(const PickedLine& entry, LineRecord& line) {
    if (g_MapSet.SelectMap(static_cast<int16_t>(entry.slot)) == 0) return false;
    if (entry.record < 0 || entry.record >= g_MapSet.Mp1().Count()) return false;
    return g_MapSet.Mp1().Read(entry.record, line) == 1;
}

// The block of the line and its ZIP+4 record; a line without one gets an empty block.
void ReadBlock(const LineRecord& line, AddressBlockRecord& block, Zip4Record& zip4) {
    if (line.addressBlock >= 0 && g_MapSet.ReadAddressBlock(line.addressBlock, block, zip4) == 1) {
        return;
    }
    // The zeroed block gets -1 for both zip links, so JoinedZip is later handed -1 as its name
    // link.
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    block.leftZip = -1;
    block.rightZip = -1;
    std::memset(static_cast<void*>(&zip4), 0, sizeof zip4);
}

// The 4-character add-on is copied into a zeroed 8-byte buffer, so it reaches Tools::JoinZip
// terminated. The zip name is cut to 32 bytes.
std::string JoinedZip(int32_t link, const char* addOn) {
    char zip[32] = {};
    char four[8] = {};
    char joined[64] = {};
    Tools::CopyN(zip, NameOf(link).c_str(), sizeof zip);
    std::memcpy(four, addOn, 4);
    Tools::JoinZip(joined, zip, four);
    return joined;
}

// The Travel Route tool dialog is shown: a left click then asks for the item menu too.
bool TravelRouteShown() {
    // Every top-level widget is scanned, so the check holds whichever window owns the Travel Route
    // dialog.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<platform::gui::CDialog*>(widget);
        if (dialog && dialog->DialogId() == IDD_TRAVEL_ROUTE && dialog->isVisible()) return true;
    }
    return false;
}

}  // namespace

// Refills the list with the shown lines that cross a square around (x, y) and returns their count.
// Returns 0 without searching when this view is neither the active map view nor visible. Example:
// a window 50000 units high gives a half side of 1000; one 60 units high gives 1.2, cut to 1 and
// raised to 2.
int32_t PickedLines::CollectAt(int32_t x, int32_t y) {
    lines_.clear();
    if (GetActiveMapView() != &view_ && !view_.isVisible()) return 0;
    const MapRect window = view_.Transform().GetWindow();
    const auto h = std::max(
        kMinLineSquare,
        static_cast<int32_t>((static_cast<double>(window.y2) - window.y1) * kLineSquareFraction));
    const int32_t x1 = x - h, y1 = y - h, x2 = x + h, y2 = y + h;
    int32_t index = 0;
    LineRecord line;
    LineRectIterator lines(index, line, x1, y1, x2, y2, g_MapSet);
    while (lines.Next()) {
        // Line types hidden at this zoom are skipped, so only lines the user can see are picked.
        if (!view_.IsLineTypeShown(line.type)) continue;
        // The iterator's rectangle only narrows the candidates; the segment itself must cross the
        // square.
        if (Tools::SegmentIntersectsRect(line.x1, line.y1, line.x2, line.y2, x1, y1, x2, y2) == 0) {
            continue;
        }
        // The slot is read after Next, while the map holding this line is selected. leftSide
        // starts at 0 and is set later by SetSides.
        lines_.push_back({index, static_cast<uint16_t>(g_MapSet.CurrentSlot()), 0});
        if (lines_.size() >= kMaxLines) break;
    }
    return static_cast<int32_t>(lines_.size());
}

void PickedLines::SortByDistance(int32_t x, int32_t y) {
    std::vector<std::pair<int64_t, PickedLine>> measured;
    for (const PickedLine& entry : lines_) {
        LineRecord line;
        if (!ReadLine(entry, line)) break;
        int32_t fx = 0, fy = 0;
        const double d = Tools::ProjectOnSegment(x, y, line.x1, line.y1, line.x2, line.y2, fx, fy);
        measured.emplace_back(static_cast<int64_t>(d), entry);
    }
    // stable_sort keeps the collection order among ties, and that order is what the pick list
    // shows.
    std::stable_sort(measured.begin(), measured.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    lines_.clear();
    for (const auto& [distance, entry] : measured) {
        if (distance > measured.front().first) break;
        lines_.push_back(entry);
    }
}

// Decides which side of each line the click lies on. The points shifted by minus and by plus the
// address offset from the line's start are compared; a click nearer the minus point counts as the
// left side (leftSide 1). An unreadable line is marked left.
void PickedLines::SetSides(int32_t x, int32_t y) {
    const double offset = AddressOffset();
    for (PickedLine& entry : lines_) {
        LineRecord line;
        if (!ReadLine(entry, line)) {
            entry.leftSide = 1;
            continue;
        }
        int32_t lx = 0, ly = 0, rx = 0, ry = 0;
        AddressBlockRecord::OffsetFromLine(-offset, line.x1, line.y1, line.x1, line.y1, line.x2,
                                           line.y2, lx, ly);
        AddressBlockRecord::OffsetFromLine(offset, line.x1, line.y1, line.x1, line.y1, line.x2,
                                           line.y2, rx, ry);
        entry.leftSide = Tools::Distance(x, y, lx, ly) < Tools::Distance(x, y, rx, ry) ? 1 : 0;
    }
}

// Lets the user pick one of the nearest lines by name and street type. The tail record holds the
// index into lines_, not the map record, and is mapped back through lines_.at. Returns 1 after
// highlighting the click with the street name and handing the line to the item menu; returns 0 on
// cancel or a failed read.
int16_t PickedLines::ChooseStreet(int32_t x, int32_t y, int16_t popup) {
    SortByDistance(x, y);
    CPickListDlg list;
    list.SetTitle(texts::kMultipleLinesTitle);
    for (size_t i = 0; i < lines_.size(); ++i) {
        LineRecord line;
        if (!ReadLine(lines_[i], line)) return 0;
        const std::string first = NameOf(line.name1);
        const std::string type = StreetTypeName(line.type);
        std::string text;
        // A name2 below 0 means the line has no second name, so the one-name format is used.
        if (line.name2 >= 0) {
            text = platform::FormatText(texts::kStreetPickFormat2, first.c_str(),
                                        NameOf(line.name2).c_str(), type.c_str());
        } else {
            text = platform::FormatText(texts::kStreetPickFormat1, first.c_str(), type.c_str());
        }
        PickListItem item = MakeItem(text, 0, 0);
        item.SetTailRecord(static_cast<int32_t>(i));
        list.Add(&item);
    }
    PickListItem chosen{};
    if (list.Choose(&chosen) == 0) return 0;
    const PickedLine& entry = lines_.at(static_cast<size_t>(chosen.TailRecord()));
    LineRecord line;
    if (!ReadLine(entry, line)) return 0;
    const std::string text = line.name2 >= 0 ? platform::FormatText(texts::kStreetResultFormat2,
                                                                    NameOf(line.name1).c_str(),
                                                                    NameOf(line.name2).c_str())
                                             : NameOf(line.name1);
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(x, y, text, -1, 0);
    g_ItemMenu.Set(text, kItemStreet, entry.record, static_cast<int16_t>(entry.slot), x, y);
    InvalidateActiveView();
    // popup is 1 for a menu-form click, and also for any click while the Travel Route dialog is
    // shown.
    if (popup == 1) g_ItemMenu.Popup(view_);
    return 1;
}

// Each entry carries the house number interpolated at the click on the side found by SetSides, its
// zip joined with the ZIP+4 add-on, and a label point. With range 1 the list shows address ranges
// instead, and the choice highlights the whole street. The tail holds the line's map record and
// slot, so lines_ is not consulted after the pick.
int16_t PickedLines::ChooseAddress(int32_t x, int32_t y, int16_t range, int16_t popup) {
    SortByDistance(x, y);
    SetSides(x, y);
    const double offset = AddressOffset();
    CPickListDlg list;
    list.SetTitle(texts::kMultipleLinesTitle);
    for (const PickedLine& entry : lines_) {
        LineRecord line;
        if (!ReadLine(entry, line)) return 0;
        AddressBlockRecord block;
        Zip4Record zip4;
        ReadBlock(line, block, zip4);
        int32_t left = 0, right = 0;
        MapSet::NumbersAtPoint(left, right, x, y, line, block);
        AddressRecord address;
        address.Clear();
        int16_t side = 1;
        std::string zip;
        if (entry.leftSide == 1) {
            address.number = left;
            // side -1 turns the address offset toward the left side when the label point is placed
            // below.
            zip = JoinedZip(block.leftZip, zip4.left);
            side = -1;
        } else {
            address.number = right;
            zip = JoinedZip(block.rightZip, zip4.right);
        }
        // Block prefix and suffix hold at most 3 bytes each and are cut at the first zero byte, if
        // any, before copying.
        Tools::CopyN(address.prefix, std::string(block.prefix, strnlen(block.prefix, 3)).c_str(),
                     sizeof address.prefix);
        Tools::CopyN(address.suffix, std::string(block.suffix, strnlen(block.suffix, 3)).c_str(),
                     sizeof address.suffix);
        const std::string first = NameOf(line.name1);
        Tools::CopyN(address.name, first.c_str(), sizeof address.name);
        Tools::CopyN(address.zip, zip.c_str(), sizeof address.zip);
        char formatted[100] = {};
        address.Format(formatted, 1);
        const std::string rangeText = platform::FormatText(
            texts::kRangeTextFormat, static_cast<long>(block.leftFrom),
            static_cast<long>(block.leftTo), static_cast<long>(block.rightFrom),
            static_cast<long>(block.rightTo), first.c_str());
        int32_t px = x, py = y;
        int32_t onX = 0, onY = 0;
        // Number 0 means there is no number at the click. In that case, or when PointForNumber
        // fails, the label stays at the click; otherwise it is the number's point on the line
        // pushed out by the offset to the chosen side.
        if (address.number != 0 &&
            MapSet::PointForNumber(address.number, onX, onY, line, block) == 1) {
            AddressBlockRecord::OffsetFromLine(offset * side, onX, onY, line.x1, line.y1, line.x2,
                                               line.y2, px, py);
        }
        // Range mode shows the range text; an entry without a number shows only the street name.
        std::string text = range == 1 ? rangeText : (address.number == 0 ? first : formatted);
        PickListItem item = MakeItem(text, px, py);
        item.SetTailRecord(entry.record);
        item.SetTailSlot(entry.slot);
        list.Add(&item);
    }
    PickListItem chosen{};
    if (list.Choose(&chosen) == 0) return 0;
    const std::string text = ItemText(chosen);
    const int32_t record = chosen.TailRecord();
    const auto slot = static_cast<int16_t>(chosen.TailSlot());
    g_HighlightList.Clear();
    if (range == 1) {
        g_HighlightList.AddStreet(g_MapSet, record, static_cast<uint16_t>(slot));
        g_ItemMenu.Set(text, kItemRange, record, slot, chosen.x, chosen.y);
    } else {
        g_HighlightList.AddPoint(chosen.x, chosen.y, text, -1, 0);
        g_ItemMenu.Set(text, kItemAddress, record, slot, chosen.x, chosen.y);
    }
    InvalidateActiveView();
    if (popup == 1) g_ItemMenu.Popup(view_);
    return 1;
}

// The window width is taken in 64 bits so a wide window cannot overflow the subtraction. The
// project's line styles and draw mode decide visibility per type at that width.
bool CVexmoorView::IsLineTypeShown(int type) const {
    const MapRect window = transform_.GetWindow();
    return ::IsLineTypeShown(g_Project.lineStyles, type, g_Project.drawMode,
                             int64_t{window.x2} - window.x1);
}

// While the point group search dialog exists, the click becomes its circle centre and nothing else
// is identified. Otherwise the project's idMode picks the identify kind: 6 gives
// degrees-minutes-seconds, 7 gives decimal degrees, and any value outside 0–7 does nothing.
void CVexmoorView::IdentifyAt(platform::paint::CPoint point, bool menuForm) {
    const MapPoint at = ClientToMap(point);
    const int16_t popup = (menuForm || TravelRouteShown()) ? 1 : 0;
    if (g_PointGroupSearchDlg) {
        g_PointGroupSearchDlg->SetCircleCenter(at.x, at.y);
        g_HighlightList.Clear();
        g_HighlightList.AddPoint(at.x, at.y, texts::kCircleCenterPoint, -1, 0);
        InvalidateActiveView();
        return;
    }
    switch (g_Project.idMode) {
        case 0:
            IdentifyStreet(at.x, at.y, popup);
            break;
        case 1:
            IdentifyPoint(at.x, at.y, popup);
            break;
        case 2:
            IdentifyBoundary(at.x, at.y, popup);
            break;
        case 3:
            IdentifyAddress(at.x, at.y, popup);
            break;
        case 4:
            IdentifyRange(at.x, at.y, popup);
            break;
        case 5:
            IdentifyXY(at.x, at.y, popup);
            break;
        case 6:
            IdentifyLatLong(at.x, at.y, popup, 1);
            break;
        case 7:
            IdentifyLatLong(at.x, at.y, popup, 0);
            break;
        default:
            break;
    }
}

void CVexmoorView::IdentifyStreet(int32_t x, int32_t y, int16_t popup) {
    // The collected lines live only for this click.
    PickedLines lines(*this);
    lines.CollectAt(x, y);
    lines.ChooseStreet(x, y, popup);
}

void CVexmoorView::IdentifyAddress(int32_t x, int32_t y, int16_t popup) {
    PickedLines lines(*this);
    lines.CollectAt(x, y);
    lines.ChooseAddress(x, y, 0, popup);
}

void CVexmoorView::IdentifyRange(int32_t x, int32_t y, int16_t popup) {
    PickedLines lines(*this);
    lines.CollectAt(x, y);
    lines.ChooseAddress(x, y, 1, popup);
}

// Lists every point in the box around the click, trims the list with KeepNearest and lets the user
// choose. The choice becomes the only highlight and the item menu's point.
void CVexmoorView::IdentifyPoint(int32_t x, int32_t y, int16_t popup) {
    const MapRect window = transform_.GetWindow();
    const auto hx = static_cast<int32_t>(
        (static_cast<double>(window.x2) - window.x1) * kPointSquareFraction + kPointSquareMargin);
    const auto hy = static_cast<int32_t>(
        (static_cast<double>(window.y2) - window.y1) * kPointSquareFraction + kPointSquareMargin);
    // Cleared before the pick, so a cancelled pick leaves no old highlight behind.
    g_HighlightList.Clear();
    CPickListDlg list;
    int32_t index = 0;
    PointRecord point;
    PointRectIterator points(index, point, x - hx, y - hy, x + hx, y + hy, g_MapSet);
    while (points.Next()) {
        PickListItem item = MakeItem(NameOf(point.name), point.x, point.y);
        item.SetTailRecord(index);
        // The slot is read after Next, while the point's map is selected.
        item.SetTailSlot(static_cast<uint16_t>(g_MapSet.CurrentSlot()));
        list.Add(&item);
    }
    list.KeepNearest(x, y);
    PickListItem chosen{};
    if (list.Choose(&chosen) == 1) {
        const std::string text = ItemText(chosen);
        g_HighlightList.Clear();
        g_HighlightList.AddPoint(chosen.x, chosen.y, text, -1, 0);
        g_HighlightList.SetFoundText(text);
        g_ItemMenu.Set(text, kItemPoint, chosen.TailRecord(),
                       static_cast<int16_t>(chosen.TailSlot()), chosen.x, chosen.y);
        InvalidateActiveView();
        if (popup == 1) g_ItemMenu.Popup(*this);
        return;
    }
    // With nothing chosen and a point waiting to be moved (both move globals set), a menu-form
    // click moves that point to the click.
    if (popup == 1 && g_MoveRecord >= 0 && g_MoveSlot >= 0) {
        g_ItemMenu.Set("", kItemPoint, -1, -1, x, y);
        g_ItemMenu.MovePointHere();
    }
}

// The popup flag is ignored, so boundaries never open the item menu.
void CVexmoorView::IdentifyBoundary(int32_t x, int32_t y, int16_t) {
    CPickListDlg list;
    AreaFiller filler(kBoundaryEdges);
    int32_t index = 0;
    NameRecord name;
    std::vector<std::pair<int32_t, int16_t>> found;
    BoundaryNameIterator names;
    names.Start(index, name, g_MapSet);
    while (names.Next()) {
        if (name.kind != kBoundaryKind) continue;
        // Only the record and slot are kept here; the area tests run after the walk ends.
        found.emplace_back(index, g_MapSet.CurrentSlot());
    }
    // The area tests select maps and read lines of their own: they run after the name walk.
    for (const auto& [record, slot] : found) {
        if (!filler.IsPointInArea(g_MapSet, x, y, record, slot)) continue;
        // The map is selected again because the area test selects maps of its own, and NameOf
        // reads from the selected map.
        if (g_MapSet.SelectMap(slot) == 0) continue;
        const std::string text = NameOf(record);
        // Each boundary that contains the click is shown in the status bar as soon as it is found.
        SetStatusText(text, 0);
        PickListItem item = MakeItem(text, 0, 0);
        item.SetTailRecord(record);
        item.SetTailSlot(static_cast<uint16_t>(slot));
        list.Add(&item);
    }
    PickListItem chosen{};
    if (list.Choose(&chosen) == 0) return;
    g_HighlightList.Clear();
    HighlightBoundary(chosen.TailRecord(), static_cast<int16_t>(chosen.TailSlot()));
}

// Highlights the boundary's lines whose key lies in the window's y range, then places the label at
// the centre of the name's bounding box clamped into the middle 80% of the window. Example: window
// x 0..1000 gives inner 100..900; a box 500..2000 clamps to 500..900, so the label x is 700.
void CVexmoorView::HighlightBoundary(int32_t nameRecord, int16_t slot) {
    if (g_MapSet.SelectMap(slot) == 0) return;
    const MapRect window = transform_.GetWindow();
    LineRecord line;
    NameLineIterator lines(nameRecord, line, g_MapSet, window.y1, window.y2);
    for (int32_t i = lines.Next(); i >= 0; i = lines.Next()) {
        const int32_t key = MapSet::LineKey(line);
        if (key < window.y1 || key > window.y2) continue;
        g_HighlightList.AddSegment(line.x1, line.y1, line.x2, line.y2, -1, 0);
    }
    NameRecord name;
    // Without a readable name record the segments stay highlighted, with no label and no repaint
    // from here.
    if (nameRecord < 0 || nameRecord >= g_MapSet.Mp3().Count() ||
        !g_MapSet.Mp3().Read(nameRecord, name)) {
        return;
    }
    const double width = static_cast<double>(window.x2) - window.x1;
    const double height = static_cast<double>(window.y2) - window.y1;
    const double innerX1 = window.x1 + width * 0.1, innerX2 = window.x1 + width * 0.9;
    const double innerY1 = window.y1 + height * 0.1, innerY2 = window.y1 + height * 0.9;
    const double bx1 = std::clamp(static_cast<double>(name.minX), innerX1, innerX2);
    const double bx2 = std::clamp(static_cast<double>(name.maxX), innerX1, innerX2);
    const double by1 = std::clamp(static_cast<double>(name.minY), innerY1, innerY2);
    const double by2 = std::clamp(static_cast<double>(name.maxY), innerY1, innerY2);
    const auto lx = static_cast<int32_t>(std::min(bx1, bx2) + std::abs(bx2 - bx1) / 2);
    const auto ly = static_cast<int32_t>(std::min(by1, by2) + std::abs(by2 - by1) / 2);
    const std::string text(name.Text());
    g_HighlightList.AddPoint(lx, ly, text, nameRecord, static_cast<uint16_t>(slot));
    SetStatusText(text, 0);
    InvalidateActiveView();
}

// Labels the click with its map coordinates and hands them to the item menu as an XY item.
void CVexmoorView::IdentifyXY(int32_t x, int32_t y, int16_t popup) {
    const std::string text =
        platform::FormatText(texts::kXYTextFormat, static_cast<long>(x), static_cast<long>(y));
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(x, y, text, -1, 0);
    InvalidateActiveView();
    g_ItemMenu.Set(text, kItemXY, -1, -1, x, y);
    if (popup == 1) g_ItemMenu.Popup(*this);
}

// Converts the click to latitude and longitude with a Lambert projection built from the map set's
// parameters. Missing or invalid parameters give an error box; a failed conversion ends silently.
// dms 1 formats degrees-minutes-seconds, 0 decimal degrees.
void CVexmoorView::IdentifyLatLong(int32_t x, int32_t y, int16_t popup, int16_t dms) {
    double p1 = 0, p2 = 0, lat0 = 0, lon0 = 0, scale = 0;
    if (g_MapSet.GetProjection(p1, p2, lat0, lon0, scale) == 0) {
        ErrorBox(texts::kLatLongNotAvailable);
        return;
    }
    LambertProjection projection;
    if (projection.Setup(p1, p2, lat0, lon0, scale) == 0) {
        ErrorBox(texts::kLatLongParametersInvalid);
        return;
    }
    double lat = 0, lon = 0;
    if (projection.ToLatLong(x, y, lat, lon) == 0) return;
    const std::string text = dms == 1
                                 ? FormatLatLongDms(lat, lon)
                                 : platform::FormatText(texts::kLatLongDecimalFormat, lat, lon);
    g_HighlightList.Clear();
    g_HighlightList.AddPoint(x, y, text, -1, 0);
    InvalidateActiveView();
    g_ItemMenu.Set(text, kItemLatLong, -1, -1, x, y);
    if (popup == 1) g_ItemMenu.Popup(*this);
}
