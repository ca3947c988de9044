// The map program's one store of maps: twelve slots, each naming a map by its base name (slot
// 11 is the real-time GPS map "GPS\GPS"), and the part files of MapFile, bound to the map of the
// current slot. Only one map is open at a time: every reader selects a slot first (SelectMap),
// which closes the part files of the previous map and opens those of the selected one.
//
// While a map is current its five part files stay open with the share mode of the access mode
// (g_MapAccessMode 0: read/write, exclusive), so a second program cannot open the same map
// until this one selects another slot or closes it.
//
// The walks below visit the lines, points, names and address blocks of the current map; the
// index variable holds the last record index, and a negative value starts a walk. Each gives 1
// with the record, 0 at the end. The iterators of map_iterators.h chain them over all slots.
#pragma once

#include <cstdint>
#include <cstring>

#include "mapdata/address_record.h"
#include "mapdata/map_file.h"
#include "mapdata/map_name_table.h"
#include "mapdata/match_flags.h"

// How map files are opened: 0 read/write and exclusive (what the program uses); -1 read-only,
// shared for reading; any other value by the permission of the .mp1 file (read-only and shared
// when it cannot be written, else read/write and exclusive).
extern int16_t g_MapAccessMode;
void SetMapAccessMode(int16_t mode);

class MapSet : public MapFile {
  public:
    static constexpr int16_t SLOTS = MapNameTable::SLOTS;
    static constexpr int16_t GPS_SLOT = MapNameTable::GPS_SLOT;

    MapSet() = default;
    MapSet(const MapSet&) = delete;
    MapSet& operator=(const MapSet&) = delete;

    MapNameTable& Names() { return names_; }
    const MapNameTable& Names() const { return names_; }
    int16_t CurrentSlot() const { return current_; }
    // No slot is current any more; the part files stay bound until the next selection, which
    // opens them again even for the same slot.
    void ResetCurrentSlot() { current_ = -1; }

    // ---- Slots and opening ----

    // MapFile's operations on a whole file set, which rebind or close the part files: they
    // leave no slot current, so that the next SelectMap opens its own map again instead of
    // reading and writing the files bound here.
    int16_t Create(char* name);
    int16_t Open(char* name, uint32_t access, uint32_t share, bool keepOpen = false);
    void Close();

    // Makes slot i current: 1 at once when it is current; 0 when i is outside 0..11, the slot
    // is empty or its .mp1 file does not exist (the slot keeps its name, no message). When the
    // part files fail to open (locked by another program, read-only under access mode 0,
    // damaged) the slot is emptied after Bfile's "Can't open file: %s", and the result is 0.
    int16_t SelectMap(int16_t i);
    // SelectMap(i), opening the map's files again also when slot i is current: the headers and
    // records read from them are dropped. For a reader that finds the files changed on disk
    // while the map was current (another map copied over them, as a map update is put in place).
    int16_t SelectMapAnew(int16_t i);
    // Puts the map `name` (a buffer of 256, made the base name in place) into slot i (0..11)
    // after opening it once; no slot is current afterwards. 0 when the .mp1 file is missing
    // or the map cannot be opened (the slot is then emptied).
    int16_t OpenMap(int16_t i, char* name);
    // Closes the part files, leaves no slot current and empties slot i.
    void CloseMap(int16_t i);
    void CloseAll();
    // 1 when the current map's .mp1 file cannot be written (or no map is current).
    int16_t IsReadOnly();
    // SelectMap(i) and IsReadOnly; 0 when the slot cannot be selected.
    int16_t IsMapReadOnly(int16_t i);
    // The projection of the first slot that can be selected (which stays current): 1. With
    // none: four zeros, scale 5.0 and 0.
    int16_t GetProjection(double& parallel1, double& parallel2, double& originLat,
                          double& originLong, double& mileScale);
    // The mile scale of the first slot that can be selected; 5.0 and 0 when none.
    int16_t GetMileScale(double& mileScale);
    // Selects the first slot after the current one (current + 1 .. 11) that can be selected.
    int16_t SelectNextMap();
    // The same, but only a map whose bounding box meets the rectangle.
    int16_t SelectNextMapInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Record counts of .MP3, .MP1 and .MP4 summed over every slot that can be selected,
    // saturating at the i32 range (a damaged header may claim any count).
    int32_t TotalNames();
    int32_t TotalLines();
    int32_t TotalPoints();

