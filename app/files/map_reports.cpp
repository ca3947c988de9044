/*
 * Builds two text reports in the shared report file and shows them. ShowMapInformation selects one
 * slot's map, counts its features with CountMapFeatures, and writes a title, today's date, a table
 * of line types named from the project's line labels, record totals, name counts by kind and the
 * summed size of the map's part files. ShowProjectInformation instead selects each slot in turn
 * and prints the record counts stored in its headers, then the project's route file. Both call
 * Reset first, so each report replaces the last, and both end with Show.
 */
#include "app/files/map_reports.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "mapdata/fixed_text.h"
#include "mapdata/map_feature_counts.h"
#include "mapdata/map_set.h"
#include "platform/format_text.h"
#include "platform/gui/wait_cursor.h"
#include "project/project_record.h"
#include "project/record_file_io.h"
#include "report/report_file.h"
#include "texts/user_texts.h"

namespace {

// The six part files of a map; TotalFileSize appends each to the map's name to form that file's
// path.
constexpr const char* kPartExtensions[] = {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"};

// Every count of the report as the C runtime's long, which the formats name.
long L(int64_t value) {
    return static_cast<long>(value);
}

// Today as MM/DD/YY.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Eight characters and the NUL fit in the 16-byte buffer; localtime_r fills the local struct
    // rather than shared static storage.
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    return text;
}

// The sizes of the six part files; a missing file counts 0.
int64_t TotalFileSize(const std::string& base) {
    int64_t total = 0;
    for (const char* extension : kPartExtensions) {
        const int64_t size = FileSize(base + extension);
        // A size of 0 or less adds nothing, so sizes 1200 and 300 with one part missing give 1500.
        if (size > 0) total += size;
    }
    return total;
}

}  // namespace

void ShowMapInformation(int16_t slot) {
    // Every count below is read from the selected map set, so the slot must be selected first;
    // when selection fails, Reset is never reached and the previous report is left as it was.
    if (!g_MapSet.SelectMap(slot)) return;
    // The cursor object lives to the end of the function, so the wait cursor covers counting,
    // writing and showing.
    platform::gui::CWaitCursor wait;
    const std::string name = g_MapSet.Names().Name(slot);
    const Mp1Header& header = g_MapSet.Mp1().Header();
    ReportFile& report = g_ReportFile;
    report.Reset();
    report.AddTitle(platform::FormatText(texts::kMapInfoTitleFormat, name.c_str()));
    report.AddLine(" ");
    report.AddLine(Today());
    report.AddLine(
        platform::FormatText(texts::kMapInfoDescriptionFormat, header.GetTitle().c_str()));

    // These counts come from reading the records themselves, unlike the project report, which
    // reads header fields.
    const MapFeatureCounts counts = CountMapFeatures(g_MapSet);
    report.AddLine(" ");
    report.AddLine(texts::kMapInfoStreetsHeading);
    report.AddLine(texts::kMapInfoStreetsColumns);
    for (int type = 0; type < MapFeatureCounts::kLineTypes; ++type) {
        // The label name is a fixed-width field, so its size is passed along with it.
        const std::string label = fixed_text::Get(g_Project.lineLabels[type].name,
                                                  sizeof g_Project.lineLabels[type].name);
        report.AddLine(platform::FormatText(texts::kMapInfoStreetRowFormat, label.c_str(),
                                            L(counts.lines[type]), L(counts.withBlocks[type])));
    }
    report.AddLine(" ");

    report.AddLine(texts::kMapInfoTotalsHeading);
    // The first figure of each totals line is the part file's record count; the others come from
    // the feature count: deleted lines, deleted and lost points, empty names.
    report.AddLine(platform::FormatText(texts::kMapInfoLinesFormat, L(g_MapSet.Mp1().Count()),
                                        L(counts.deletedLines)));
    report.AddLine(platform::FormatText(texts::kMapInfoPointsFormat, L(g_MapSet.Mp4().Count()),
                                        L(counts.deletedPoints), L(counts.lostPoints)));
    report.AddLine(platform::FormatText(texts::kMapInfoNamesFormat, L(g_MapSet.Mp3().Count()),
                                        L(counts.emptyNames)));
    report.AddLine(platform::FormatText(texts::kMapInfoBlocksFormat, L(g_MapSet.Mp2().Count())));
    report.AddLine(" ");

    report.AddLine(texts::kMapInfoNamesHeading);
    report.AddLine(platform::FormatText(texts::kMapInfoStreetNamesFormat,
                                        L(counts.namesByKind[NameRecord::KIND_STREET])));
    report.AddLine(platform::FormatText(texts::kMapInfoPointNamesFormat,
                                        L(counts.namesByKind[NameRecord::KIND_POINT])));
    report.AddLine(platform::FormatText(texts::kMapInfoBoundaryNamesFormat,
                                        L(counts.namesByKind[NameRecord::KIND_BOUNDARY])));
    report.AddLine(platform::FormatText(texts::kMapInfoZipNamesFormat,
                                        L(counts.namesByKind[NameRecord::KIND_ZIP])));
    report.AddLine(" ");

    // The map's name serves as the base path of its part files.
    report.AddLine(platform::FormatText(texts::kMapInfoFileSizeFormat, L(TotalFileSize(name))));
    report.AddLine(" ");
    report.Show();
}

