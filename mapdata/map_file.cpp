#include "mapdata/map_file.h"

#include <filesystem>
#include <set>
#include <utility>

#include "mapdata/import_copies.h"
#include "mapdata/info_entry_rewrite.h"
#include "mapdata/text_file.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

std::string PartPath(const char* base, const char* extension) {
    return std::string(base) + extension;
}

// The lies already reported, by part file and claimed count: the map set opens a slot's map
// again at every selection (each redraw walks every slot), so each is said once a run. The
// file is named by its absolute path: a map of the same relative name in another folder is
// another file, and its lie is said too.
bool FirstReportOf(const std::string& path, int32_t claimed) {
    static std::set<std::pair<std::string, int32_t>> reported;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return reported.emplace(ec ? path : absolute.string(), claimed).second;
}

// Checks the record count of a part file's header against the records the file holds, before
// anything is sized or walked from it: a negative count refuses the file; a count past the
// records held is cut to them (in memory: the file is not written for it) and said once. Then
// the part of the records that a header calls sorted is cut into 0 .. count. 0 when refused.
template <class File>
int16_t CheckRecordCount(File& file, int16_t& cut) {
    auto& h = file.Header();
    const int32_t claimed = h.recordCount;
    if (claimed < 0) {
        ReportMessage(texts::MapPartCountNegative(file.Path(), claimed), 2);
        return 0;
    }
    // The size is taken through the handle; it is closed again when it was closed before, so
    // that a map bound here is opened for its records only when they are used, as before.
    const bool wasOpen = file.IsOpen() != 0;
    const int32_t held = file.RecordCount();  // 0, with its message, when the size is unknown
    if (!wasOpen) file.Close();
    if (claimed > held) {
        h.recordCount = held;
        cut = 1;
        if (FirstReportOf(file.Path(), claimed)) {
            ReportMessage(texts::MapPartCountCut(file.Path(), claimed, held), 2);
        }
    }
    if constexpr (requires(decltype(h) header) { header.sortedCount; }) {
        const int32_t sorted = h.sortedCount;
        if (sorted < 0) h.sortedCount = 0;
        if (sorted > h.recordCount) h.sortedCount = h.recordCount;
    }
    return 1;
}

}  // namespace

int16_t MapFile::Create(char* name) {
    Tools::StripMapExtension(name);
    if (!mp1_.Create(PartPath(name, ".mp1"))) return 0;
    if (!mp2_.Create(PartPath(name, ".mp2"))) return 0;
    if (!mp3_.Create(PartPath(name, ".mp3"))) return 0;
    if (!mp4_.Create(PartPath(name, ".mp4"))) return 0;
    {
        TextFile info;
        if (!info.Open(PartPath(name, ".mp5"), "wb")) return 0;
        if (!info.WriteLine(INFO_BANNER)) return 0;
    }
    return mp6_.Create(PartPath(name, ".mp6"));
}

int16_t MapFile::Open(char* name, uint32_t access, uint32_t share, bool keepOpen) {
    Tools::StripMapExtension(name);
    // A map that an import did not finish is put back before anything of it is read; one that
    // cannot be put back is half imported, and is not opened (import_copies.h).
    const UnfinishedImport found = PutBackUnfinishedImport(name);
    NoticeUnfinishedImport(found);
    if (found.outcome == UnfinishedImport::Outcome::ReadOnly ||
        found.outcome == UnfinishedImport::Outcome::NotPutBack) {
        return 0;
    }
    // A map is named by a user, a dialog, a command file or the project: its parts must be
    // regular files.
    constexpr platform::OpenRule kNamed = platform::OpenRule::RegularOnly;
    if (!mp1_.Open(PartPath(name, ".mp1"), access, share, kNamed, keepOpen)) return 0;
    if (!mp2_.Open(PartPath(name, ".mp2"), access, share, kNamed, keepOpen)) return 0;
    if (!mp3_.Open(PartPath(name, ".mp3"), access, share, kNamed, keepOpen)) return 0;
    if (!mp4_.Open(PartPath(name, ".mp4"), access, share, kNamed, keepOpen)) return 0;
    const std::string mp6 = PartPath(name, ".mp6");
    if (!Bfile::Exists(mp6)) {
        ReportMessage(texts::kAddingEmptyZip4File, 2);
        if (!mp6_.Create(mp6)) return 0;
    }
    if (!mp6_.Open(mp6, access, share, kNamed, keepOpen)) return 0;
    countsCut_ = 0;
    return CheckRecordCount(mp1_, countsCut_) && CheckRecordCount(mp2_, countsCut_) &&
                   CheckRecordCount(mp3_, countsCut_) && CheckRecordCount(mp4_, countsCut_) &&
                   CheckRecordCount(mp6_, countsCut_)
               ? 1
               : 0;
}

