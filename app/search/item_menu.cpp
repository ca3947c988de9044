/*
 * Drives the map item popup menu. Set stores the clicked item's name, kind, record, map slot and
 * position. Popup greys the nine entries by kind and sends the chosen one to RunCommand. Point
 * commands read the point record from the selected map; report commands empty g_ReportFile, fill
 * it and show it. The info file gives each point text lines with title prefixes, plus @FILE and
 * @RUN links that OpenItemLink opens. Moving a point takes two steps sharing g_MoveRecord,
 * g_MoveSlot and g_MoveName: MarkToMove sets them, and MovePointHere uses them and clears the
 * record and slot.
 */
#include "app/search/item_menu.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/dialogs/notice_dlg.h"
#include "app/edit/edit_point_dlg.h"
#include "app/message_loop.h"
#include "app/search/add_to_route_or_label.h"
#include "app/shell_errors.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/info_reader.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/format_text.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "report/report_file.h"
#include "texts/user_texts.h"

// A negative g_MoveRecord or g_MoveSlot means no point is marked; MarkExists needs both to be 0 or
// more.
int32_t g_MoveRecord = -1;
int16_t g_MoveSlot = -1;
std::string g_MoveName;
ItemMenu g_ItemMenu;

namespace {

// At most 20 leading lines of the info file are read as titles, each cut to 15 characters.
constexpr size_t kTitleLines = 20;
constexpr size_t kTitleLimit = 15;
// Menu index i runs command kFirstCommand + i, so kEntries must list the entries in id order.
constexpr int kFirstCommand = kItemUserInformation;

// The entries of the popup, ids 104 to 112.
constexpr std::string_view kEntries[] = {
    texts::kItemUserInformation, texts::kItemUserData,   texts::kItemTechnical,
    texts::kItemAddToRoute,      texts::kItemAddLabel,   texts::kItemEditPoint,
    texts::kItemCreatePoint,     texts::kItemMarkToMove, texts::kItemMovePointHere,
};

std::string Cut(std::string text, size_t limit) {
    // Cut only shortens: a text of 10 characters with a limit of 15 comes back unchanged.
    if (text.size() > limit) text.resize(limit);
    return text;
}

// The first word of `text` and the rest after it (blanks and tabs separate words).
std::string FirstWord(std::string_view text, std::string_view* rest = nullptr) {
    // A text with no word gives an empty word and an empty rest.
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        if (rest) *rest = {};
        return {};
    }
    size_t end = text.find_first_of(" \t\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // The rest starts at the blank after the word. For " ab cd" the word is "ab" and the rest is "
    // cd".
    if (rest) *rest = text.substr(end);
    return std::string(text.substr(start, end - start));
}

template <size_t N>
std::string Fixed(const char (&field)[N]) {
    // The length is capped at N, so a field that fills every byte without a NUL still gives N
    // characters.
    return std::string(field, strnlen(field, N));
}

bool MarkExists() {
    return g_MoveRecord >= 0 && g_MoveSlot >= 0;
}

std::string ZipName(MapSet& set, int32_t link, const char* addOn) {
    // Link values outside the name file give an empty zip text.
    const std::string zip = MapNameText(set, link);
    char joined[64] = {};
    char zipText[32] = {};
    char addOnText[8] = {};
    Tools::CopyN(zipText, zip.c_str(), sizeof zipText);
    // Only 4 bytes of the add-on are copied into an 8-byte zeroed buffer, so addOnText is always
    // terminated.
    std::memcpy(addOnText, addOn, 4);
    Tools::JoinZip(joined, zipText, addOnText);
    return joined;
}

// The projection of the first map that opens, set up: nullopt without a map (`none` 1) or
// with parameters that cannot be set up (`none` 0).
bool SetUpProjection(LambertProjection& projection, bool& none) {
    // Returns true only when a projection exists and Setup returns 1. `none` tells a missing map
    // apart from a failed setup, so callers report only the first case.
    double p1 = 0, p2 = 0, lat0 = 0, lon0 = 0, scale = 0;
    none = g_MapSet.GetProjection(p1, p2, lat0, lon0, scale) == 0;
    if (none) return false;
    return projection.Setup(p1, p2, lat0, lon0, scale) == 1;
}

int ShellCodeForMissing(const QString& path) {
    const QFileInfo info(path);
    // If the folder holding the path is missing, the code is 3; if only the file is missing, it is
    // 2.
    if (!QFileInfo(info.absolutePath()).isDir()) return 3;
    return 2;
}

}  // namespace

