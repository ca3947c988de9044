/*
 * Builds each exported text line from columns that each end in a comma (Quoted, Number,
 * LatLongColumns), then EndLine drops the final comma and writes the line. Points are walked by
 * MapSet::NextPointInRect and segments by MapSet::NextLineInWindow. Names are read from the .MP3
 * file by index and come out blank when the index is negative or the read fails; segments also
 * read their address block and ZIP+4 record through MapSet::ReadAddressBlock. Both exports count
 * only the lines actually written and stop at the first failed write.
 */
#include "mapdata/map_export.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "mapdata/info_reader.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/search_pattern.h"
#include "mapdata/text_file.h"
#include "mapdata/tools.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

// Every column carries its own trailing comma, so columns are simply concatenated and EndLine
// removes only the last one; quotes inside the text are written unchanged.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\",";
}

// Same comma rule as Quoted: -5 gives "-5,".
std::string Number(long value) {
    return std::to_string(value) + ",";
}

// "%.8lf,%.8lf," of the point, or "0,0," when it has no position or cannot be converted. A
// point at (0, 0) has no position: the projection would turn it into a place far off the map,
// which a later import would take for a real position.
std::string LatLongColumns(const LambertProjection& projection, int32_t x, int32_t y) {
    double lat = 0.0;
    double lon = 0.0;
    // Either coordinate being 0, not only both, counts as no position; a failed conversion gives
    // the same "0,0," so the column count stays fixed.
    if (x == 0 || y == 0 || !projection.ToLatLong(x, y, lat, lon)) return "0,0,";
    char text[80];
    std::snprintf(text, sizeof text, "%.8lf,%.8lf,", lat, lon);
    return text;
}

// True only when Setup returns exactly 1; any other result leaves points without position columns
// and lines with x,y columns.
bool SetUpProjection(MapSet& mapSet, LambertProjection& projection) {
    const Mp1Header& h = mapSet.Mp1().Header();
    return projection.Setup(h.parallel1, h.parallel2, h.originLat, h.originLong, h.mileScale) == 1;
}

// The line as written so far with its last comma replaced by CR LF.
bool EndLine(TextFile& out, std::string& line) {
    // Only a trailing comma is dropped; an empty line is written as it is.
    if (!line.empty() && line.back() == ',') line.pop_back();
    return out.WriteLine(line) == 1;
}

std::string NameText(const NameRecord& name) {
    // The text may fill its whole array with no terminator; strnlen stops at the array size.
    return std::string(name.text, strnlen(name.text, sizeof name.text));
}

}  // namespace

int32_t ExportPoints(std::string_view path, std::string_view typeText, const MapRect* area,
                     int16_t latLong, int16_t append, MapSet& mapSet) {
    // The .MP5 reader is opened from the .MP1 path; when that fails the export stops before the
    // output file is opened.
    InfoReader info;
    const std::string mp1Path = mapSet.Mp1().Path();
    if (!info.Open(mp1Path.c_str(), true)) {
        ErrorBox(texts::CantOpenFileQuoted(mp1Path));
        return 0;
    }
    LambertProjection projection;
    // latLong with no usable projection leaves projected false.
    const bool projected = latLong && SetUpProjection(mapSet, projection);
    TextFile out;
    if (!out.OpenQuietly(path, append ? "ab+" : "wb+")) return 0;
    const Mp1Header& h = mapSet.Mp1().Header();
    // The default area starts at (0, 0), not at the header's minimum as in ExportLines.
    const MapRect rect = area ? *area : MapRect{0, 0, h.maxX, h.maxY};
    SearchPattern pattern;
    pattern.Init();
    char typeBuffer[sizeof pattern.text] = {};
    // The type text is cut to 8 characters, and partial matching is switched off so a type must
    // match as a whole.
    Tools::CopyN(typeBuffer, std::string(typeText.substr(0, 8)).c_str(), 9);
    pattern.Set(typeBuffer);
    pattern.SetPartial(0);
    // A type of spaces only, or an empty one, selects every type and bypasses the pattern.
    const bool everyType = std::string(typeBuffer).find_first_not_of(' ') == std::string::npos;

    int32_t count = 0;
    // -1 makes NextPointInRect start at the first point; it moves i on by reference.
    int32_t i = -1;
    PointRecord point;
    while (mapSet.NextPointInRect(i, point, rect.x1, rect.y1, rect.x2, rect.y2)) {
        const std::string type = point.GetTypeCode();
        if (!everyType && !pattern.Matches(type.c_str())) continue;
        NameRecord name;
        if (point.name < 0 || !mapSet.Mp3().Read(point.name, name)) name.Clear();
        std::string line = Quoted(NameText(name)) + Quoted(type);
        if (!latLong) {
            line += Number(point.x) + Number(point.y);
        } else if (projected) {
            line += LatLongColumns(projection, point.x, point.y);
        }
        // Each line of the point's .MP5 entry becomes one more quoted column, so point lines vary
        // in length.
        if (point.infoEntry >= 0 && info.SeekEntry(point.infoEntry)) {
            char buffer[TextFile::kLimit + 1];
            while (info.ReadLine(buffer)) line += Quoted(buffer);
        }
        // A failed write ends the export, and that point is not counted.
        if (!EndLine(out, line)) break;
        ++count;
    }
    out.Flush();
    return count;
}

