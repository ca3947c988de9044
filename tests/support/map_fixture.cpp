/*
 * Builds map part files in ByteWriters from the *Fields structs and writes each one to disk under
 * a shared base name. Each Write* function appends one header or record as a fixed sequence of
 * ByteWriter calls, so a record's size is the sum of the widths it passes. WriteEmptyMapSet and
 * WriteMap drive those functions with one writer per file, writing the header first and then the
 * records. WriteMap takes every header field from MapContent except the record count, which it
 * recomputes from the vector it writes.
 */
#include "tests/support/map_fixture.h"

namespace testing_support {

using testing_support::ByteWriter;

// Apart from .MP3's at58, the part defaults differ only in their magic text.
PartHeaderFields Mp2Defaults() {
    return {.magic = "VEXMOOR MP2"};
}
PartHeaderFields Mp3Defaults() {
    return {.magic = "VEXMOOR MP3", .at58 = -1};
}
PartHeaderFields Mp4Defaults() {
    return {.magic = "VEXMOOR MP4"};
}
PartHeaderFields Mp6Defaults() {
    return {.magic = "VEXMOOR MP6"};
}

void WriteMp1Header(ByteWriter& w, const Mp1HeaderFields& h) {
    // The texts take 25 + 10 + 85 = 120 bytes. The two counts add 8, the five doubles 40, the four
    // bounds 16 and the sort size 4, which makes 188. The two single bytes bring it to 190, and
    // the 322 zero bytes pad the header to 512.
    w.Text(h.magic, 25).Text(h.version, 10).Text(h.title, 85);
    w.I32(h.sortedCount).I32(h.recordCount);
    w.F64(h.mileScale).F64(h.parallel1).F64(h.parallel2).F64(h.originLat).F64(h.originLong);
    w.I32(h.minX).I32(h.minY).I32(h.maxX).I32(h.maxY);
    w.I32(h.sortSize);
    w.U8(0).U8(h.indexed);
    w.Zeros(322);
}

void WritePartHeader(ByteWriter& w, const PartHeaderFields& h, size_t size) {
    w.Text(h.magic, 40).Text(h.version, 10);
    w.I32(h.recordCount).I32(h.at54).I32(h.at58);
    // The fields above take 40 + 10 + 12 = 62 bytes, so `size` must be at least 62. A size of 64
    // leaves 2 zero bytes, and 128 leaves 66.
    w.Zeros(size - 62);
}

void WriteLine(ByteWriter& w, const LineFields& r) {
    // The type goes out as its raw byte, and the byte after it is always zero.
    w.U8(static_cast<uint8_t>(r.type)).U8(0).U32(r.flags);
    w.I32(r.x1).I32(r.y1).I32(r.x2).I32(r.y2);
    w.I32(r.name1).I32(r.next1).I32(r.name2).I32(r.next2).I32(r.addressBlock);
}

void WriteAddressBlock(ByteWriter& w, const AddressBlockFields& r) {
    w.U16(0).I32(r.owner);
    w.I32(r.leftFrom).I32(r.leftTo).I32(r.rightFrom).I32(r.rightTo);
    w.I32(r.leftZip).I32(r.rightZip);
    w.Text(r.prefix, 3).Text(r.suffix, 3);
}

void WriteName(ByteWriter& w, const NameFields& r) {
    w.Text(r.text, 30).U8(r.kind).U8(r.reserved);
    w.I32(r.nextBoundary).I32(r.firstItem);
    w.I32(r.minX).I32(r.minY).I32(r.maxX).I32(r.maxY);
}

void WritePoint(ByteWriter& w, const PointFields& r) {
    w.I32(r.x).I32(r.y).I32(r.name).I32(r.infoEntry);
    w.U16(r.flags).U16(r.extra);
    w.Text(r.typeCode, 8);
}

void WriteZip4(ByteWriter& w, const Zip4Fields& r) {
    w.Text(r.left, 4).Text(r.right, 4);
}

void WriteEmptyMapSet(const std::string& base) {
    {
        ByteWriter w;
        WriteMp1Header(w, {});
        w.WriteTo(base + ".mp1");
    }
    const struct {
        const char* extension;
        PartHeaderFields fields;
        size_t size;
    } parts[] = {{".mp2", Mp2Defaults(), 64},
                 {".mp3", Mp3Defaults(), 128},
                 {".mp4", Mp4Defaults(), 64},
                 {".mp6", Mp6Defaults(), 64}};
    for (const auto& part : parts) {
        ByteWriter w;
        WritePartHeader(w, part.fields, part.size);
        w.WriteTo(base + part.extension);
    }
    ByteWriter w;
    // The .mp5 part has no binary header, only the banner text.
    w.Raw(MP5_BANNER);
    w.WriteTo(base + ".mp5");
}

void WriteMap(const std::string& base, const MapContent& c) {
    {
        ByteWriter w;
        Mp1HeaderFields h = c.mp1;
        // Because the count is taken from the vector, a header's count always matches the records
        // written after it.
        h.recordCount = static_cast<int32_t>(c.lines.size());
        WriteMp1Header(w, h);
        for (const auto& r : c.lines) WriteLine(w, r);
        w.WriteTo(base + ".mp1");
    }
    {
        ByteWriter w;
        PartHeaderFields h = c.mp2;
        h.recordCount = static_cast<int32_t>(c.blocks.size());
        WritePartHeader(w, h, 64);
        for (const auto& r : c.blocks) WriteAddressBlock(w, r);
        w.WriteTo(base + ".mp2");
    }
    {
        ByteWriter w;
        PartHeaderFields h = c.mp3;
        h.recordCount = static_cast<int32_t>(c.names.size());
        WritePartHeader(w, h, 128);
        for (const auto& r : c.names) WriteName(w, r);
        w.WriteTo(base + ".mp3");
    }
    {
        ByteWriter w;
        PartHeaderFields h = c.mp4;
        h.recordCount = static_cast<int32_t>(c.points.size());
        WritePartHeader(w, h, 64);
        for (const auto& r : c.points) WritePoint(w, r);
        w.WriteTo(base + ".mp4");
    }
    {
        ByteWriter w;
        w.Raw(c.mp5);
        w.WriteTo(base + ".mp5");
    }
    ByteWriter w;
    PartHeaderFields h = c.mp6;
    h.recordCount = static_cast<int32_t>(c.zip4.size());
    WritePartHeader(w, h, 64);
    for (const auto& r : c.zip4) WriteZip4(w, r);
    w.WriteTo(base + ".mp6");
}

}  // namespace testing_support
