// libFuzzer target of the search engines: any bytes as the records of a map, which every search
// must read without going outside the map's records.
#include "tests/fuzz/map_search_fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/upper_case.h"
#include "platform/modal_seam.h"
#include "project/program_folders.h"
#include "report/report_file.h"
#include "search/address_search.h"
#include "search/cross_street_search.h"
#include "search/highlight_list.h"
#include "search/name_search.h"
#include "search/point_search.h"
#include "search/street_name_index.h"
#include "search/zip_search.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"

namespace {

// Base name of the map's part files. The same text fills the name buffer passed to OpenMap.
constexpr const char* kMap = "fuzz-map";

// Reports a failed check under this target's name through FuzzCheck, which aborts.
void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "map_search_fuzz", what);
}

// Boxes and status texts of a damaged map are expected; nobody answers them.
class SilentSeam : public platform::ModalSeam {
  public:
    // Answers every box with IDOK without showing it, and drops status texts, so a damaged map
    // never waits on a user.
    int MessageBox(std::string_view, std::string_view, uint32_t) override { return platform::IDOK; }
    void SetStatusText(int, std::string_view) override {}
};

// Hands out the input's bytes, zeros once it is used up.
class Bytes {
  public:
    // The reader does not copy the input. It must stay alive while the map is written.
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Once the input is used up, it returns 0. A short input therefore gives zero counts and
    // zero-filled records. For example, a 3-byte input sets only the line, block and name counts.
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    // Appends the next count bytes of the input, or zeros once it runs out.
    void Raw(testing_support::ByteWriter& w, size_t count) {
        for (size_t i = 0; i < count; ++i) w.U8(Next());
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct Counts {
    int32_t lines, blocks, names, points, zip4;
};

// The input is consumed in a fixed order: five counts, the sorted count, then the records of .mp1,
// .mp2, .mp3, .mp4 and .mp6. Changing the order changes what every input means. Each count is
// taken modulo 16, so a byte of 0x23 gives 3 lines.
Counts WriteDamagedMap(const uint8_t* data, size_t size) {
    using testing_support::ByteWriter;
    Bytes bytes(data, size);
    Counts n{};
    n.lines = bytes.Next() % 16;
    n.blocks = bytes.Next() % 16;
    n.names = bytes.Next() % 16;
    n.points = bytes.Next() % 16;
    n.zip4 = bytes.Next() % 16;
    testing_support::Mp1HeaderFields mp1;
    mp1.recordCount = n.lines;
    // Dividing by lines + 1 keeps the divisor nonzero when there are no lines, and lets the sorted
    // count equal the line count. For example, with 3 lines a byte of 10 gives 10 % 4 = 2.
    mp1.sortedCount = bytes.Next() % (n.lines + 1);
    // The whole coordinate range, so that every rectangle walk takes the map.
    mp1.minX = mp1.minY = 1;
    mp1.maxX = mp1.maxY = 2147483647;
    struct Part {
        const char* extension;
        testing_support::PartHeaderFields header;
        size_t headerSize;
        int32_t count;
        size_t recordSize;
    };
    {
        ByteWriter w;
        testing_support::WriteMp1Header(w, mp1);
        // Each line record is 42 bytes taken straight from the input after the header, with no
        // checking.
        bytes.Raw(w, size_t(n.lines) * 42);
        w.WriteTo(std::string(kMap) + ".mp1");
    }
    // The header size, record count and record size of each remaining part. Every record byte
    // comes from the input.
    for (Part part : {Part{".mp2", testing_support::Mp2Defaults(), 64, n.blocks, 36},
                      Part{".mp3", testing_support::Mp3Defaults(), 128, n.names, 56},
                      Part{".mp4", testing_support::Mp4Defaults(), 64, n.points, 28},
                      Part{".mp6", testing_support::Mp6Defaults(), 64, n.zip4, 8}}) {
        ByteWriter w;
        part.header.recordCount = part.count;
        testing_support::WritePartHeader(w, part.header, part.headerSize);
        bytes.Raw(w, size_t(part.count) * part.recordSize);
        w.WriteTo(std::string(kMap) + part.extension);
    }
    // The .mp5 file holds only the banner and takes nothing from the input.
    ByteWriter w;
    w.Raw(testing_support::MP5_BANNER);
    w.WriteTo(std::string(kMap) + ".mp5");
    return n;
}

// A record of −1 is allowed for any highlight. A street highlight must also name one of the lines
// written.
void CheckHighlights(HighlightList& list, const Counts& n) {
    HighlightItem item;
    for (int32_t i = 0; i < list.Count(); ++i) {
        Check(list.ReadItem(i, item) == 1, "a highlight cannot be read");
        Check(item.record >= -1, "a highlight's record below -1");
        if (item.kind == HighlightItem::KIND_STREET) Check(item.record < n.lines, "a lost street");
    }
}

// The lines the name index of the address search holds for a street are the lines with an
// address block that the walk of the name gives (NameLineIterator over the whole map).
void CheckIndexedLines(MapSet& set, int32_t names) {
    // The search steps before this may leave another selection, so the map is selected again
    // before the index reads it.
    Check(set.SelectMap(0) == 1, "cannot select the map");
    StreetNameIndex index;
    index.SetSettleNs(0);  // the map was written just now; take it as it is
    index.NewSearch();
    for (int32_t i = 0; i < names; ++i) {
        NameRecord name;
        if (!set.Mp3().Read(i, name) || name.Text().empty()) continue;
        std::string text(name.Text());
        UpperCase(text.data());
        // The name is upper-cased in place before the index is asked for candidates. A candidate
        // counts only if it is this very record and its lines are held.
        for (const StreetNameIndex::Street* street : index.Candidates(set, text)) {
            if (street->record != i || !street->linesHeld) continue;
            std::vector<StreetNameIndex::StreetLine> walked;
            LineRecord line;
            // Next fills line and returns its record number, and returns a negative value at the
            // end of the walk.
            NameLineIterator walk(i, line, set, 0, StreetNameIndex::kWholeMapTop);
            for (int32_t k = walk.Next(); k >= 0; k = walk.Next()) {
                AddressBlockRecord block;
                // Lines without an address block, or whose block cannot be read, are left out of
                // the walk. The index is expected to leave them out too.
                if (line.addressBlock < 0 || !set.Mp2().ReadCached(line.addressBlock, block)) {
                    continue;
                }
                walked.push_back({k, line.addressBlock, block.leftFrom, block.leftTo,
                                  block.rightFrom, block.rightTo});
            }
            bool same = walked.size() == street->lines.size();
            // The same lines must appear in the same order, compared field by field through their
            // bytes.
            for (size_t k = 0; same && k < walked.size(); ++k) {
                same = std::memcmp(&walked[k], &street->lines[k], sizeof walked[k]) == 0;
            }
            Check(same, "the index holds other lines of a street than its walk gives");
        }
    }
}

}  // namespace

namespace testing_support {

// Installs the silent seam before anything can raise a box, writes the damaged map, then runs the
// name, cross-street, address, ZIP, point and point-group searches over it, checking each result's
// record against the counts written. It returns the sum of the result counts. The set is closed
// inside its scope before the seam is removed.
int32_t SearchDamagedMapOnce(const uint8_t* data, size_t size) {
    SilentSeam seam;
    platform::SetSeam(&seam);
    InitStartDir();
    const Counts n = WriteDamagedMap(data, size);
    int32_t results = 0;
    {
        MapSet set;
        char name[256] = "fuzz-map";
        Check(set.OpenMap(0, name) == 1, "cannot open the map");
        HighlightList list;
        // The highlight list lives in the start folder, which InitStartDir set just before.
        Check(list.Open(g_StartDir) == 1, "no highlight list");

        // Street names, plain and with ZIP codes, the lines of each and its cross streets.
        for (uint8_t withZip : {0, 1}) {
            NameSearch names(set);
            SetNameSearchTexts("", "");
            // The name search runs twice, without and then with ZIP codes. Each chosen name is
            // highlighted and searched for cross streets.
            names.withZip = withZip;
            names.includeWater = 1;
            names.Search();
            for (int32_t i = 0; i < names.results.Count(); ++i) {
                Check(names.results.ReadItem(i, &names.chosen) == 1, "a name cannot be read");
                Check(names.chosen.record >= 0 && names.chosen.record < n.names, "a lost name");
                // The map was opened in slot 0, so every name must come from slot 0.
                Check(names.chosen.slot == 0, "a name of another map");
                names.HighlightChosen(list);
                CheckHighlights(list, n);
                CrossStreetSearch cross(set);
                cross.FindCrossStreets(names, names.chosen.record);
                Check(cross.EndPointCount() <= CrossStreetSearch::kMaxEndPoints, "end points");
                // Counts the name itself plus each of its cross streets.
                results += 1 + cross.crossResults.Count();
            }
        }

        // An address on each street name, with a ZIP+4 code, relaxed until found or given up.
        for (int32_t i = 0; i < n.names && i < 4; ++i) {
            set.SelectMap(0);
            NameRecord street;
            if (!set.Mp3().Read(i, street)) continue;
            for (uint8_t autoSearch : {0, 1}) {
                g_AutoSearch = autoSearch;
                AddressRecord address;
                address.Parse(("123 " + std::string(street.Text())).c_str());
                std::snprintf(address.zip, sizeof address.zip, "%s", "12345-6789");
                AddressSearch search(set, 1893);
                MatchFlags flags;
                const int16_t found = search.Search(address, flags);
                // Found must be 1 exactly when results exist, unless the search reported a stop.
                Check(found == (search.Count() > 0 ? 1 : 0) || flags.stop, "a wrong result");
                Check(found || !flags.IsComplete(), "a miss described as found");
                AddressSearch::DescribeResult(address, flags);
                for (int32_t k = 0; k < search.Count(); ++k) {
                    PickListItem item{};
                    Check(search.ReadItem(k, &item) == 1, "an address cannot be read");
                    Check(item.TailRecord() >= 0 && item.TailRecord() < n.lines, "a lost line");
                }
                results += search.Count();
            }
            g_AutoSearch = 1;
        }

        CheckIndexedLines(set, n.names);

        // ZIP codes and their lines.
        ZipSearch zips(set);
        // Every ZIP found is highlighted. The highlight list's count adds to the results.
        zips.Find("");
        for (int32_t i = 0; i < zips.Count(); ++i) {
            Check(zips.ReadItem(i, &zips.chosen) == 1, "a ZIP cannot be read");
            Check(zips.chosen.TailRecord() < n.names, "a lost ZIP name");
            zips.HighlightChosen(list);
            CheckHighlights(list, n);
            results += list.Count();
        }

        // Points, lost ones, and the groups inside each boundary name.
        PointSearch points(set);
        results += points.Find("", "");
        points.lostOnly = 1;
        // The second Find runs with lostOnly set. The loop below then checks the results it
        // leaves.
        results += points.Find("", "");
        for (int32_t i = 0; i < points.results.Count(); ++i) {
            PickListItem item{};
            Check(points.results.ReadItem(i, &item) == 1, "a point cannot be read");
            Check(item.TailRecord() >= 0 && item.TailRecord() < n.points, "a lost point");
        }
        ReportFile report;
        Check(report.Open() == 1, "no report file");
        // The first pass (i = −1) runs with cleared criteria and no boundary. Later passes set the
        // boundary name "AREA" with record i, up to the fourth name.
        for (int32_t i = -1; i < n.names && i < 4; ++i) {
            PointGroupSearch::ClearCriteria();
            if (i >= 0) {
                std::snprintf(g_GroupBoundaryName, sizeof g_GroupBoundaryName, "%s", "AREA");
                g_GroupBoundaryRecord = i;
            }
            PointGroupSearch group(set);
            results += group.Search(report);
            group.HighlightResults(list);
            CheckHighlights(list, n);
        }
        // The criteria are global, so they are cleared again to keep them from carrying into the
        // next input.
        PointGroupSearch::ClearCriteria();
        set.CloseAll();
    }
    platform::SetSeam(nullptr);
    return results;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, so that its files meet nobody else's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

// Each input is searched once. The checks inside abort on a broken rule, so the return value is
// always 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::SearchDamagedMapOnce(data, size);
    return 0;
}