std::string MapNameText(MapSet& set, int32_t record) {
    NameRecord name;
    // Negative, too-large or unreadable records give an empty name, never an error.
    if (record < 0 || record >= set.Mp3().Count() || !set.Mp3().Read(record, name)) return {};
    return std::string(name.Text());
}

std::string StreetTypeName(int type) {
    // A type outside the project's lineLabels table gives an empty name.
    if (type < 0 || type >= static_cast<int>(std::size(g_Project.lineLabels))) return {};
    const TypeLabelEntry& entry = g_Project.lineLabels[type];
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

std::string FormatLatLongDms(double latitude, double longitude) {
    double d1 = 0, m1 = 0, s1 = 0, d2 = 0, m2 = 0, s2 = 0;
    LambertProjection::DecimalToDms(latitude, d1, m1, s1);
    LambertProjection::DecimalToDms(longitude, d2, m2, s2);
    // Latitude and longitude are each split into degrees, minutes and seconds, and all six values
    // fill one format.
    return platform::FormatText(texts::kDmsPairFormat, d1, m1, s1, d2, m2, s2);
}

int16_t ItemLink::Parse(const std::string& line) {
    *this = ItemLink{};
    // Only lines starting with "@FILE" or "@RUN" are links; "@FILE" is checked first.
    const bool file = line.compare(0, 5, "@FILE") == 0;
    const bool run = !file && line.compare(0, 4, "@RUN") == 0;
    if (!file && !run) return 0;
    std::string_view rest;
    const size_t open = line.find('(');
    // A label is taken only when the line holds exactly one '('; a missing ')' lets the label run
    // to the line's end.
    const bool oneOpen = open != std::string::npos && line.find('(', open + 1) == std::string::npos;
    if (oneOpen) {
        const size_t close = line.find(')', open + 1);
        const size_t end = close == std::string::npos ? line.size() : close;
        // Example: for "@RUN(Open) prog -x", '(' is at 4 and ')' at 9, so the label is "Open".
        label = Cut(line.substr(open + 1, end - open - 1), kLabelLimit);
    }
    // The target search starts after the first ')', even when the label was skipped.
    const size_t close = line.find(')');
    std::string_view whole(line);
    if (close != std::string::npos) {
        rest = whole.substr(close + 1);
    } else {
        FirstWord(whole, &rest);  // the line from its second word on
    }
    std::string_view afterTarget;
    // Continuing the example, the rest is " prog -x", so the target is "prog" and what follows is
    // " -x".
    target = Cut(FirstWord(rest, &afterTarget), kTargetLimit);
    if (run) {
        isRun = 1;
        // Only the first word after the target becomes the parameter, so "-x" is kept and anything
        // after it is dropped.
        parameters = Cut(FirstWord(afterTarget), kParametersLimit);
    }
    return 1;
}

int OpenItemLink(const ItemLink& link) {
    constexpr int kDone = 33;
    // Results above 32 count as success for the caller, so an empty target returns 33 and nothing
    // is reported.
    if (link.target.empty()) return kDone;
    std::string path = link.target;
    // A path starting with a slash, a backslash or a drive letter with a colon is used as it is;
    // any other path is joined to the program folder.
    const bool absolute = path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
    if (!absolute) path = g_ProgramDir + path;
    const QString resolved =
        QFile::decodeName(QByteArray::fromStdString(platform::ResolvePath(path)));
    const QFileInfo info(resolved);
    if (!info.exists()) return ShellCodeForMissing(resolved);
    if (link.isRun == 1) {
        // A @RUN target that is not an executable file gives 5, and a failed start gives 0.
        if (!info.isFile() || !info.isExecutable()) return 5;
        QStringList arguments;
        if (!link.parameters.empty()) arguments << QString::fromStdString(link.parameters);
        return QProcess::startDetached(resolved, arguments) ? kDone : 0;
    }
    if (!info.isReadable()) return 5;
    // A @FILE target is opened with the desktop's handler for it; failing that, the no-association
    // code is returned.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(resolved)) ? kDone : kShellNoAssociation;
}

void ItemMenu::Reset() {
    name.clear();
    kind = 0;
    record = -1;
    slot = -1;
    x = 0;
    y = 0;
}

void ItemMenu::Set(const std::string& itemName, uint16_t itemKind, int32_t itemRecord,
                   int16_t itemSlot, int32_t itemX, int32_t itemY) {
    // The name is cut to kNameLimit before it is stored and shown in the status text.
    name = Cut(itemName, kNameLimit);
    kind = itemKind;
    record = itemRecord;
    slot = itemSlot;
    x = itemX;
    y = itemY;
    SetStatusText(name, 0);
}

bool ItemMenu::ReadItemPoint(PointRecord& point) {
    // A negative record or slot, or a map that cannot be selected, means no point. This also
    // leaves that map selected for the reads that follow.
    if (record < 0 || slot < 0 || g_MapSet.SelectMap(slot) == 0) return false;
    if (record >= g_MapSet.Mp4().Count()) return false;
    return g_MapSet.Mp4().Read(record, point) == 1;
}

bool ItemMenu::BuildEntries(std::vector<std::string>& items, std::vector<uint8_t>& greyed) {
    std::vector<int> enabled;
    const bool mark = MarkExists();
    switch (kind) {
        case kItemPoint: {
            PointRecord point;
            // If the point cannot be read, no menu is shown at all.
            if (!ReadItemPoint(point)) return false;
            // For a point, the report is refilled here so the links are known; User Data is
            // enabled only when the point has at least one link.
            g_ReportFile.Reset();
            ReadInformation(point.infoEntry);
            enabled = {kItemUserInformation, kItemTechnical,   kItemAddToRoute, kItemAddLabel,
                       kItemEditPoint,       kItemCreatePoint, kItemMarkToMove};
            if (!links.empty()) enabled.push_back(kItemUserData);
            break;
        }
        case kItemStreet:
        case kItemAddress:
            enabled = {kItemTechnical, kItemAddToRoute, kItemAddLabel, kItemCreatePoint};
            break;
        case kItemRange:
            enabled = {kItemTechnical};
            break;
        case kItemXY:
        case kItemLatLong:
            enabled = {kItemAddToRoute, kItemAddLabel, kItemCreatePoint};
            break;
        default:
            break;
    }
    // Move Point Here needs a mark and is added for every kind except boundary and range.
    if (mark && kind != kItemBoundary && kind != kItemRange) enabled.push_back(kItemMovePointHere);
    items.clear();
    greyed.clear();
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        items.emplace_back(kEntries[i]);
        const int id = kFirstCommand + static_cast<int>(i);
        // A greyed flag is 1 when the entry's id is not in `enabled`. Example: for a range item
        // only entry 2 (Technical) gets 0, or entry 8 too when a mark exists.
        greyed.push_back(std::find(enabled.begin(), enabled.end(), id) == enabled.end() ? 1 : 0);
    }
    return true;
}

