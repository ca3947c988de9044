#include "mapdata/import_copies.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <utility>

#include "mapdata/map_set.h"
#include "platform/durable_file.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"

namespace {

constexpr const char* kCopySuffix = ".before-import";
constexpr const char* kNewSuffix = ".new";
// The part files that an import writes, in the order of ImportCopies::Parts: .MP1 last.
constexpr std::array<const char*, 4> kExtensions = {".mp2", ".mp6", ".mp3", ".mp1"};

// The copy of a part file: the part file's name as the disk spells it, and the suffix. So every
// opener finds it with one lookup, by whatever spelling it names the map.
std::string CopyOf(const std::string& part) {
    return platform::ResolvePath(part) + kCopySuffix;
}

// The file is there under this very name (one lookup: no search of the folder for another
// spelling, as a path that is not there would cost).
bool IsThere(const std::string& resolved) {
    struct stat st;
    return lstat(resolved.c_str(), &st) == 0;
}

void RemoveIfThere(const std::string& resolved) {
    if (IsThere(resolved)) platform::RemoveFile(resolved);
}

// The maps that an import of this program is writing, by the absolute path of their .MP1 file:
// their copies are that import's to remove or put back.
std::set<std::string>& HeldMaps() {
    static std::set<std::string> held;
    return held;
}

std::string HeldKey(const std::string& mp1) {
    const std::string resolved = platform::ResolvePath(mp1);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
    return ec ? resolved : absolute.lexically_normal().string();
}

std::function<void(const UnfinishedImport&)>& Notice() {
    static std::function<void(const UnfinishedImport&)> notice;
    return notice;
}

using Parts = std::array<std::string, 4>;

std::vector<texts::ImportCopyName> CopiesThere(const Parts& parts) {
    std::vector<texts::ImportCopyName> there;
    // In the order of the put-back: .MP1 last.
    for (const std::string& part : parts) {
        const std::string copy = CopyOf(part);
        if (IsThere(copy)) there.push_back({copy, platform::ResolvePath(part)});
    }
    return there;
}

// A file without a write bit is read-only for every user (root included), and so is a folder:
// the map is not to be changed then, not even put back.
bool AnyReadOnly(const Parts& parts) {
    if (platform::IsReadOnly(platform::FolderOf(parts.back()))) return true;
    for (const std::string& part : parts) {
        if (platform::IsReadOnly(part) || platform::IsReadOnly(CopyOf(part))) return true;
    }
    return false;
}

UnfinishedImport PutBackCopies(const Parts& parts, std::string map) {
    UnfinishedImport found;
    found.map = std::move(map);
    const std::string& mp1 = parts.back();
    const std::string marker = CopyOf(mp1);
    if (!IsThere(marker)) return found;
    found.outcome = UnfinishedImport::Outcome::InUse;
    if (HeldMaps().contains(HeldKey(mp1))) return found;
    // The map's lock, as an importer holds it: an import still running keeps it.
    platform::NativeFile lock;
    if (!lock.Open(mp1, platform::GENERIC_READ, 0, platform::OPEN_EXISTING) &&
        lock.LastError() == platform::FileError::SharingViolation) {
        return found;
    }
    // Another opener may have put it back while this one waited for the lock.
    if (!IsThere(marker)) {
        found.outcome = UnfinishedImport::Outcome::None;
        return found;
    }
    if (AnyReadOnly(parts)) {
        found.outcome = UnfinishedImport::Outcome::ReadOnly;
        found.left = CopiesThere(parts);
        return found;
    }
    // A copy no longer there was renamed back by a put-back that the end of the program cut
    // short: the .MP1 copy goes only after the others.
    bool putBack = true;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string copy = CopyOf(parts[i]);
        if (IsThere(copy) && !platform::ReplaceFile(copy, parts[i])) putBack = false;
    }
    if (putBack && platform::SyncFolderOf(marker) && platform::ReplaceFile(marker, mp1)) {
        // Put back: a sync that fails now leaves it to the system's own writing.
        [[maybe_unused]] const bool synced = platform::SyncFolderOf(marker);
        for (const std::string& part : parts) RemoveIfThere(CopyOf(part) + kNewSuffix);
        found.outcome = UnfinishedImport::Outcome::PutBack;
    } else {
        found.outcome = UnfinishedImport::Outcome::NotPutBack;
        found.left = CopiesThere(parts);
    }
    return found;
}

}  // namespace

std::string UnfinishedImport::Text() const {
    switch (outcome) {
        case Outcome::PutBack:
            return texts::UnfinishedImportPutBack(map);
        case Outcome::ReadOnly:
            return texts::UnfinishedImportReadOnly(map);
        case Outcome::NotPutBack:
            return texts::UnfinishedImportNotPutBack(map, left);
        case Outcome::None:
        case Outcome::InUse:
            break;
    }
    return {};
}

UnfinishedImport PutBackUnfinishedImport(std::string_view base) {
    // The common case, a map without the .MP1 copy, costs two lookups (lstat) more than its open.
    if (!IsThere(CopyOf(std::string(base) + kExtensions.back()))) return {};
    Parts parts;
    for (size_t i = 0; i < parts.size(); ++i) parts[i] = std::string(base) + kExtensions[i];
    return PutBackCopies(parts, std::string(base));
}

