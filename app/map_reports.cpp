/*
 * Builds two text reports in the shared report file and shows them. ShowMapInformation selects one
 * map slot, makes a single pass over each of its line, point and name files, and counts records by
 * type and state. It then adds the record totals of each file and the summed size of the map's six
 * part files. ShowProjectInformation goes through every slot and lists each map's header counts
 * and access, then the project's route file. Both reset the report first, so each call replaces
 * what was shown before.
 */
#include "app/map_reports.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/project/project_record.h"
#include "app/project/record_file_io.h"
#include "app/report/report_file.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "platform/gui/wait_cursor.h"
#include "resources/texts/user_texts.h"

namespace {

// Line types counted per row; a live line whose type lies outside 0 to 31 is left out of every
// per-type count, though it still counts in the file's total.
constexpr int kLineTypes = 32;
// The six part files of a map; TotalFileSize appends each extension to the map's name to get the
// file's path.
constexpr const char* kPartExtensions[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// The attribute lets the compiler check every call's arguments against its printf format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 512-byte buffer; vsnprintf cuts a longer line to 511 characters and still ends it
// with a null, so the report line is shortened, not overrun.
std::string Format(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

// Every count of the report as the C runtime's long, which the formats name.
long L(int64_t value) {
    return static_cast<long>(value);
}

// Today as MM/DD/YY.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm, so no shared static result is involved.
    localtime_r(&now, &local);
    char text[16];
    // The eight characters and the null fit the 16-byte buffer.
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    return text;
}

// One pass over the line file gives three things: deleted lines, live lines per type, and, of
// those, the lines that have an address block (addressBlock 0 or more).
struct LineCounts {
    int64_t deleted = 0;
    std::array<int64_t, kLineTypes> lines{};
    std::array<int64_t, kLineTypes> withBlocks{};
};

// Reads every index of the Mp1 file through its cache; a record that cannot be read is skipped and
// counted nowhere, so the counts can add up to less than Count().
LineCounts CountLines(MapSet& maps) {
    LineCounts counts;
    LineRecord line;
    const int32_t count = maps.Mp1().Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!maps.Mp1().ReadCached(i, line)) continue;
        if (line.IsDeleted()) {
            ++counts.deleted;
        } else if (line.type >= 0 && line.type < kLineTypes) {
            ++counts.lines[line.type];
            if (line.addressBlock >= 0) ++counts.withBlocks[line.type];
        }
    }
    return counts;
}

struct PointCounts {
    int64_t deleted = 0;
    int64_t lost = 0;  // live points without a position (x or y 0)
};

// The same pass over the Mp4 point file. A live point with x or y 0 counts as lost, e.g. (0, 512)
// is lost and (3, 7) is not; deleted points are not checked for position.
PointCounts CountPoints(MapSet& maps) {
    PointCounts counts;
    PointRecord point;
    const int32_t count = maps.Mp4().Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!maps.Mp4().ReadCached(i, point)) continue;
        if (point.IsDeleted()) {
            ++counts.deleted;
        } else if (point.x == 0 || point.y == 0) {
            ++counts.lost;
        }
    }
    return counts;
}

struct NameCounts {
    int64_t empty = 0;
    std::array<int64_t, 4> byKind{};  // street, point, boundary, ZIP code
};

// A pass over the Mp3 name file. A name whose text starts with a null counts as empty whatever its
// kind; a kind of 4 or more is counted in no column.
NameCounts CountNames(MapSet& maps) {
    NameCounts counts;
    NameRecord name;
    const int32_t count = maps.Mp3().Count();
    for (int32_t i = 0; i < count; ++i) {
        if (!maps.Mp3().ReadCached(i, name)) continue;
        if (name.text[0] == '\0') {
            ++counts.empty;
        } else if (name.kind < counts.byKind.size()) {
            ++counts.byKind[name.kind];
        }
    }
    return counts;
}

// The sizes of the six part files; a missing file counts 0.
int64_t TotalFileSize(const std::string& base) {
    int64_t total = 0;
    for (const char* extension : kPartExtensions) {
        const int64_t size = FileSize(base + extension);
        // Only positive sizes are added, so a file that FileSize reports as missing or empty adds
        // nothing.
        if (size > 0) total += size;
    }
    return total;
}

}  // namespace