void ItemMenu::Popup(CVexmoorView& view) {
    std::vector<std::string> items;
    std::vector<uint8_t> greyed;
    if (!BuildEntries(items, greyed)) return;
    const int16_t chosen = PopupChoose(items, greyed);
    if (chosen < 0) return;
    // The chosen index becomes an id by the same offset BuildEntries used.
    RunCommand(view, kFirstCommand + chosen);
}

void ItemMenu::RunCommand(CVexmoorView& view, int id) {
    switch (id) {
        case kItemUserInformation:
            ShowUserInformation();
            break;
        case kItemUserData:
            OpenUserData(view);
            break;
        case kItemTechnical:
            ShowTechnical();
            break;
        case kItemAddToRoute:
            AddToRoute();
            break;
        case kItemAddLabel:
            AddLabel();
            break;
        case kItemEditPoint:
            EditPoint();
            break;
        case kItemCreatePoint:
            CreatePoint();
            break;
        case kItemMarkToMove:
            MarkToMove();
            break;
        case kItemMovePointHere:
            MovePointHere();
            break;
        default:
            break;
    }
}

void ItemMenu::ShowUserInformation() {
    if (kind == kItemPoint) ShowPointData(record, slot, 0);
}

void ItemMenu::OpenUserData(CVexmoorView&) {
    if (kind != kItemPoint) return;
    PointRecord point;
    if (!ReadItemPoint(point)) return;
    g_ReportFile.Reset();
    // The links are read again, since another point may have been read after the menu was built.
    ReadInformation(point.infoEntry);
    if (links.empty()) return;
    std::vector<std::string> labels;
    for (const ItemLink& link : links) labels.push_back(link.label);
    const int16_t chosen = PopupChoose(labels);
    // Both a cancelled popup and an index outside the link list are ignored.
    if (chosen < 0 || static_cast<size_t>(chosen) >= links.size()) return;
    const int code = OpenItemLink(links[static_cast<size_t>(chosen)]);
    // Codes up to 32 are reported as shell errors; 33 and above mean success.
    if (code <= 32) ReportShellExecuteError(code);
    InvalidateActiveView();
}

