// vxmap: the map maintenance tool. Works on one map file set (base name, or the name of any of
// its part files) from the command line:
//
//   vxmap create MAP              creates an empty map file set; refuses a map that exists
//   vxmap header MAP              prints the headers of the map's part files
//   vxmap tomap MAP LAT LON       latitude/longitude (decimal or d:m:s) to map X Y
//   vxmap tolatlong MAP X Y       map X Y to latitude/longitude, decimal and d:m:s
//   vxmap sort MAP                sorts the lines and points by key; the map must be indexed next
//   vxmap index MAP               indexes the street and boundary names; the map may be used again
//   vxmap import [--latlong] MAP FILE
//                                 adds the streets and lines of an import text (see
//                                 mapdata/line_import.h), ends in X,Y or, with --latlong, in
//                                 latitude/longitude
//   vxmap tiger CSV FILE          converts TIGER address ranges into an import text in the
//                                 latitude/longitude form (tiger/convert.h)
//
// A street import leaves its segments unsorted and its new names unindexed: "sort" and then
// "index" complete such a map. A map that an import did not finish (the tool killed, a power
// cut) is put back as it was before that import by whichever command opens it next, which says
// so once (mapdata/import_copies.h).
//
// MAP is a base name without extension (the name of a part file is taken as its base name).
// Results go to standard output; messages go to standard error in one style, "vxmap: " and the
// text: the tool's own and the map program's (the message functions' boxes, through the seam
// below). Exit status 0 on success (and for --help, which prints the usage to standard output),
// 1 on failure, 2 on a wrong command line.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "mapdata/import_copies.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/line_import.h"
#include "mapdata/map_file.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/locale_setup.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"
#include "tiger/convert.h"

