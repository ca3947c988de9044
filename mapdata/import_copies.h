// The copies that let a street and line import that stops leave the map as it was before it,
// and that put the map back when an import did not finish (a crash, a kill, a power cut).
//
// The import writes four of the map's part files: .MP1 (lines appended, the header's counts and
// box), .MP2 (address blocks appended), .MP3 (names appended, the boxes of names it reuses
// widened in place) and .MP6 (ZIP+4 records appended); .MP4 and .MP5 it never writes. Before it
// reads a record, each of the four is copied beside it as part file + ".before-import"
// ("Demo.mp1" -> "Demo.mp1.before-import", the part file named as it is spelled on the disk).
// A copy is made whole under that name + ".new", synced to the disk and only then renamed, so a
// copy under its own name is always whole.
//
// The copy of .MP1 says that the copies are a whole set, as a database's journal says that its
// transaction did not end: it is renamed in last, once the other three are on the disk, and
// removed first, once the import's writes are on the disk; the put-back renames it last, and
// only when the other three went back. So at whatever moment the program ends:
// - with the .MP1 copy there, the copies still there, renamed back over their part files, give
//   the map before the import (the import had not started, had written part of itself, or was
//   being put back; a copy already renamed back is no longer there). Whoever opens the map next
//   (MapFile::Open: every program, every command) puts it back so, removes the copies and has
//   the map's opener say so once (UnfinishedImport). No one keeps the half-imported map.
// - without it, the part files are a whole map (the import had not started, or it was whole and
//   on the disk) and any other copy is of no use: the next import removes it.
//
// The put-back holds the map's exclusive lock (the .MP1 file opened with share mode 0, as a map
// being imported into is held): a map that another program holds (an import still running) is
// left alone, and so is one that an import of this program is writing.
//
// The copies cost one read and write of the four files in the kernel and a few syncs; an open
// that finds no .MP1 copy costs two lookups (lstat) more.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/user_texts.h"

class Bfile;
class MapFile;
class MapSet;

// What opening a map found of an import that did not finish, and what came of it.
struct UnfinishedImport {
    enum class Outcome {
        None,        // no .MP1 copy: nothing to put back
        InUse,       // copies there, but another program holds the map: left alone
        PutBack,     // put back as it was before that import, the copies removed
        ReadOnly,    // a part file, a copy or the folder cannot be written: nothing changed
        NotPutBack,  // a copy could not be renamed back (`left` names those still there)
    };
    Outcome outcome = Outcome::None;
    std::string map;                          // the map's base name, as the opener gave it
    std::vector<texts::ImportCopyName> left;  // ReadOnly, NotPutBack: the copies to rename back

    // What the program says of it (empty for None and InUse).
    std::string Text() const;
};

// Puts back the map `base` (its part files base + ".mp1" ...) from the copies of an import that
// did not finish, when the .MP1 copy is there. A map put back (or left alone) opens as before;
// one left ReadOnly or NotPutBack is half imported and must not be opened.
[[nodiscard]] UnfinishedImport PutBackUnfinishedImport(std::string_view base);

// Where a map's opener hands what it found (anything but None and InUse), for the program to
// say it: the map program in a box, vxmap on its standard error. Until one is set, nothing is
// said.
void SetUnfinishedImportNotice(std::function<void(const UnfinishedImport&)> notice);
void NoticeUnfinishedImport(const UnfinishedImport& found);

class ImportCopies {
  public:
    enum class Start {
        Made,      // all four copies are there: the import may write
        LeftOver,  // the copies of an import that did not finish are there: nothing made
        Failed,    // a copy could not be made (FailedCopy): none is left, the map is as it was
    };

    ImportCopies() = default;
    // An import that ends without Remove or PutBack (an exception) is no longer this program's.
    ~ImportCopies();
    ImportCopies(const ImportCopies&) = delete;
    ImportCopies& operator=(const ImportCopies&) = delete;

    // Writes the current map's dirty headers of the four files (so that each copy holds the map
    // as the program has it), then makes the copies. While they are there, no opener of this
    // program puts the map back from them.
    [[nodiscard]] Start Make(MapFile& map);
    // After a whole import: syncs the four part files (dirty headers written), then removes the
    // copies. False when a sync or the removal of the .MP1 copy failed: the copies are still a
    // whole set, and the import is to be put back.
    [[nodiscard]] bool Remove(MapFile& map);
    // After an import that stopped, or copies found LeftOver: drops the four part files'
    // unwritten headers, closes the map and puts it back from the copies as an opener does,
    // then selects the map's slot again (a map opened without a slot has the four headers read
    // again), so that what the set holds is what the files hold. A map not put back leaves its
    // slot without a word: the caller says what was found (the copies left with it).
    [[nodiscard]] UnfinishedImport PutBack(MapSet& set);

    // The copy that Make could not make.
    const std::string& FailedCopy() const { return failedCopy_; }

  private:
    static constexpr size_t kParts = 4;
    // The four part files, .MP1 (whose copy marks a whole set) last.
    static std::array<Bfile*, kParts> Parts(MapFile& map);
    void Release();

    std::array<std::string, kParts> parts_;  // the part files' paths, as bound
    std::string failedCopy_;
    bool held_ = false;  // this program's import is writing the map
};