void ItemMenu::ReadInformation(int32_t infoIndex) {
    // The links from any earlier point are dropped, even if the info file cannot be opened.
    links.clear();
    InfoReader reader;
    if (reader.Open(g_MapSet.InfoFileName().c_str()) == 0) return;
    std::vector<std::string> titles;
    char buffer[TextFile::kLimit + 1] = {};
    int32_t counter = -1;
    // Lines from the start of the info file become titles, reading from counter -1, up to 20 of
    // them.
    while (titles.size() < kTitleLines && reader.NextLine(counter, buffer) == 1) {
        titles.push_back(Cut(buffer, kTitleLimit));
    }
    // Without the point's entry, the report keeps only what was already in it.
    if (reader.SeekEntry(infoIndex) == 0) return;
    size_t number = 1;
    while (reader.ReadLine(buffer) == 1) {
        const std::string line = buffer;
        ItemLink link;
        // Every line still goes into the report, but only the first kMaxLinks links are kept.
        if (link.Parse(line) == 1 && links.size() < kMaxLinks) links.push_back(link);
        if (number <= titles.size()) {
            // Line n of the entry gets title n-1 in front. Example: the third line gets titles[2];
            // lines after the last title are added bare.
            g_ReportFile.AddLine(titles[number - 1] + line);
        } else {
            g_ReportFile.AddLine(line);
        }
        ++number;
    }
}

void ItemMenu::ShowPointData(int32_t pointRecord, int16_t pointSlot, int16_t technical) {
    if (pointRecord < 0 || pointSlot < 0 || g_MapSet.SelectMap(pointSlot) == 0) return;
    PointRecord point;
    // A record beyond the point file's count, or an unreadable one, shows no report.
    if (pointRecord >= g_MapSet.Mp4().Count() || g_MapSet.Mp4().Read(pointRecord, point) == 0) {
        return;
    }
    const std::string pointName = MapNameText(g_MapSet, point.name);
    g_ReportFile.Reset();
    g_ReportFile.AddLine(platform::FormatText(texts::kReportNameFormat, pointName.c_str()));
    g_ReportFile.AddLine(
        platform::FormatText(texts::kReportDisplayTypeFormat, point.GetTypeCode().c_str()));
    g_ReportFile.AddLine("");
    // technical 0 shows the info file's lines; any other value shows coordinates and
    // latitude/longitude.
    if (technical == 0) {
        ReadInformation(point.infoEntry);
    } else {
        g_ReportFile.AddLine(platform::FormatText(
            texts::kReportCoordsFormat, static_cast<long>(point.x), static_cast<long>(point.y)));
        LambertProjection projection;
        bool none = false;
        double lat = 0, lon = 0;
        // When setup fails without `none`, no latitude/longitude line is added.
        if (SetUpProjection(projection, none)) {
            if (projection.ToLatLong(point.x, point.y, lat, lon) == 1) {
                g_ReportFile.AddLine(std::string(texts::kReportLatLongDegPrefix) +
                                     FormatLatLongDms(lat, lon));
                g_ReportFile.AddLine(
                    platform::FormatText(texts::kReportLatLongDecFormat, lat, lon));
            }
        } else if (none) {
            g_ReportFile.AddLine(texts::kReportNoCoordinates);
        }
    }
    g_ReportFile.Show();
}

