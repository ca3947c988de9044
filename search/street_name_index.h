// The street and boundary names of each open map by their upper-case text, so that the address
// search reads only the names that begin with the asked street name instead of walking every
// name of every map: a street name answers an address only when its text begins with the asked
// name (NameRecord::MatchStreet), and every other name is passed over by the walk anyway.
//
// The index of a map is built from its .MP3 file on first use and again once the file has
// changed: a name written by this program (Mp3File::WriteCount), another file at the map's
// slot, or a file that another program changed (its size or modification time). Candidates
// come in record order, as the walk meets them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MapSet;

class StreetNameIndex {
  public:
    // The records, ascending, of the current map's non-empty street and boundary names whose
    // upper-case text begins with `upperPrefix` (empty for an empty prefix).
    std::vector<int32_t> Candidates(MapSet& set, std::string_view upperPrefix);
    // 1 when the current map holds a non-empty name of any kind (the walk over every name
    // would give one).
    bool HasNames(MapSet& set);

  private:
    struct Entry {
        std::string text;  // upper case
        int32_t record;
    };
    struct MapIndex {
        std::string path;
        uint64_t device = 0, inode = 0;
        int64_t size = -1, modified = 0;
        uint64_t writes = 0;
        int32_t count = -1;
        bool anyName = false;
        std::vector<Entry> entries;  // by text, then record
    };
    MapIndex& Current(MapSet& set);

    std::vector<MapIndex> maps_;
};

// The program's index, shared by every address search.
StreetNameIndex& TheStreetNameIndex();
