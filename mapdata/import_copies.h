// The copies that let a street and line import that stops leave the map as it was before it.
//
// The import writes four of the map's part files: .MP1 (lines appended, the header's counts and
// box), .MP2 (address blocks appended), .MP3 (names appended, the boxes of names it reuses
// widened in place) and .MP6 (ZIP+4 records appended); .MP4 and .MP5 it never writes. Before it
// reads a record, each of the four is copied beside it as part file + ".before-import"
// ("Demo.mp1" -> "Demo.mp1.before-import"). A copy is made whole under that name + ".new",
// synced to the disk and only then renamed, so a copy under its own name is always whole; the
// import starts once all four are there and their folder is synced. A whole import syncs its
// part files before it removes the copies; one that stops renames the copies back over the part
// files (.MP1 first: the lines go first, so that a put-back cut short leaves no line that
// refers to a name or block that is gone) and opens the map again.
//
// So at whatever moment the program ends (a crash, a power cut), the part files and those
// copies that are there hold the map before the import: either the import had not started (each
// copy there is equal to its part file) or all four copies are there. A copy found when an
// import is about to start was left by one that did not finish: that import does not start, since
// copying the half-imported map would replace the one whole copy of the map before it.
//
// The copies cost one read and write of the four files and a few syncs: the part files of a map
// are read whole by its sort and index anyway.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "texts/user_texts.h"

class Bfile;
class MapFile;
class MapSet;

class ImportCopies {
  public:
    enum class Start {
        Made,      // all four copies are there: the import may write
        LeftOver,  // a copy of an import that did not finish is there: nothing made
        Failed,    // a copy could not be made (FailedCopy): none is left, the map is as it was
    };

    // Writes the current map's dirty headers of the four files (so that each copy holds the map
    // as the program has it), then makes the copies.
    [[nodiscard]] Start Make(MapFile& map);
    // After a whole import: syncs the four part files (dirty headers written), then removes the
    // copies. False when a sync or a removal failed: the copies not removed are still there
    // (Existing), the import's records are in the map.
    [[nodiscard]] bool Remove(MapFile& map);
    // After an import that stopped: drops the four part files' unwritten headers, closes the map
    // and renames each copy back over its part file, then selects the map's slot again (its
    // headers read anew). False when a copy could not be put back (Existing names those left).
    [[nodiscard]] bool PutBack(MapSet& set);

    // The copies that are on the disk now, each with the part file it keeps.
    std::vector<texts::ImportCopyName> Existing() const;
    // The copy that Make could not make.
    const std::string& FailedCopy() const { return failedCopy_; }

  private:
    static constexpr size_t kParts = 4;
    // The four part files in the order of the put-back.
    static std::array<Bfile*, kParts> Parts(MapFile& map);

    std::array<std::string, kParts> parts_;  // the part files' paths, as bound
    std::string failedCopy_;
};
