// The street and boundary names of each open map by their upper-case text, with the address
// blocks of each name's lines, so that the address search takes the names that begin with the
// asked street name from memory, by bisection, and reads only the lines of those names: a street
// name answers an address only when its text begins with the asked name
// (NameRecord::MatchStreet), and every other name is passed over by the walk anyway.
//
// Each map's index has two parts, each made again once the files it comes from have changed:
// - the names, from the .MP3 file: on first use, and again after a name was written by this
//   program (Mp3File::WriteCount), for another file at the map's slot, another record count, or
//   a file that another program changed (its stamp, platform::FileStamp). The search reads each
//   name it takes from the file again, so a name changed within the same step of the file
//   system's clock as the one seen is never taken for what it was;
// - the lines of each name, from the .MP1, .MP2 and .MP3 files: the walk of each name's chain
//   over the whole map, as NameLineIterator gives it, made for all names in one pass over the
//   lines, keeping of each line that has an address block its record, its block and the block's
//   four house numbers. This part is made only from files that have settled (their last change
//   lies kSettleNs in the past, so that a second change within the same step of the clock
//   cannot pass unseen), together with the names read once more; until then, and for a name
//   whose lines the chain does not give (a name without a chain, whose lines the walk looks for
//   in the whole map), the search walks the lines in the files.
// The files are looked at once for each search (NewSearch), through the map's open handles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/name_record.h"
#include "platform/native_file.h"

class Bfile;
class MapSet;

class StreetNameIndex {
  public:
    // How long a map's files must have been left unchanged before the lines are taken into
    // memory from them.
    static constexpr int64_t kSettleNs = 2'000'000'000;
    // The top of the y window of a walk over the whole map (the window is 0 to this).
    static constexpr int32_t kWholeMapTop = 2147483600;

    // A line of a street name that has an address block: its .MP1 record, its block's .MP2
    // record and the block's house number ranges.
    struct StreetLine {
        int32_t line;
        int32_t block;
        int32_t leftFrom, leftTo, rightFrom, rightTo;
    };
    // A street or boundary name with a non-empty text.
    struct Street {
        int32_t record;   // in the .MP3 file
        NameRecord name;  // as it was read when the index was made
        // True when `lines` holds every line with an address block that the name's walk gives,
        // in its order; false when its lines are to be walked in the files.
        bool linesHeld = false;
        std::span<const StreetLine> lines;
    };

    // The next search begins: each map's files are looked at again at its first use.
    void NewSearch() { ++search_; }
    // The streets of the current map whose upper-case text begins with `upperPrefix`, by record
    // (none for an empty prefix). Valid until the next NewSearch.
    std::vector<const Street*> Candidates(MapSet& set, std::string_view upperPrefix);
    // 1 when the current map holds a non-empty name of any kind (the walk over every name
    // would give one).
    bool HasNames(MapSet& set);

    // Tests put another settling time in place of kSettleNs; the index forgets every map (the
    // maps of earlier tests may have had the same names and stamps).
    void SetSettleNs(int64_t settle) {
        settleNs_ = settle;
        maps_.clear();
    }
    // Tests put a file clock that steps once in `step` nanoseconds in place of the file
    // system's (as a FAT or network volume's steps of a second or two): the files' times are
    // taken down to their step, so that a change within one step shows only in this program's
    // write counts. 1 is the file system's own clock. The index forgets every map.
    void SetClockStepNs(int64_t step) {
        clockStepNs_ = step;
        maps_.clear();
    }

  private:
    struct Entry {
        std::string text;  // upper case
        size_t street;     // into MapIndex::streets
    };
    // What a part was made from: it stands while this stays the same.
    struct Source {
        std::string path;
        std::vector<platform::FileStamp> stamps;
        std::vector<uint64_t> writes;
        std::vector<int32_t> counts;
        bool operator==(const Source&) const = default;
    };
    struct MapIndex {
        uint64_t search = 0;  // the search during which the files were last looked at
        Source names;         // of the names part
        bool anyName = false;
        std::vector<Street> streets;  // by record
        std::vector<Entry> entries;   // by text, then record
        Source lines;                 // of the lines part; empty until it is made
        bool linesMade = false;
        std::vector<StreetLine> streetLines;
    };
    MapIndex& Current(MapSet& set);
    // Reads the names again; the lines part is dropped.
    void MakeNames(MapIndex& index, MapSet& set);
    void DropLines(MapIndex& index);
    // False when a line or block cannot be read (then no street holds its lines).
    bool MakeLines(MapIndex& index, MapSet& set);
    bool Settled(const Source& source) const;
    // The stamp of a part file of the current map, its times taken down to the clock's step.
    bool StampOf(Bfile& file, platform::FileStamp& stamp) const;

    std::vector<MapIndex> maps_;
    uint64_t search_ = 1;
    int64_t settleNs_ = kSettleNs;
    int64_t clockStepNs_ = 1;
};

// The program's index, shared by every address search.
StreetNameIndex& TheStreetNameIndex();