void ItemMenu::ShowTechnical() {
    switch (kind) {
        case kItemStreet:
        case kItemAddress:
        case kItemRange:
            ShowLineData(record, slot);
            break;
        case kItemPoint:
            ShowPointData(record, slot, 1);
            break;
        default:
            break;
    }
}

void ItemMenu::ShowLineData(int32_t lineRecord, int16_t lineSlot) {
    if (lineRecord < 0 || lineSlot < 0 || g_MapSet.SelectMap(lineSlot) == 0) return;
    LineRecord line;
    if (lineRecord >= g_MapSet.Mp1().Count() || g_MapSet.Mp1().Read(lineRecord, line) == 0) return;
    AddressBlockRecord block{};
    Zip4Record zip4{};
    // A missing or unreadable address block is shown as zeros. Its zip links are set to -1, so
    // MapNameText turns them into empty names.
    if (line.addressBlock < 0 || g_MapSet.ReadAddressBlock(line.addressBlock, block, zip4) == 0) {
        std::memset(static_cast<void*>(&block), 0, sizeof block);
        block.leftZip = -1;
        block.rightZip = -1;
        std::memset(static_cast<void*>(&zip4), 0, sizeof zip4);
    }
    const std::string first = MapNameText(g_MapSet, line.name1);
    const std::string second = MapNameText(g_MapSet, line.name2);
    g_ReportFile.Reset();
    g_ReportFile.AddTitle(texts::kStreetLineDataTitle);
    g_ReportFile.AddLine(platform::FormatText(texts::kReportPrimaryNameFormat, first.c_str()));
    g_ReportFile.AddLine(platform::FormatText(texts::kReportSecondaryNameFormat, second.c_str()));
    g_ReportFile.AddLine(
        platform::FormatText(texts::kReportPrefixFormat, Fixed(block.prefix).c_str()));
    g_ReportFile.AddLine(
        platform::FormatText(texts::kReportSuffixFormat, Fixed(block.suffix).c_str()));
    g_ReportFile.AddLine(
        platform::FormatText(texts::kReportTypeFormat, StreetTypeName(line.type).c_str()));
    g_ReportFile.AddLine(platform::FormatText(texts::kReportLeftAddressFormat,
                                              static_cast<long>(block.leftFrom),
                                              static_cast<long>(block.leftTo)));
    g_ReportFile.AddLine(platform::FormatText(texts::kReportRightAddressFormat,
                                              static_cast<long>(block.rightFrom),
                                              static_cast<long>(block.rightTo)));
    g_ReportFile.AddLine(platform::FormatText(texts::kReportLeftZipFormat,
                                              ZipName(g_MapSet, block.leftZip, zip4.left).c_str()));
    g_ReportFile.AddLine(platform::FormatText(
        texts::kReportRightZipFormat, ZipName(g_MapSet, block.rightZip, zip4.right).c_str()));
    switch (line.Traffic()) {
        case LineRecord::TRAFFIC_CLOSED:
            g_ReportFile.AddLine(texts::kStatusClosed);
            break;
        case LineRecord::TRAFFIC_TWO_WAY:
            g_ReportFile.AddLine(texts::kStatusTwoWay);
            break;
        default:
            g_ReportFile.AddLine(texts::kStatusOneWay);
            break;
    }
    const int grade =
        static_cast<int>((line.flags & LineRecord::GRADE_MASK) >> LineRecord::GRADE_SHIFT);
    // The grade field is shown times 5; a stored value of 3 reads as 15.
    g_ReportFile.AddLine(platform::FormatText(texts::kReportGradeFormat, grade * 5));
    // Each exit level is a 2-bit field, so it ranges from 0 to 3.
    const int exit1 = static_cast<int>((line.flags >> LineRecord::EXIT1_SHIFT) & 3u);
    const int exit2 = static_cast<int>((line.flags >> LineRecord::EXIT2_SHIFT) & 3u);
    g_ReportFile.AddLine(platform::FormatText(texts::kReportExitLevelFormat, exit1, exit2));
    g_ReportFile.AddLine(platform::FormatText(
        texts::kReportXYFormat, static_cast<long>(line.x1), static_cast<long>(line.y1),
        static_cast<long>(line.x2), static_cast<long>(line.y2)));
    LambertProjection projection;
    bool none = false;
    if (SetUpProjection(projection, none)) {
        double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
        // Both ends must convert, or neither end's latitude/longitude line is added.
        if (projection.ToLatLong(line.x1, line.y1, lat1, lon1) == 1 &&
            projection.ToLatLong(line.x2, line.y2, lat2, lon2) == 1) {
            g_ReportFile.AddLine(std::string(texts::kReportLatLong0Prefix) +
                                 FormatLatLongDms(lat1, lon1));
            g_ReportFile.AddLine(std::string(texts::kReportLatLong1Prefix) +
                                 FormatLatLongDms(lat2, lon2));
        }
    } else if (none) {
        g_ReportFile.AddLine(texts::kReportNoCoordinates);
    }
    g_ReportFile.Show();
}