    // ---- Walks over the current map ----

    int16_t NextPoint(int32_t& i, PointRecord& point);
    // Points that are not deleted and lie in the rectangle, edges included.
    int16_t NextPointInRect(int32_t& i, PointRecord& point, int32_t x1, int32_t y1, int32_t x2,
                            int32_t y2);
    // Names with a non-empty text.
    int16_t NextName(int32_t& i, NameRecord& name);
    // The boundary-name chain: from the .MP3 header's head, then each name's next-boundary
    // link (the name in `name` is the one returned last). A chain that runs longer than the
    // name count (a damaged file with a loop) or links past the last name ends there.
    int16_t NextBoundaryName(int32_t& i, NameRecord& name);
    // Lines that are not deleted among those that may reach into the y window: in the sorted
    // part, from about the first whose higher end lies at or below ymax + sort size down to the
    // first whose higher end lies below ymin, then every line of the unsorted tail.
    // The steps that stay among cached lines inside the window are taken inline: a walk over
    // a map pays the rest (the start, the jump to the tail, a cache refill) once per map or
    // per cache run.
    int16_t NextLineInWindow(int32_t& i, LineRecord& line, int32_t ymin, int32_t ymax) {
        if (i >= 0) {
            Mp1File& lines = Mp1();
            const int32_t count = lines.Count();
            const int32_t sorted = lines.Header().sortedCount;
            while (i < count - 1) {
                const uint8_t* bytes = lines.CachedBytes(i + 1);
                if (bytes == nullptr) break;
                std::memcpy(&line, bytes, sizeof line);
                // Below the window in the sorted part: the jump to the tail is taken below.
                if (LineKey(line) < ymin && i + 1 < sorted) break;
                ++i;
                if (!line.IsDeleted()) return 1;
            }
        }
        return NextLineInWindowStep(i, line, ymin, ymax);
    }
    // One step of that walk on key bounds, deleted lines included. A map without lines gives
    // no line.
    int16_t StepLineInWindow(int32_t& i, LineRecord& line, int32_t lowKey, int32_t highKey);
    // Binary search of the sorted part of the line file (keys descending) for the key: the
    // last index probed; 0 when nothing is sorted.
    int32_t FindKey(int32_t key);
    static int32_t LineKey(const LineRecord& line) { return line.y1 > line.y2 ? line.y1 : line.y2; }
    // The line's next link for that name when it is greater than current, else -1.
    static int32_t NextLineOfName(int32_t name, const LineRecord& line, int32_t current);
    // The first line after current that is not deleted; -2 at the end.
    int32_t NextLiveLine(int32_t current);
    int16_t NextAddressBlock(int32_t& i, AddressBlockRecord& block);

    // ---- House numbers and address matching ----

    // The left and right house numbers at the point (px, py) beside the line: the numbers of a
    // block are laid along the middle 80 % of the line, from end 1 (the from numbers) to
    // end 2. A side without numbers gives 0.
    static void NumbersAtPoint(int32_t& left, int32_t& right, int32_t px, int32_t py,
                               const LineRecord& line, const AddressBlockRecord& block);
    // The point on the line where house number n stands (on the line itself: callers move it to
    // the side of the street with AddressBlockRecord::OffsetFromLine). 0 when the block has n
    // on neither side.
    static int16_t PointForNumber(int32_t n, int32_t& x, int32_t& y, const LineRecord& line,
                                  const AddressBlockRecord& block);
    // Compares the house number, the ZIP code (and ZIP+4 add-on) of the number's side, the
    // prefix and the suffix of the block with the query; a part left empty in the query matches
    // anything. On a match sets the number, suffix, prefix and ZIP flags, fills the result with
    // the number and the block's values, and gives 1. With useNearest the number may snap to the
    // nearest range end within the tolerance (NearestNumber, with the caller's `nearest`).
    int16_t MatchAddress(const AddressBlockRecord& block, const Zip4Record& zip4,
                         const AddressRecord& query, AddressRecord& result, int16_t& side,
                         MatchFlags& flags, int16_t useNearest, int32_t& nearest,
                         int32_t tolerance);