// Nothing is shown when the slot cannot be selected. The per-type and deleted counts come from
// full passes over the files, while the totals are each file's Count(), which includes deleted and
// unreadable records.
void ShowMapInformation(int16_t slot) {
    if (!g_MapSet.SelectMap(slot)) return;
    platform::gui::CWaitCursor wait;
    const std::string name = g_MapSet.Names().Name(slot);
    const Mp1Header& header = g_MapSet.Mp1().Header();
    ReportFile& report = g_ReportFile;
    // Reset empties the shared report, so it shows this map alone.
    report.Reset();
    report.AddTitle(Format(texts::kMapInfoTitleFormat, name.c_str()));
    report.AddLine(" ");
    report.AddLine(Today());
    report.AddLine(Format(texts::kMapInfoDescriptionFormat, header.GetTitle().c_str()));

    const LineCounts lines = CountLines(g_MapSet);
    report.AddLine(" ");
    report.AddLine(texts::kMapInfoStreetsHeading);
    report.AddLine(texts::kMapInfoStreetsColumns);
    // One row for each of the 32 line types, labelled with the project's name for that type,
    // including types with no lines.
    for (int type = 0; type < kLineTypes; ++type) {
        const std::string label = fixed_text::Get(g_Project.lineLabels[type].name,
                                                  sizeof g_Project.lineLabels[type].name);
        report.AddLine(Format(texts::kMapInfoStreetRowFormat, label.c_str(), L(lines.lines[type]),
                              L(lines.withBlocks[type])));
    }
    report.AddLine(" ");

    const PointCounts points = CountPoints(g_MapSet);
    const NameCounts names = CountNames(g_MapSet);
    report.AddLine(texts::kMapInfoTotalsHeading);
    // Total and deleted side by side; the live number is their difference, e.g. 120 lines with 20
    // deleted leaves 100 live.
    report.AddLine(Format(texts::kMapInfoLinesFormat, L(g_MapSet.Mp1().Count()), L(lines.deleted)));
    report.AddLine(Format(texts::kMapInfoPointsFormat, L(g_MapSet.Mp4().Count()), L(points.deleted),
                          L(points.lost)));
    report.AddLine(Format(texts::kMapInfoNamesFormat, L(g_MapSet.Mp3().Count()), L(names.empty)));
    report.AddLine(Format(texts::kMapInfoBlocksFormat, L(g_MapSet.Mp2().Count())));
    report.AddLine(" ");

    report.AddLine(texts::kMapInfoNamesHeading);
    report.AddLine(
        Format(texts::kMapInfoStreetNamesFormat, L(names.byKind[NameRecord::KIND_STREET])));
    report.AddLine(
        Format(texts::kMapInfoPointNamesFormat, L(names.byKind[NameRecord::KIND_POINT])));
    report.AddLine(
        Format(texts::kMapInfoBoundaryNamesFormat, L(names.byKind[NameRecord::KIND_BOUNDARY])));
    report.AddLine(Format(texts::kMapInfoZipNamesFormat, L(names.byKind[NameRecord::KIND_ZIP])));
    report.AddLine(" ");

    // The map's name serves as the base path of its part files.
    report.AddLine(Format(texts::kMapInfoFileSizeFormat, L(TotalFileSize(name))));
    report.AddLine(" ");
    report.Show();
}

// Lists all MapSet::SLOTS slots, numbered from 1 in the report. An empty name marks an empty slot;
// a named slot whose map cannot be selected shows its name alone.
void ShowProjectInformation() {
    platform::gui::CWaitCursor wait;
    ReportFile& report = g_ReportFile;
    report.Reset();
    report.AddTitle(texts::kProjectInfoTitle);
    report.AddLine(" ");
    report.AddLine(texts::kProjectInfoMapFiles);
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        const int16_t selected = g_MapSet.SelectMap(slot);
        const std::string name = g_MapSet.Names().Name(slot);
        if (name.empty()) {
            report.AddLine(Format(texts::kProjectInfoEmptySlotFormat, slot + 1));
            continue;
        }
        if (!selected) {
            // The map's files are gone: its name alone, not the headers of the map selected
            // before it.
            report.AddLine(Format(texts::kProjectInfoMapFormat, slot + 1, name.c_str(), ""));
            continue;
        }
        // Only a result of exactly 1 reads as read-only; any other value is reported as
        // read-write.
        const std::string_view access = g_MapSet.IsMapReadOnly(slot) == 1
                                            ? texts::kProjectInfoReadOnly
                                            : texts::kProjectInfoReadWrite;
        report.AddLine(Format(texts::kProjectInfoMapFormat, slot + 1, name.c_str(), access.data()));
        // These counts come from the file headers, not from reading records, so this report makes
        // no pass over the files.
        const Mp1Header& lines = g_MapSet.Mp1().Header();
        report.AddLine(Format(texts::kProjectInfoDescriptionFormat, lines.GetTitle().c_str()));
        report.AddLine(
            Format(texts::kProjectInfoLinesFormat, L(lines.recordCount), L(lines.sortedCount)));
        report.AddLine(Format(texts::kProjectInfoPointsFormat,
                              L(g_MapSet.Mp4().Header().recordCount),
                              L(g_MapSet.Mp4().Header().sortedCount)));
        report.AddLine(
            Format(texts::kProjectInfoNamesFormat, L(g_MapSet.Mp3().Header().recordCount)));
        report.AddLine(Format(texts::kProjectInfoSortSizeFormat, L(lines.sortSize)));
        report.AddLine(
            Format(texts::kProjectInfoAddressFormat, L(g_MapSet.Mp2().Header().recordCount)));
    }
    report.AddLine(" ");
    // The route file name is a fixed-length text field; when it is empty, the no-route line is
    // printed in place of the format.
    const std::string route = fixed_text::Get(g_Project.routeFile, sizeof g_Project.routeFile);
    report.AddLine(route.empty() ? std::string(texts::kProjectInfoNoRoute)
                                 : Format(texts::kProjectInfoRouteFormat, route.c_str()));
    report.AddLine(" ");
    report.Show();
}