void ShowProjectInformation() {
    platform::gui::CWaitCursor wait;
    ReportFile& report = g_ReportFile;
    report.Reset();
    report.AddTitle(texts::kProjectInfoTitle);
    report.AddLine(" ");
    report.AddLine(texts::kProjectInfoMapFiles);
    // Slots are printed numbered from 1, so slot 0 appears as 1.
    for (int16_t slot = 0; slot < MapSet::SLOTS; ++slot) {
        // Each slot is selected before its name is read, so running this report changes which map
        // is selected.
        const int16_t selected = g_MapSet.SelectMap(slot);
        const std::string name = g_MapSet.Names().Name(slot);
        // An unnamed slot gets the empty-slot line whatever SelectMap returned.
        if (name.empty()) {
            report.AddLine(platform::FormatText(texts::kProjectInfoEmptySlotFormat, slot + 1));
            continue;
        }
        if (!selected) {
            // The map's files are gone: its name alone, not the headers of the map selected
            // before it.
            report.AddLine(
                platform::FormatText(texts::kProjectInfoMapFormat, slot + 1, name.c_str(), ""));
            continue;
        }
        // Only a return of exactly 1 counts as read-only; any other value is shown as read-write.
        const std::string_view access = g_MapSet.IsMapReadOnly(slot) == 1
                                            ? texts::kProjectInfoReadOnly
                                            : texts::kProjectInfoReadWrite;
        report.AddLine(platform::FormatText(texts::kProjectInfoMapFormat, slot + 1, name.c_str(),
                                            access.data()));
        // From here the figures are header fields of the selected map (record and sorted counts,
        // sort size), not counts over its records.
        const Mp1Header& lines = g_MapSet.Mp1().Header();
        report.AddLine(
            platform::FormatText(texts::kProjectInfoDescriptionFormat, lines.GetTitle().c_str()));
        report.AddLine(platform::FormatText(texts::kProjectInfoLinesFormat, L(lines.recordCount),
                                            L(lines.sortedCount)));
        report.AddLine(platform::FormatText(texts::kProjectInfoPointsFormat,
                                            L(g_MapSet.Mp4().Header().recordCount),
                                            L(g_MapSet.Mp4().Header().sortedCount)));
        report.AddLine(platform::FormatText(texts::kProjectInfoNamesFormat,
                                            L(g_MapSet.Mp3().Header().recordCount)));
        report.AddLine(platform::FormatText(texts::kProjectInfoSortSizeFormat, L(lines.sortSize)));
        report.AddLine(platform::FormatText(texts::kProjectInfoAddressFormat,
                                            L(g_MapSet.Mp2().Header().recordCount)));
    }
    report.AddLine(" ");
    // The route name is a fixed-width field; when it is empty, the no-route text is printed
    // instead of the route format.
    const std::string route = fixed_text::Get(g_Project.routeFile, sizeof g_Project.routeFile);
    report.AddLine(route.empty()
                       ? std::string(texts::kProjectInfoNoRoute)
                       : platform::FormatText(texts::kProjectInfoRouteFormat, route.c_str()));
    report.AddLine(" ");
    report.Show();
}