    // ---- Point maintenance on the current map (the caller checks IsReadOnly first) ----

    // Removes the point's information entry, empties its name and marks it deleted: the result
    // of the last write (the entry's removal shows only in DeletePointInfo's result).
    int16_t DeletePoint(int32_t i);
    // Gives the point a new name (cut to 29 characters). A name below the .MP3 first editable
    // index belongs to the map as built: the point then gets a new name record and the old one
    // is emptied.
    int16_t RenamePoint(const char* name, int32_t i);
    // Moves the point and widens the map's bounding box; the name keeps its old box.
    int16_t MovePoint(int32_t x, int32_t y, int32_t i);
    // The map's backup of the .MP5 text: the base name + ".BAK".
    std::string InfoBackupFileName() const;
    // Removes the point's information entry and renumbers the entries of the other points: 1
    // when done or the point has none.
    int16_t DeletePointInfo(int32_t i);
    // Removes entry n of the .MP5 text (1 at once for n < 0); see info_entry_rewrite.h.
    int16_t DeleteInfoEntry(int32_t n);
    // Replaces entry n of the .MP5 text by the lines of a text file, or appends it when n is
    // the entry count.
    int16_t WriteInfoEntry(const char* textFile, int32_t n);
    // The display name of a line into out (at least 30 characters): its one name, or
    // "LATER (EARLIER)" of its two names in alphabetical order, cut to 26 characters and "..."
    // when longer than 30.
    void LineDisplayName(const LineRecord& line, char* out);

    // ---- Sort and index build of the current map (map_set_index.cpp) ----

    // Sorts the line file, then the point file, by key descending (see map_sort.h: every
    // reference to a moved record follows it), sets both sorted counts, and clears the indexed
    // flag: the map is refused until it has been indexed. 0 when a sort failed.
    int16_t Sort();
    // The .MP1 sorted count: live lines in index order while keys do not rise and no line is
    // taller than the sort size. The .MP4 sorted count: live points with a position while y
    // does not rise.
    void ComputeSortedCounts();
    // The first non-empty name of a fitting kind whose text equals `text` (first character
    // exact, the rest without regard to case); -1 when none. Wanted kind 1: street or boundary
    // names; 2: ZIP codes; 3: point names; any other value: every kind.
    int32_t FindName(const char* text, int16_t kind);
    // Chains the live lines of street or boundary name n found in the name's y range, in the
    // walk's order; a name that no line carries is emptied. 0 on a failed read or write.
    int16_t IndexName(int32_t n);
    // Indexes every street or boundary name without a first item, chains the boundary names in
    // index order and, when all went well, sets the indexed flag: 1, else 0.
    int16_t BuildIndex();
    // Only the boundary chain, built again. 0 on a failed read or write.
    int16_t ChainBoundaryNames();

  private:
    // NextLineInWindow from any state: the start of the walk, the jump, a cache refill, the end.
    int16_t NextLineInWindowStep(int32_t& i, LineRecord& line, int32_t ymin, int32_t ymax);
    // Reads name n of the .MP3 file; a cleared name for -1 or an index past the last name.
    void ReadNameOrEmpty(int32_t n, NameRecord& name);

    MapNameTable names_;
    int16_t current_ = -1;
    int32_t boundarySteps_ = 0;  // names followed by the running NextBoundaryName walk
};

// The map program's map set.
extern MapSet g_MapSet;