int32_t ExportLines(std::string_view path, int16_t lineType, const MapRect* area, int16_t latLong,
                    int16_t append, MapSet& mapSet) {
    LambertProjection projection;
    const bool projected = latLong && SetUpProjection(mapSet, projection);
    TextFile out;
    if (!out.OpenQuietly(path, append ? "ab+" : "wb+")) return 0;
    const Mp1Header& h = mapSet.Mp1().Header();
    // The default area is the header's full bounds.
    const MapRect rect = area ? *area : MapRect{h.minX, h.minY, h.maxX, h.maxY};

    auto readName = [&](int32_t n) {
        NameRecord name;
        if (n < 0 || !mapSet.Mp3().Read(n, name)) name.Clear();
        return name;
    };
    // The name is followed by its kind and by the reserved byte printed as a signed value.
    auto nameColumns = [](const NameRecord& name) {
        return Quoted(NameText(name)) + Number(name.kind) +
               Number(static_cast<int8_t>(name.reserved));
    };
    // Without a projection the ends are written as x,y even in lat/long form, so each line keeps
    // its 25 fields.
    auto endColumns = [&](int32_t x, int32_t y) {
        return projected ? LatLongColumns(projection, x, y) : Number(x) + Number(y);
    };

    int32_t count = 0;
    int32_t i = -1;
    LineRecord line;
    // NextLineInWindow bounds only y; the x test follows and checks end 1 only.
    while (mapSet.NextLineInWindow(i, line, rect.y1, rect.y2)) {
        // Any negative lineType accepts every type.
        if (lineType >= 0 && line.type != lineType) continue;
        if (!Tools::PointInRect(line.x1, line.y1, rect.x1, rect.y1, rect.x2, rect.y2)) continue;
        AddressBlockRecord block;
        Zip4Record zip4;
        // With no block, or one that cannot be read, every block and ZIP+4 column is written from
        // cleared records.
        if (line.addressBlock < 0 || !mapSet.ReadAddressBlock(line.addressBlock, block, zip4)) {
            block.Clear();
            zip4.Clear();
        }
        std::string text = nameColumns(readName(line.name1)) + nameColumns(readName(line.name2));
        text += Number(line.type);
        // The flag fields are written raw: flags 0x00031200 give grade 2 (not the 10 per cent it
        // stands for), exit 1 = 1, exit 2 = 0 and traffic 3.
        text += Number((line.flags & LineRecord::GRADE_MASK) >> LineRecord::GRADE_SHIFT);
        text += Number((line.flags >> LineRecord::EXIT1_SHIFT) & 3u);
        text += Number((line.flags >> LineRecord::EXIT2_SHIFT) & 3u);
        text += Number(line.Traffic());
        text += Number(block.leftFrom) + Number(block.leftTo);
        text += Number(block.rightFrom) + Number(block.rightTo);
        // Prefix and suffix are written without quotes.
        text += std::string(block.prefix, strnlen(block.prefix, sizeof block.prefix)) + ",";
        text += std::string(block.suffix, strnlen(block.suffix, sizeof block.suffix)) + ",";
        const bool hasBlock = line.addressBlock >= 0;
        // ZIP names are read from the .MP3 file by the block's ZIP index; a line with no block
        // gets empty columns.
        text += Quoted(hasBlock && block.leftZip >= 0 ? NameText(readName(block.leftZip)) : "");
        text += Quoted(hasBlock && block.rightZip >= 0 ? NameText(readName(block.rightZip)) : "");
        text += endColumns(line.x1, line.y1) + endColumns(line.x2, line.y2);
        text += Quoted(std::string(zip4.left, strnlen(zip4.left, sizeof zip4.left)));
        text += Quoted(std::string(zip4.right, strnlen(zip4.right, sizeof zip4.right)));
        if (!EndLine(out, text)) break;
        ++count;
    }
    out.Flush();
    return count;
}
