/*
 * Turns position list lines into GPS map points. SplitPositionLine cuts a line into words, and
 * ReadPosition makes map X and Y from the first two, projecting them when latLong is nonzero.
 * LoadPositions adds each valid point to the selected GPS map through an ImportPoint writer, moves
 * ItemX and ItemY with the followed item, and then writes the changed headers.
 */
#include "remote/position_list.h"

#include <cstring>
#include <string_view>

#include "mapdata/fixed_text.h"
#include "mapdata/import_point.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/decimal_int.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/remote_interface.h"
#include "remote/gps_map.h"

namespace {

// Lines are read 79 characters at a time, as the writers of the lists expect.
constexpr int kLineBuffer = 80;

std::string Word(const char* line, int16_t n, int16_t toEnd) {
    std::string out(std::strlen(line) + 1, '\0');
    Tools::GetWord(line, out.data(), n, toEnd);
    // The buffer has room for the whole line, so any word fits; the string is then cut at the NUL
    // that GetWord wrote.
    out.resize(std::strlen(out.c_str()));
    return out;
}

int32_t ReadCoordinate(const std::string& word) {
    size_t end = 0;
    return platform::ReadLeadingInt32(word, end).value_or(0);
}

}  // namespace

std::optional<PositionLine> SplitPositionLine(const char* line) {
    if (Tools::CountWords(line) < 2) return std::nullopt;
    PositionLine parts;
    parts.first = Word(line, 1, 0);
    parts.second = Word(line, 2, 0);
    // CountWords splits at blanks and tabs only; a line such as "49.25\r-123.1" has two words
    // there but one here.
    if (parts.second.empty()) return std::nullopt;
    parts.typeCode = Word(line, 3, 0).substr(0, PositionLine::kTypeCodeLength);
    std::string name = Word(line, 4, 1);
    for (char& c : name) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    // CR and LF become blanks first so that TrimRight drops them with the other trailing blanks;
    // the resize then removes what TrimRight cut off.
    Tools::TrimRight(name.data());
    name.resize(std::strlen(name.c_str()));
    parts.itemName = name.substr(0, PositionLine::kItemNameLength);
    return parts;
}

PositionPoint ReadPosition(const PositionLine& line, int16_t latLong,
                           const LambertProjection& projection) {
    PositionPoint point;
    if (latLong != 0) {
        double lat = 0.0;
        double lon = 0.0;
        // A latitude or longitude that does not parse gives a point with read false, so the line
        // is skipped and does not end a mode 0 or 1 list.
        if (!LambertProjection::ParseDegrees(line.first.c_str(), lat) ||
            !LambertProjection::ParseDegrees(line.second.c_str(), lon)) {
            return point;
        }
        point.read = true;
        point.valid = projection.ToMap(point.x, point.y, lat, lon) == 1;
        return point;
    }
    point.read = true;
    point.x = ReadCoordinate(line.first);
    point.y = ReadCoordinate(line.second);
    // Zero or negative X or Y, including a word that is no number, is read but not valid: it ends
    // a mode 0 or 1 list without adding a point.
    point.valid = point.x > 0 && point.y > 0;
    return point;
}

int32_t RemoteInterface::LoadPositions(FILE* stream, int16_t latLong, ProjectRecord& project,
                                       MapSet& mapSet) {
    OpenGpsMap(project, mapSet);
    if (project.remoteOn == 0) return 0;
    if (!mapSet.SelectMap(MapSet::GPS_SLOT) || mapSet.IsMapReadOnly(MapSet::GPS_SLOT)) return 0;
    ImportPoint writer;
    if (!writer.Open(mapSet)) return 0;
    // Modes 0 and 2 show this list only; mode 1 adds to the trail of the earlier ones.
    if (DisplayMode != 1) EmptyGpsMap(mapSet);

    LambertProjection projection;
    if (latLong != 0) {
        double parallel1 = 0.0;
        double parallel2 = 0.0;
        double originLat = 0.0;
        double originLong = 0.0;
        double mileScale = 0.0;
        if (!mapSet.GetProjection(parallel1, parallel2, originLat, originLong, mileScale) ||
            !projection.Setup(parallel1, parallel2, originLat, originLong, mileScale)) {
            // A lat/long list needs the map's projection; when it is missing or rejected, the
            // headers are still written, so a map emptied above also reaches the disk.
            WriteGpsMapHeaders(mapSet);
            return 0;
        }
    }

    const std::string followed = fixed_text::Get(ItemName, sizeof ItemName);
    int32_t added = 0;
    char buffer[kLineBuffer];
    while (std::fgets(buffer, sizeof buffer, stream) != nullptr) {
        const std::optional<PositionLine> line = SplitPositionLine(buffer);
        if (!line) continue;
        const PositionPoint point = ReadPosition(*line, latLong, projection);
        if (!point.read) continue;
        if (point.valid && mapSet.SelectMap(MapSet::GPS_SLOT)) {
            // An emptied item name follows nothing, not even the unnamed positions.
            if (!followed.empty() && platform::EqualsNoCase(line->itemName, followed)) {
                ItemX = point.x;
                ItemY = point.y;
            }
            writer.Reset();
            writer.SetPosition(point.x, point.y);
            writer.SetTypeCode(line->typeCode);
            writer.SetName(line->itemName);
            // added only becomes 1, so the result is 0 or 1, not a count of points.
            if (writer.AddToMap() == 1) added = 1;
        }
        // Modes 0 and 1 take only the first read line, valid or not; any other mode reads the
        // whole list.
        if (DisplayMode == 0 || DisplayMode == 1) break;
    }
    WriteGpsMapHeaders(mapSet);
    // A read error gives 0 even when points were already added and written.
    if (std::ferror(stream)) return 0;
    return added;
}