void ItemMenu::AddToRouteOrLabelAt(int16_t mode) {
    int32_t atX = x;
    int32_t atY = y;
    // A point is placed at its stored coordinates, not at the clicked position.
    if (kind == kItemPoint) {
        PointRecord point;
        if (!ReadItemPoint(point)) return;
        atX = point.x;
        atY = point.y;
    } else if (kind == kItemStreet) {
        if (record < 0 || slot < 0 || g_MapSet.SelectMap(slot) == 0) return;
        LineRecord line;
        if (record >= g_MapSet.Mp1().Count() || g_MapSet.Mp1().Read(record, line) == 0) return;
        // For a street, a label goes to the line's midpoint while a route stop keeps the clicked
        // position. The difference is taken in 64 bits: x1=-2000000000 and x2=2000000000 give a
        // difference of 4000000000, which would overflow 32 bits, and a midpoint of 0.
        if (mode == kAddLabel) {
            atX = static_cast<int32_t>(line.x1 + (static_cast<int64_t>(line.x2) - line.x1) / 2);
            atY = static_cast<int32_t>(line.y1 + (static_cast<int64_t>(line.y2) - line.y1) / 2);
        }
    } else if (kind < kItemAddress || kind > kItemLatLong) {
        return;
    }
    AddToRouteOrLabel(mode, atX, atY, name);
}

void ItemMenu::EditPoint() {
    if (kind != kItemPoint) return;
    OpenEditPointDialog(record, slot, x, y, name);
}

void ItemMenu::CreatePoint() {
    // Record and slot -1 make the point dialog create a new point at the item's position.
    OpenEditPointDialog(-1, -1, x, y, name);
}

void ItemMenu::MarkToMove() {
    ShowNotice(texts::kMarkToMoveCaption, texts::kMarkedForMoving, "", texts::kToCompleteMove,
               texts::kMarkToMoveLine4, texts::kMarkToMoveLine5, "", "");
    // The mark is taken without any check of the kind; MovePointHere reads it as a point record of
    // that map slot.
    g_MoveRecord = record;
    g_MoveSlot = slot;
    g_MoveName = Cut(name, kNameLimit);
}

void ItemMenu::MovePointHere() {
    if (!MarkExists()) {
        ErrorBox(texts::kNoPointMarked);
        return;
    }
    // The user must answer yes, or the mark stays and nothing moves.
    if (AskYesNo(texts::MovePointQuestion(g_MoveName)) != 1) return;
    if (g_MapSet.SelectMap(g_MoveSlot) == 0) return;
    PointRecord point;
    if (g_MoveRecord >= g_MapSet.Mp4().Count() || g_MapSet.Mp4().Read(g_MoveRecord, point) == 0) {
        return;
    }
    // A read-only map is refused after the point has been read, and the mark is kept.
    if (g_MapSet.IsReadOnly() == 1) {
        ErrorBox(texts::kFileEditProtected);
        return;
    }
    // Through the map set, so that the map's box takes in the new place and the rectangle
    // walks of the identify tool still reach the point there.
    if (g_MapSet.MovePoint(x, y, g_MoveRecord) == 0) return;
    // The mark is cleared only after a move succeeds, so a failed move can be tried again.
    g_MoveRecord = -1;
    g_MoveSlot = -1;
    CVexmoorDoc::PostRefresh(0);
}
