/*
 * Selects, opens and closes the maps of the twelve slots, and reads or sums values over every slot
 * that can be selected. SelectMap is the gate the other methods pass through. It does nothing when
 * the slot is already current. Otherwise it rebinds MapFile's part files to the slot's base name,
 * with access and share chosen from g_MapAccessMode, and it records the slot in current_ only
 * after all five files opened. Create, Open and Close reset current_ first, so a later SelectMap
 * never reuses files they rebound. Loops over slots leave the last map they selected current.
 */
#include "mapdata/map_set.h"

#include <cstring>
#include <string>

#include "mapdata/tools.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"

int16_t g_MapAccessMode = 0;

void SetMapAccessMode(int16_t mode) {
    g_MapAccessMode = mode;
}

MapSet g_MapSet;

namespace {

constexpr uint32_t READ_WRITE = platform::GENERIC_READ | platform::GENERIC_WRITE;

bool CannotWrite(const std::string& path) {
    return !platform::PathExists(path) || platform::IsReadOnly(path);
}

// The access and share values of a map by the access mode.
void AccessFor(const char* base, uint32_t& access, uint32_t& share) {
    // Mode -1 always reads. Mode 0 always asks for read/write. Any other mode checks the .mp1
    // file: a missing or read-only file gives GENERIC_READ with FILE_SHARE_READ, otherwise
    // read/write with share 0.
    const bool readOnly =
        g_MapAccessMode == -1 || (g_MapAccessMode != 0 && CannotWrite(std::string(base) + ".mp1"));
    access = readOnly ? platform::GENERIC_READ : READ_WRITE;
    share = readOnly ? platform::FILE_SHARE_READ : 0;
}

}  // namespace

int16_t MapSet::Create(char* name) {
    current_ = -1;
    return MapFile::Create(name);
}

int16_t MapSet::Open(char* name, uint32_t access, uint32_t share, bool keepOpen) {
    current_ = -1;
    return MapFile::Open(name, access, share, keepOpen);
}

void MapSet::Close() {
    current_ = -1;
    MapFile::Close();
}

int16_t MapSet::SelectMap(int16_t i) {
    if (names_.IsUsed(i) == 0) return 0;  // also a slot outside 0..11
    // The files bound now are kept and nothing is reopened; SelectMapAnew clears current_ to force
    // a reopen.
    if (i == current_) return 1;
    char base[sizeof(MapName::text)];
    names_.Get(i, base);
    if (!Exists(base)) return 0;

    uint32_t access = 0;
    uint32_t share = 0;
    AccessFor(base, access, share);
    // Open binds the part files and reads their headers, keeping the handles open: they hold
    // the share mode while the map is current.
    if (!Open(base, access, share, true) || !Mp1().EnsureOpen() || !Mp2().EnsureOpen() ||
        !Mp3().EnsureOpen() || !Mp4().EnsureOpen() || !Mp6().EnsureOpen()) {
        // CloseMap also empties the slot's name, so later walks skip this slot until OpenMap puts
        // a map back into it.
        CloseMap(i);
        return 0;
    }
    current_ = i;
    return 1;
}

int16_t MapSet::SelectMapAnew(int16_t i) {
    if (i == current_) current_ = -1;
    return SelectMap(i);
}

int16_t MapSet::OpenMap(int16_t i, char* name) {
    current_ = -1;  // also when nothing is opened below
    if (i < 0 || i >= SLOTS) return 0;
    Tools::StripMapExtension(name);
    if (!Exists(name)) return 0;
    uint32_t access = 0;
    uint32_t share = 0;
    AccessFor(name, access, share);
    // The map is opened here only to check it. current_ stays -1, so the next SelectMap of this
    // slot opens the files again, keeping them open.
    if (!Open(name, access, share)) {
        CloseMap(i);
        return 0;
    }
    // The stored name is the base name, with the extension already stripped from the caller's
    // buffer.
    names_.Set(i, name);
    return 1;
}

void MapSet::CloseMap(int16_t i) {
    Close();
    names_.Clear(i);
}

void MapSet::CloseAll() {
    for (int16_t i = 0; i < SLOTS; ++i) CloseMap(i);
}

int16_t MapSet::IsReadOnly() {
    // With no map current the answer is 1, so callers that check first refuse to write.
    if (current_ < 0) return 1;
    return CannotWrite(Mp1().Path()) ? 1 : 0;
}

int16_t MapSet::IsMapReadOnly(int16_t i) {
    if (!SelectMap(i)) return 0;
    return IsReadOnly();
}

int16_t MapSet::GetProjection(double& parallel1, double& parallel2, double& originLat,
                              double& originLong, double& mileScale) {
    // The first slot that selects wins: with slots 0 and 1 empty and slot 2 openable, slot 2's
    // header is returned and slot 2 stays current.
    for (int16_t i = 0; i < SLOTS; ++i) {
        if (!SelectMap(i)) continue;
        const Mp1Header& h = Mp1().Header();
        parallel1 = h.parallel1;
        parallel2 = h.parallel2;
        originLat = h.originLat;
        originLong = h.originLong;
        mileScale = h.mileScale;
        return 1;
    }
    parallel1 = parallel2 = originLat = originLong = 0.0;
    mileScale = 5.0;
    return 0;
}

int16_t MapSet::GetMileScale(double& mileScale) {
    double p1, p2, lat, lon;
    return GetProjection(p1, p2, lat, lon, mileScale);
}

int16_t MapSet::SelectNextMap() {
    // Starts at current_ + 1, so with no slot current (-1) the search begins at slot 0.
    for (int16_t i = static_cast<int16_t>(current_ + 1); i < SLOTS; ++i) {
        if (SelectMap(i)) return 1;
    }
    return 0;
}

int16_t MapSet::SelectNextMapInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int16_t i = static_cast<int16_t>(current_ + 1); i < SLOTS; ++i) {
        if (!SelectMap(i)) continue;
        const Mp1Header& h = Mp1().Header();
        // Each map passed over is selected to read its header, so on 0 the set is left wherever
        // the last selection attempt put it, not on the slot current before the call.
        if (Tools::SegmentBoxOverlapsRect(h.minX, h.minY, h.maxX, h.maxY, x1, y1, x2, y2)) return 1;
    }
    return 0;
}

int32_t MapSet::TotalNames() {
    int64_t total = 0;  // damaged headers may claim any count: the sum saturates
    for (int16_t i = 0; i < SLOTS; ++i) {
        // Counts are added in 64 bits, so twelve large counts cannot wrap before Saturate32 clamps
        // the sum.
        if (SelectMap(i)) total += Mp3().Count();
    }
    return Tools::Saturate32(total);
}

int32_t MapSet::TotalLines() {
    int64_t total = 0;
    for (int16_t i = 0; i < SLOTS; ++i) {
        if (SelectMap(i)) total += Mp1().Count();
    }
    return Tools::Saturate32(total);
}

int32_t MapSet::TotalPoints() {
    int64_t total = 0;
    for (int16_t i = 0; i < SLOTS; ++i) {
        if (SelectMap(i)) total += Mp4().Count();
    }
    return Tools::Saturate32(total);
}
