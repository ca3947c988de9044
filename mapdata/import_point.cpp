/*
 * Builds one imported point at a time from its position or latitude and longitude, name and type
 * code, and streams its information lines to the map's information writer as they arrive. AddToMap
 * adds the point and links the entry its first line began. Reset clears that start, so the next
 * point's lines begin a new entry.
 */
#include "mapdata/import_point.h"

#include "mapdata/info_entry_rewrite.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_file.h"

int16_t ImportPoint::Open(MapFile& map) {
    map_ = &map;
    // map_ is kept even when the writer fails to open, and the point is then not reset.
    if (!writer_.Open(map)) return 0;
    Reset();
    return 1;
}

int16_t ImportPoint::Close() {
    // A writer that was never opened counts as flushed, so Close returns 1.
    const int16_t flushed = writer_.IsOpen() ? writer_.Flush() : 1;
    writer_.Close();
    return flushed;
}

void ImportPoint::Reset() {
    point_.Clear();
    lat_ = 0.0;
    lon_ = 0.0;
    name_.clear();
    entryStarted_ = 0;
}

void ImportPoint::SetPosition(int32_t x, int32_t y) {
    point_.x = x;
    point_.y = y;
}

void ImportPoint::SetLatLong(double lat, double lon) {
    lat_ = lat;
    lon_ = lon;
}

void ImportPoint::SetName(std::string_view name) {
    name_ = name.substr(0, 99);
}

void ImportPoint::SetTypeCode(std::string_view code) {
    point_.SetTypeCode(code);
}

int16_t ImportPoint::WriteInfoLine(std::string_view text) {
    if (!entryStarted_) {
        const int32_t entry = writer_.BeginEntry();
        if (entry < 0) return 0;
        point_.infoEntry = entry;
        entryStarted_ = 1;
    }
    return info_entry_rewrite::WriteEntryLine(writer_, text) ? 1 : 0;
}

int16_t ImportPoint::HasNoPosition() const {
    if (point_.x != 0 && point_.y != 0) return 0;
    return (lat_ == 0.0 || lon_ == 0.0) ? 1 : 0;
}

int16_t ImportPoint::AddToMap() {
    if (map_ == nullptr) return 0;
    int32_t x = point_.x;
    int32_t y = point_.y;
    // The projection is used only when x or y is zero and both latitude and longitude are set; if
    // its setup fails, the given x and y stay.
    if ((x == 0 || y == 0) && lat_ != 0.0 && lon_ != 0.0) {
        const Mp1Header& h = map_->Mp1().Header();
        LambertProjection projection;
        if (projection.Setup(h.parallel1, h.parallel2, h.originLat, h.originLong, h.mileScale)) {
            projection.ToMap(x, y, lat_, lon_);
        }
    }
    point_.x = x;
    point_.y = y;
    std::string name = name_;
    std::string typeCode = point_.GetTypeCode();
    const int32_t index = map_->AddPoint(x, y, name, typeCode, 0);
    if (index < 0) return 0;
    // AddPoint is given 0 for the entry, so the record is read back at its index and the begun
    // entry is written into it.
    PointRecord added;
    if (!map_->Mp4().Read(index, added)) return 0;
    added.infoEntry = point_.infoEntry;
    return map_->Mp4().Write(index, added);
}
