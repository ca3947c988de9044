// The copies that let a street and line import that stops leave the map as it was before it.
//
// The import writes four of the map's part files: .MP1 (lines appended, the header's counts and
// box), .MP2 (address blocks appended), .MP3 (names appended, the boxes of names it reuses
// widened in place) and .MP6 (ZIP+4 records appended); .MP4 and .MP5 it never writes. Before it
// reads a record, each of the four is copied beside it as part file + ".before-import"
// ("Demo.mp1" -> "Demo.mp1.before-import"). A copy is made whole under that name + ".new",
// synced to the disk and only then renamed, so a copy under its own name is always whole.
//
// The copy of .MP1 says that the copies are a whole set: it is renamed in last, once the other
// three are on the disk, and removed first, once the import's writes are on the disk; the
// put-back renames it last, and only when the other three went back. So at whatever moment the
// program ends (a crash, a power cut):
// - with the .MP1 copy there, the copies still there, renamed back over their part files, give
//   the map before the import (the import had not started, had written part of itself, or was
//   being put back). An import that finds it does not start, since copying the half-imported
//   map would replace the one whole copy of the map before it, and says which copies to rename.
// - without it, the part files are a whole map (the import had not started, or it was whole and
//   on the disk) and any other copy is of no use: the next import removes it.
//
// The copies cost one read and write of the four files in the kernel and a few syncs.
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
        LeftOver,  // the copies of an import that did not finish are there: nothing made
        Failed,    // a copy could not be made (FailedCopy): none is left, the map is as it was
    };

    // Writes the current map's dirty headers of the four files (so that each copy holds the map
    // as the program has it), then makes the copies.
    [[nodiscard]] Start Make(MapFile& map);
    // After a whole import: syncs the four part files (dirty headers written), then removes the
    // copies. False when a sync or the removal of the .MP1 copy failed: the copies are still
    // there (Existing), the import's records are in the map.
    [[nodiscard]] bool Remove(MapFile& map);
    // After an import that stopped: drops the four part files' unwritten headers, closes the map
    // and renames each copy back over its part file, then selects the map's slot again (a map
    // opened without a slot has the four headers read again), so that what the set holds is what
    // the files hold. False when a copy could not be put back (Existing names those left).
    [[nodiscard]] bool PutBack(MapSet& set);

    // The copies that are on the disk now, each with the part file it keeps.
    std::vector<texts::ImportCopyName> Existing() const;
    // The copy that Make could not make.
    const std::string& FailedCopy() const { return failedCopy_; }

  private:
    static constexpr size_t kParts = 4;
    // The four part files, .MP1 (whose copy marks a whole set) last.
    static std::array<Bfile*, kParts> Parts(MapFile& map);

    std::array<std::string, kParts> parts_;  // the part files' paths, as bound
    std::string failedCopy_;
};
