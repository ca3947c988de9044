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

void RemoveIfThere(const std::string& path) {
    if (platform::PathExists(path)) platform::RemoveFile(path);
}

}  // namespace

std::array<Bfile*, ImportCopies::kParts> ImportCopies::Parts(MapFile& map) {
    return {&map.Mp2(), &map.Mp6(), &map.Mp3(), &map.Mp1()};
}

ImportCopies::Start ImportCopies::Make(MapFile& map) {
    const std::array<Bfile*, kParts> parts = Parts(map);
    for (size_t i = 0; i < kParts; ++i) parts_[i] = parts[i]->Path();
    const std::string& marker = parts_[kParts - 1];
    if (platform::PathExists(CopyOf(marker))) return Start::LeftOver;
    // Without the .MP1 copy any other is of no use: a removal or a copying that a crash cut short.
    for (const std::string& part : parts_) {
        RemoveIfThere(CopyOf(part));
        RemoveIfThere(CopyOf(part) + kNewSuffix);
    }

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

    failedCopy_ = platform::ResolvePath(CopyOf(parts_[made < kParts ? made : kParts - 1]));
    // The .MP1 copy goes first, so that the others are never taken for a whole set.
    for (size_t i = made; i-- > 0;) platform::RemoveFile(CopyOf(parts_[i]));
    return Start::Failed;
}

bool ImportCopies::Remove(MapFile& map) {
    // The import's records are on the disk before the map before it is given up.
    for (Bfile* part : Parts(map)) {
        if (part->Flush() == 0) return false;
    }
    const std::string& marker = parts_[kParts - 1];
    if (!platform::RemoveFile(CopyOf(marker)) || !platform::SyncFolderOf(marker)) return false;
    // Of no use now; one that a crash leaves is removed by the next import.
    for (size_t i = 0; i + 1 < kParts; ++i) platform::RemoveFile(CopyOf(parts_[i]));
    return true;
}

bool ImportCopies::PutBack(MapSet& set) {
    const int16_t slot = set.CurrentSlot();
    // The headers the import changed belong to the files being put back: never written now.
    for (Bfile* part : Parts(set)) part->CloseUnwritten();
    set.Close();
    bool putBack = true;
    for (size_t i = 0; i + 1 < kParts; ++i) {
        if (!platform::ReplaceFile(CopyOf(parts_[i]), parts_[i])) putBack = false;
    }
    // The .MP1 copy goes back last, and only after the others: while a copy is left, it stays to
    // say that the copies left are to be renamed back.
    const std::string& marker = parts_[kParts - 1];
    if (putBack && platform::SyncFolderOf(marker) &&
        platform::ReplaceFile(CopyOf(marker), marker)) {
        // Put back: a sync that fails now leaves it to the system's own writing.
        [[maybe_unused]] const bool synced = platform::SyncFolderOf(marker);
    } else {
        putBack = false;
    }
    if (slot >= 0) {
        set.SelectMap(slot);
    } else {
        // A map opened without a slot: its headers are read again from the files put back.
        for (Bfile* part : Parts(set)) part->ReadHeader();
    }
    return putBack;
}

std::vector<texts::ImportCopyName> ImportCopies::Existing() const {
    std::vector<texts::ImportCopyName> existing;
    // In the order of the put-back: .MP1 last.
    for (const std::string& part : parts_) {
        const std::string copy = CopyOf(part);
        if (platform::PathExists(copy)) {
            existing.push_back({platform::ResolvePath(copy), platform::ResolvePath(part)});
        }
    }
    return existing;
}