void SetUnfinishedImportNotice(std::function<void(const UnfinishedImport&)> notice) {
    Notice() = std::move(notice);
}

void NoticeUnfinishedImport(const UnfinishedImport& found) {
    if (found.outcome == UnfinishedImport::Outcome::None ||
        found.outcome == UnfinishedImport::Outcome::InUse) {
        return;
    }
    if (Notice()) Notice()(found);
}

std::array<Bfile*, ImportCopies::kParts> ImportCopies::Parts(MapFile& map) {
    return {&map.Mp2(), &map.Mp6(), &map.Mp3(), &map.Mp1()};
}

ImportCopies::~ImportCopies() {
    Release();
}

void ImportCopies::Release() {
    if (held_) HeldMaps().erase(HeldKey(parts_.back()));
    held_ = false;
}

ImportCopies::Start ImportCopies::Make(MapFile& map) {
    const std::array<Bfile*, kParts> parts = Parts(map);
    for (size_t i = 0; i < kParts; ++i) parts_[i] = parts[i]->Path();
    const std::string& mp1 = parts_[kParts - 1];
    const std::string marker = CopyOf(mp1);
    if (IsThere(marker)) return Start::LeftOver;
    // Without the .MP1 copy any other is of no use: a removal or a copying that a crash cut short.
    for (const std::string& part : parts_) {
        RemoveIfThere(CopyOf(part));
        RemoveIfThere(CopyOf(part) + kNewSuffix);
    }

    // The copy of a part whose header the program holds changed must hold that header too: it
    // is what the map is until the import writes.
    for (Bfile* part : parts) {
        if (part->HeaderDirty() && part->WriteHeader() == 0) {
            failedCopy_ = CopyOf(part->Path());
            return Start::Failed;
        }
    }
    HeldMaps().insert(HeldKey(mp1));
    held_ = true;
    size_t made = 0;
    for (; made < kParts; ++made) {
        const std::string copy = CopyOf(parts_[made]);
        const std::string fresh = copy + kNewSuffix;
        // The other three copies' names are on the disk before the .MP1 copy's.
        if (made == kParts - 1 && !platform::SyncFolderOf(marker)) break;
        if (!platform::CopyFileDurably(parts_[made], fresh)) break;
        if (!platform::RenameFile(fresh, copy)) {
            platform::RemoveFile(fresh);
            break;
        }
    }
    // The whole set is on the disk before the first write of the import.
    if (made == kParts && platform::SyncFolderOf(marker)) return Start::Made;

    failedCopy_ = CopyOf(parts_[made < kParts ? made : kParts - 1]);
    // The .MP1 copy goes first, so that the others are never taken for a whole set.
    for (size_t i = made; i-- > 0;) platform::RemoveFile(CopyOf(parts_[i]));
    Release();
    return Start::Failed;
}

bool ImportCopies::Remove(MapFile& map) {
    // The import's records are on the disk before the map before it is given up.
    for (Bfile* part : Parts(map)) {
        if (part->Flush() == 0) return false;
    }
    const std::string marker = CopyOf(parts_[kParts - 1]);
    if (!platform::RemoveFile(marker)) return false;
    Release();
    // The other copies go only once the .MP1 copy is gone on the disk: one that came back after
    // a crash with some of them gone would put back only part of the map. Left, they are of no
    // use, and the next import removes them.
    if (!platform::SyncFolderOf(marker)) return true;
    for (size_t i = 0; i + 1 < kParts; ++i) platform::RemoveFile(CopyOf(parts_[i]));
    return true;
}

UnfinishedImport ImportCopies::PutBack(MapSet& set) {
    const int16_t slot = set.CurrentSlot();
    // The headers the import changed belong to the files being put back: never written now.
    for (Bfile* part : Parts(set)) part->CloseUnwritten();
    set.Close();
    Release();
    const std::string& mp1 = parts_[kParts - 1];
    UnfinishedImport found = PutBackCopies(parts_, mp1.substr(0, mp1.size() - 4));
    // Another opener put it back between the close and the lock.
    if (found.outcome == UnfinishedImport::Outcome::None) {
        found.outcome = UnfinishedImport::Outcome::PutBack;
    }
    // Another program holds the map since the close: the copies are its to put back now.
    if (found.outcome == UnfinishedImport::Outcome::InUse) {
        found.outcome = UnfinishedImport::Outcome::NotPutBack;
        found.left = CopiesThere(parts_);
    }
    if (slot < 0) {
        // A map opened without a slot: its headers are read again from the files.
        for (Bfile* part : Parts(set)) part->ReadHeader();
    } else if (found.outcome == UnfinishedImport::Outcome::PutBack) {
        set.SelectMap(slot);
    } else {
        // Half imported: it leaves its slot, as an opener does not open it, and is said once,
        // by the caller (an opener would say it again, and try the renames again).
        set.CloseMap(slot);
    }
    return found;
}
