#include "mapdata/import_copies.h"

#include "mapdata/map_set.h"
#include "platform/durable_file.h"
#include "platform/path_resolver.h"

namespace {

constexpr const char* kCopySuffix = ".before-import";
constexpr const char* kNewSuffix = ".new";

std::string CopyOf(const std::string& part) {
    return part + kCopySuffix;
}

}  // namespace

std::array<Bfile*, ImportCopies::kParts> ImportCopies::Parts(MapFile& map) {
    return {&map.Mp1(), &map.Mp2(), &map.Mp6(), &map.Mp3()};
}

ImportCopies::Start ImportCopies::Make(MapFile& map) {
    const std::array<Bfile*, kParts> parts = Parts(map);
    for (size_t i = 0; i < kParts; ++i) parts_[i] = parts[i]->Path();
    if (!Existing().empty()) return Start::LeftOver;

    // The copy of a part whose header the program holds changed must hold that header too: it
    // is what the map is until the import writes.
    for (Bfile* part : parts) {
        if (part->HeaderDirty() && part->WriteHeader() == 0) {
            failedCopy_ = platform::ResolvePath(CopyOf(part->Path()));
            return Start::Failed;
        }
    }
    size_t made = 0;
    for (; made < kParts; ++made) {
        const std::string copy = CopyOf(parts_[made]);
        const std::string fresh = copy + kNewSuffix;
        // A copy cut short by a crash before it was renamed is no copy.
        if (platform::PathExists(fresh)) platform::RemoveFile(fresh);
        if (!platform::CopyFileDurably(parts_[made], fresh)) break;
        if (!platform::RenameFile(fresh, copy)) {
            platform::RemoveFile(fresh);
            break;
        }
    }
    // The copies' names must be on the disk before the first write of the import.
    if (made == kParts && platform::SyncFolderOf(parts_[0])) return Start::Made;

    failedCopy_ = platform::ResolvePath(CopyOf(parts_[made < kParts ? made : 0]));
    for (size_t i = 0; i < made; ++i) platform::RemoveFile(CopyOf(parts_[i]));
    return Start::Failed;
}

bool ImportCopies::Remove(MapFile& map) {
    // The import's records must be on the disk before the map before it is given up.
    for (Bfile* part : Parts(map)) {
        if (part->Flush() == 0) return false;
    }
    bool removed = true;
    for (const std::string& part : parts_) {
        if (!platform::RemoveFile(CopyOf(part))) removed = false;
    }
    return platform::SyncFolderOf(parts_[0]) && removed;
}

bool ImportCopies::PutBack(MapSet& set) {
    const int16_t slot = set.CurrentSlot();
    // The headers the import changed belong to the files being put back: never written now.
    for (Bfile* part : Parts(set)) part->CloseUnwritten();
    set.Close();
    bool putBack = true;
    for (const std::string& part : parts_) {
        if (!platform::ReplaceFile(CopyOf(part), part)) putBack = false;
    }
    if (!platform::SyncFolderOf(parts_[0])) putBack = false;
    if (slot >= 0) set.SelectMap(slot);
    return putBack;
}

std::vector<texts::ImportCopyName> ImportCopies::Existing() const {
    std::vector<texts::ImportCopyName> existing;
    for (const std::string& part : parts_) {
        const std::string copy = CopyOf(part);
        if (platform::PathExists(copy)) {
            existing.push_back({platform::ResolvePath(copy), platform::ResolvePath(part)});
        }
    }
    return existing;
}