void MapFile::Close() {
    mp1_.Close();
    mp2_.Close();
    mp3_.Close();
    mp4_.Close();
    mp6_.Close();
}

int16_t MapFile::Exists(const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    return Bfile::Exists(PartPath(name, ".mp1"));
}

int16_t MapFile::ReadAddressBlock(int32_t n, AddressBlockRecord& block, Zip4Record& zip4) {
    if (!mp2_.ReadCached(n, block)) {
        zip4.Clear();
        return 0;
    }
    if (n >= mp6_.Count()) {
        zip4.Clear();
        return 1;
    }
    return mp6_.ReadCached(n, zip4);
}

int16_t MapFile::WriteAddressBlock(int32_t n, const AddressBlockRecord& block,
                                   const Zip4Record& zip4) {
    // Only a block that could be written gets its ZIP+4 record: this also bounds the padding
    // of the .MP6 file by the block count.
    if (!mp2_.Write(n, block)) return 0;
    return mp6_.WriteAt(n, zip4);
}

int32_t MapFile::AppendAddressBlock(const AddressBlockRecord& block, const Zip4Record& zip4) {
    const int32_t n = mp2_.Count();
    if (!WriteAddressBlock(n, block, zip4)) return -1;
    mp2_.Header().recordCount = n + 1;
    mp2_.MarkHeaderDirty();
    return n;
}

int32_t MapFile::GetAddressBlock(int32_t line, AddressBlockRecord& block, Zip4Record& zip4) {
    // Mp1File::Read would read the last line for an index past the end, and the link would
    // then be written into a new line at the end: refuse such an index.
    if (line < 0 || line >= mp1_.Count()) return -1;
    LineRecord rec;
    if (!mp1_.Read(line, rec)) return -1;
    if (rec.addressBlock < 0) {
        block.Clear();
        zip4.Clear();
        const int32_t n = AppendAddressBlock(block, zip4);
        if (n < 0) return -1;
        rec.addressBlock = n;
        if (!mp1_.Write(line, rec)) return -1;
        block.owner = line;
        if (!mp2_.Write(n, block)) return -1;
        return n;
    }
    const int32_t n = rec.addressBlock;
    return ReadAddressBlock(n, block, zip4) ? n : -1;
}

std::string MapFile::InfoFileName() const {
    std::string path = mp1_.Path();
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path + ".MP5";
}

int32_t MapFile::CountInfoEntries() const {
    return info_entry_rewrite::CountEntries(InfoFileName());
}

int32_t MapFile::AddPoint(int32_t x, int32_t y, std::string& name, std::string& typeCode,
                          uint16_t reuse) {
    if (name.empty()) name = "no name";
    if (typeCode.empty()) typeCode = "none";

    NameRecord pointName;
    pointName.SetText(name);
    pointName.kind = NameRecord::KIND_POINT;
    pointName.minX = pointName.maxX = x;
    pointName.minY = pointName.maxY = y;
    const int32_t nameIndex = mp3_.Add(pointName, reuse);
    if (nameIndex < 0) return -1;

    PointRecord point;
    point.x = x;
    point.y = y;
    point.SetTypeCode(typeCode);
    point.name = nameIndex;
    const int32_t pointIndex = mp4_.Add(point, reuse);
    if (pointIndex < 0) return -1;

    mp1_.Header().ExtendBounds(x, y);
    mp1_.MarkHeaderDirty();

    pointName.firstItem = pointIndex;
    mp3_.Write(nameIndex, pointName);
    return pointIndex;
}