namespace {

constexpr int OK = 0;
constexpr int FAILED = 1;
constexpr int USAGE = 2;

int Usage(FILE* to = stderr) {
    std::fwrite(texts::kVxmapUsage.data(), 1, texts::kVxmapUsage.size(), to);
    return to == stderr ? USAGE : OK;
}

// The map engine's boxes as lines of this tool: "vxmap: " and each line of the text, without the
// "* " mark that the error boxes carry. Questions get the console seam's default answer; status
// texts (the sort's countdown) are not printed.
class ToolSeam : public platform::ConsoleSeam {
  public:
    int MessageBox(std::string_view text, std::string_view, uint32_t style) override {
        if (text.starts_with("* ")) text.remove_prefix(2);
        for (;;) {
            const size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            std::fprintf(stderr, texts::kVxmapMessageFormat, static_cast<int>(line.size()),
                         line.data());
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
        return platform::DefaultBoxAnswer(style);
    }
};

// The base name in a buffer of 256, as the map file functions take it.
bool NameBuffer(const char* text, char (&buffer)[256]) {
    if (std::strlen(text) >= sizeof(buffer)) {
        std::fprintf(stderr, texts::kVxmapNameTooLongFormat, text);
        return false;
    }
    std::strcpy(buffer, text);
    return true;
}

bool OpenForReading(MapFile& map, const char* text) {
    char name[256];
    if (!NameBuffer(text, name)) return false;
    if (map.Open(name, platform::GENERIC_READ, platform::FILE_SHARE_READ) == 1) return true;
    std::fprintf(stderr, texts::kVxmapCannotOpenMapFormat, text);
    return false;
}

// Equal parallels, parallels mirrored about the equator, an origin at a pole or a mile scale
// of 0 give no projection.
bool SetupProjection(const Mp1Header& h, LambertProjection& projection) {
    if (projection.Setup(h.parallel1, h.parallel2, h.originLat, h.originLong, h.mileScale)) {
        return true;
    }
    ErrorBox(texts::kLatLongParametersInvalid);
    return false;
}

bool ParseCoordinate(const char* text, int32_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

int Create(const char* text) {
    char name[256];
    if (!NameBuffer(text, name)) return FAILED;
    Tools::StripMapExtension(name);
    // Any of the six files (found without regard to case) is a map that creating would empty.
    for (const char* extension : {".mp1", ".mp2", ".mp3", ".mp4", ".mp5", ".mp6"}) {
        const std::string part = std::string(name) + extension;
        if (platform::PathExists(part)) {
            std::fprintf(stderr, texts::kVxmapMapExistsFormat, name,
                         platform::ResolvePath(part).c_str());
            return FAILED;
        }
    }
    MapFile map;
    if (!map.Create(name)) {
        std::fprintf(stderr, texts::kVxmapCannotCreateMapFormat, name);
        return FAILED;
    }
    std::printf(texts::kVxmapCreatedFormat, name);
    return OK;
}

int Header(const char* text) {
    MapFile map;
    if (!OpenForReading(map, text)) return FAILED;
    const Mp1Header& h1 = map.Mp1().Header();
    const Mp3Header& h3 = map.Mp3().Header();
    const Mp4Header& h4 = map.Mp4().Header();
    std::printf(texts::kVxmapMagicFormat, h1.GetMagic().c_str());
    std::printf(texts::kVxmapVersionFormat, h1.GetVersion().c_str());
    std::printf(texts::kVxmapTitleFormat, h1.GetTitle().c_str());
    std::printf(texts::kVxmapLinesFormat, h1.GetRecordCount(), h1.GetSortedCount());
    std::printf(texts::kVxmapMileScaleFormat, h1.GetMileScale());
    std::printf(texts::kVxmapParallelsFormat, h1.GetParallel1(), h1.GetParallel2());
    std::printf(texts::kVxmapOriginFormat, h1.GetOriginLat(), h1.GetOriginLong());
    int32_t x1, y1, x2, y2;
    h1.GetBounds(x1, y1, x2, y2);
    std::printf(texts::kVxmapBoundsFormat, x1, y1, x2, y2);
    std::printf(texts::kVxmapSortSizeFormat, static_cast<int32_t>(h1.sortSize));
    std::printf(texts::kVxmapIndexedFlagFormat, static_cast<unsigned>(h1.indexed));
    std::printf(texts::kVxmapAddressBlocksFormat, map.Mp2().Count());
    std::printf(texts::kVxmapNamesFormat, static_cast<int32_t>(h3.recordCount),
                static_cast<int32_t>(h3.firstEditable), static_cast<int32_t>(h3.boundaryHead));
    std::printf(texts::kVxmapPointsFormat, static_cast<int32_t>(h4.recordCount),
                static_cast<int32_t>(h4.sortedCount));
    std::printf(texts::kVxmapZip4RecordsFormat, map.Mp6().Count());
    std::printf(texts::kVxmapInformationFormat, map.CountInfoEntries());
    // Each check reports its own message ("Not a valid VX1 file." ...) on standard error, as
    // the open did for each count it cut ("Damaged map file: ...").
    const bool valid = h1.IsValid() & map.Mp2().Header().IsValid() & h3.IsValid() & h4.IsValid() &
                       map.Mp6().Header().IsValid();
    const bool whole = map.CountsCut() == 0;
    std::printf(texts::kVxmapValidFormat, !valid  ? texts::kVxmapNo
                                          : whole ? texts::kVxmapYes
                                                  : texts::kVxmapCountsCut.data());
    return valid && whole ? OK : FAILED;
}

int ToMap(const char* text, const char* latText, const char* lonText) {
    MapFile map;
    if (!OpenForReading(map, text)) return FAILED;
    LambertProjection projection;
    if (!SetupProjection(map.Mp1().Header(), projection)) return FAILED;
    double lat = 0.0, lon = 0.0;
    if (!LambertProjection::ParseDegrees(latText, lat)) {
        ErrorBox(texts::kLatitudeInvalid);
        return FAILED;
    }
    if (!LambertProjection::ParseDegrees(lonText, lon)) {
        ErrorBox(texts::kLongitudeInvalid);
        return FAILED;
    }
    int32_t x = 0, y = 0;
    if (!projection.ToMap(x, y, lat, lon)) {
        ErrorBox(texts::kCantConvertToXY);
        return FAILED;
    }
    std::printf("%" PRId32 " %" PRId32 "\n", x, y);
    return OK;
}

int ToLatLong(const char* text, const char* xText, const char* yText) {
    MapFile map;
    if (!OpenForReading(map, text)) return FAILED;
    LambertProjection projection;
    if (!SetupProjection(map.Mp1().Header(), projection)) return FAILED;
    int32_t x = 0, y = 0;
    double lat = 0.0, lon = 0.0;
    if (!ParseCoordinate(xText, x) || !ParseCoordinate(yText, y) ||
        !projection.ToLatLong(x, y, lat, lon)) {
        ErrorBox(texts::kConversionError);
        return FAILED;
    }
    std::printf("%.8f %.8f\n", lat, lon);
    double d1, m1, s1, d2, m2, s2;
    LambertProjection::DecimalToDms(lat, d1, m1, s1);
    LambertProjection::DecimalToDms(lon, d2, m2, s2);
    std::printf("%.0f:%.0f:%f, %.0f:%.0f:%f\n", d1, m1, s1, d2, m2, s2);
    return OK;
}

// Puts the map into slot 0 of a map set and makes it current, read/write and exclusive.
bool SelectForWriting(MapSet& set, const char* text) {
    char name[256];
    if (!NameBuffer(text, name)) return false;
    if (!set.OpenMap(0, name)) {
        std::fprintf(stderr, texts::kVxmapCannotOpenMapFormat, text);
        return false;
    }
    return set.SelectMap(0) == 1;
}

int Sort(const char* text) {
    MapSet set;
    if (!SelectForWriting(set, text)) return FAILED;
    const int16_t sorted = set.Sort();
    if (!sorted) std::fprintf(stderr, texts::kVxmapCannotSortFormat, text);
    std::printf(texts::kVxmapSortedLinesFormat, set.Mp1().Count(),
                static_cast<int32_t>(set.Mp1().Header().sortedCount));
    std::printf(texts::kVxmapSortedPointsFormat, set.Mp4().Count(),
                static_cast<int32_t>(set.Mp4().Header().sortedCount));
    if (!sorted) return FAILED;
    std::puts(texts::kVxmapIndexNext.data());
    return OK;
}

int Index(const char* text) {
    MapSet set;
    if (!SelectForWriting(set, text)) return FAILED;
    if (!set.BuildIndex()) {
        std::fprintf(stderr, texts::kVxmapCannotIndexFormat, text);
        return FAILED;
    }
    int32_t names = 0;
    int32_t i = -1;
    NameRecord name;
    while (set.NextName(i, name)) ++names;
    std::printf(texts::kVxmapIndexedNamesFormat, names);
    return OK;
}

// Imports into the map, then says how to complete it. A record that stops the import has its
// message on standard error and fails the command, without the count and the advice; the map is
// then as it was before the import, unless the message says otherwise.
int Import(const char* text, const char* importPath, bool latLong) {
    // The engine opens the import file without a message: say here why nothing was imported.
    // A device, a pipe, a socket or a folder is refused at once, never waited on.
    platform::FileError error = platform::FileError::None;
    if (!platform::StdioPtr(
            platform::OpenStdio(importPath, "rb", platform::OpenRule::RegularOnly, &error))) {
        const std::string refusal = platform::RefusedFileMessage(error, importPath);
        if (!refusal.empty()) ErrorBox(refusal);
        std::fprintf(stderr, texts::kVxmapCannotOpenImportFormat, importPath);
        return FAILED;
    }
    MapSet set;
    if (!SelectForWriting(set, text)) return FAILED;
    const LineImportResult imported = ImportLines(importPath, latLong ? 1 : 0, set);
    set.Close();
    if (!imported.complete) return FAILED;
    std::printf(texts::kImportedStreetsLinesFormat, static_cast<long>(imported.count));
    std::printf(texts::kVxmapImportNextFormat, text, text);
    return OK;
}

// What opening a map found of an import that did not finish, on standard error.
void SayUnfinishedImport(const UnfinishedImport& found) {
    const std::string text = found.Text();
    std::fprintf(stderr, texts::kVxmapMessageFormat, static_cast<int>(text.size()), text.data());
}

// Converts, then says what it did; fails when it converted no range or passed over most lines,
// naming the first line passed over and why.
int Tiger(const char* csvPath, const char* outPath) {
    tiger::ConvertCounts counts;
    if (!tiger::ConvertFile(csvPath, outPath, counts)) {
        if (counts.overBound) {
            std::fprintf(stderr, texts::kVxmapTigerOverBoundFormat, csvPath);
        } else if (!counts.missingColumn.empty()) {
            std::fprintf(stderr, texts::kVxmapTigerMissingColumnFormat, csvPath,
                         counts.missingColumn.c_str());
        } else {
            std::fprintf(stderr, texts::kVxmapTigerFailedFormat, csvPath, outPath);
        }
        return FAILED;
    }
    std::printf(texts::kVxmapTigerDoneFormat, counts.ranges, counts.skipped, counts.duplicates,
                counts.pairs, counts.segments);
    const tiger::NetworkCounts& n = counts.network;
    std::printf(texts::kVxmapTigerNetworkFormat, n.joinedEnds, n.junctions, n.tJunctions,
                n.crossings, n.overpasses, n.gaps, n.gapMetres, n.detours, n.detourMetres,
                n.shortLinks, n.keptShort, n.dropped);
    static_assert(std::size(texts::kVxmapTigerFaults) == tiger::kLineFaults);
    for (size_t k = 1; k < tiger::kLineFaults; ++k) {
        if (counts.faults[k] == 0) continue;
        const std::string_view why = texts::kVxmapTigerFaults[k];
        std::printf(texts::kVxmapTigerPassedOverFormat, counts.faults[k], counts.firstLineOf[k],
                    static_cast<int>(why.size()), why.data());
    }
    if (counts.unreadPostcodes > 0) {
        std::printf(texts::kVxmapTigerUnreadPostcodeFormat, counts.unreadPostcodes,
                    counts.firstUnreadPostcodeLine);
    }
    if (!counts.MostlyPassedOver()) return OK;
    const std::string_view why = texts::kVxmapTigerFaults[static_cast<size_t>(counts.FirstFault())];
    if (counts.lines == 0) {
        std::fprintf(stderr, texts::kVxmapTigerEmptyFormat, csvPath);
    } else if (counts.ranges == 0) {
        std::fprintf(stderr, texts::kVxmapTigerNoRangeFormat, csvPath, counts.FirstSkippedLine(),
                     static_cast<int>(why.size()), why.data());
    } else {
        std::fprintf(stderr, texts::kVxmapTigerMostlyPassedOverFormat, csvPath, counts.skipped,
                     counts.lines, counts.FirstSkippedLine(), static_cast<int>(why.size()),
                     why.data());
    }
    return FAILED;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseCLocale();
    // Never destroyed: the part files of the global map set may still report at exit.
    static ToolSeam* const seam = new ToolSeam;
    platform::SetSeam(seam);
    // Every command opens its map through MapFile::Open, which puts back a map that an import
    // did not finish: said here, once.
    SetUnfinishedImportNotice(SayUnfinishedImport);
    if (argc == 2 && std::string_view(argv[1]) == "--help") return Usage(stdout);
    if (argc < 3) return Usage();
    const std::string_view command = argv[1];
    if (command == "create" && argc == 3) return Create(argv[2]);
    if (command == "header" && argc == 3) return Header(argv[2]);
    if (command == "tomap" && argc == 5) return ToMap(argv[2], argv[3], argv[4]);
    if (command == "tolatlong" && argc == 5) return ToLatLong(argv[2], argv[3], argv[4]);
    if (command == "sort" && argc == 3) return Sort(argv[2]);
    if (command == "index" && argc == 3) return Index(argv[2]);
    if (command == "tiger" && argc == 4) return Tiger(argv[2], argv[3]);
    if (command == "import" && argc == 4) return Import(argv[2], argv[3], false);
    if (command == "import" && argc == 5 && std::string_view(argv[2]) == "--latlong") {
        return Import(argv[3], argv[4], true);
    }
    return Usage();
}
