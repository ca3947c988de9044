#include "mapdata/line_import.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "mapdata/import_copies.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_set.h"
#include "mapdata/street_editor.h"
#include "mapdata/text_file.h"
#include "platform/messages.h"
#include "platform/stop_request.h"
#include "texts/user_texts.h"

namespace {

constexpr int kFields = 25;

// The fields of one record as read, field n (from 1) at index n - 1.
struct ImportFields {
    char text[kFields][TextFile::kLimit + 1];

    const char* Field(int n) const { return text[n - 1]; }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The integer at the start of the text after leading blanks, with an optional sign; 0 without
// digits. Digits beyond any 32-bit value leave it beyond that range (it saturates), so that
// range checks see a huge number as huge.
int64_t ReadInteger(const char* text) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    constexpr int64_t kSaturated = INT64_C(1) << 40;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value < kSaturated) value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

int32_t ReadInt32(const char* text) {
    const int64_t v = ReadInteger(text);
    if (v < INT32_MIN) return INT32_MIN;
    if (v > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// The low bits of the integer, as the record's byte and flag fields keep them.
uint32_t LowBits(const char* text, uint32_t mask) {
    return static_cast<uint32_t>(static_cast<uint64_t>(ReadInteger(text)) & mask);
}

// A map coordinate: the decimal number truncated to an integer. A number that no map
// coordinate can hold (or none at all) gives 0, which means "no position": the street editor
// passes such a segment over.
int32_t ReadCoordinate(const char* text) {
    const double v = std::strtod(text, nullptr);
    if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(std::trunc(v));
}

// The first `keep` characters of the text into a buffer of at least keep + 1.
void CopyText(char* out, const char* text, size_t keep) {
    size_t n = std::strlen(text);
    if (n > keep) n = keep;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The DOS end-of-file mark (Ctrl-Z) that editors of that system leave after the last line.
constexpr char kEndOfFileMark = '\x1a';

// What ReadRecord read: the fields read whole, 25 for a whole record, fewer when the file ends
// first (a cut last field is left in its buffer); and whether one of them ended at a comma.
struct RecordRead {
    int fields = 0;
    bool comma = false;
};

// Reads the 25 fields of the next record. `line` counts the lines of the file passed.
RecordRead ReadRecord(TextFile& file, ImportFields& fields, long& line) {
    RecordRead read;
    for (; read.fields < kFields; ++read.fields) {
        const int16_t result = file.ReadField(fields.text[read.fields]);
        if (result == 0) break;
        if (result == 1) read.comma = true;
        if (result == 2) ++line;
    }
    return read;
}

// A last field that ends in the end-of-file mark (a last line without its line end) loses it:
// true when it did.
bool DropEndOfFileMark(ImportFields& fields) {
    char* last = fields.text[kFields - 1];
    const size_t length = std::strlen(last);
    if (length == 0 || last[length - 1] != kEndOfFileMark) return false;
    last[length - 1] = '\0';
    return true;
}

// Whether what the file holds after its last whole record is the end of the file: blanks, line
// ends and one end-of-file mark (`marked`: the last record's last field ended in one), not the
// start of a record that the end cuts short (a field ended by a comma, any other character, a
// field as long as the reader keeps, whose rest it did not see).
bool IsEndOfFile(const ImportFields& fields, const RecordRead& read, bool marked) {
    if (read.comma) return false;
    int marks = marked ? 1 : 0;
    for (int n = 0; n <= read.fields && n < kFields; ++n) {
        if (std::strlen(fields.text[n]) >= TextFile::kLimit) return false;
        for (const char* p = fields.text[n]; *p != '\0'; ++p) {
            if (*p == kEndOfFileMark) {
                if (++marks > 1) return false;
            } else if (!IsBlank(*p)) {
                return false;
            }
        }
    }
    return true;
}

// The record's line type and name kinds: false, with `stop` naming the record's line and why,
// when one is out of range.
bool CheckRanges(const ImportFields& fields, long recordLine, std::string& stop) {
    for (const int n : {2, 5}) {
        const int64_t kind = ReadInteger(fields.Field(n));
        if (kind < 0 || kind > 3) {
            stop = texts::ImportNameKindInvalid(recordLine, fields.Field(n));
            return false;
        }
    }
    const int64_t type = ReadInteger(fields.Field(7));
    if (type < 0 || type > 31) {
        stop = texts::ImportLineTypeInvalid(recordLine, fields.Field(7));
        return false;
    }
    return true;
}

// End 1 and end 2 into the line template: map units, or latitude and longitude converted with
// the projection. False, with `stop` naming the record's line and why, when a latitude or
// longitude cannot be read or converted.
bool ReadEnds(const ImportFields& fields, const LambertProjection* projection, long recordLine,
              LineRecord& line, std::string& stop) {
    if (projection == nullptr) {
        line.x1 = ReadCoordinate(fields.Field(20));
        line.y1 = ReadCoordinate(fields.Field(21));
        line.x2 = ReadCoordinate(fields.Field(22));
        line.y2 = ReadCoordinate(fields.Field(23));
        return true;
    }
    int32_t x[2] = {0, 0}, y[2] = {0, 0};
    for (int end = 0; end < 2; ++end) {
        const int latField = 20 + 2 * end;
        double degrees[2] = {0.0, 0.0};
        for (const int n : {latField, latField + 1}) {
            if (!LambertProjection::ParseDegrees(fields.Field(n), degrees[n - latField])) {
                stop = texts::ImportDegreesInvalid(recordLine, n, fields.Field(n));
                return false;
            }
        }
        if (!projection->ToMap(x[end], y[end], degrees[0], degrees[1])) {
            stop = texts::ImportPositionOffMap(recordLine, fields.Field(latField),
                                               fields.Field(latField + 1));
            return false;
        }
    }
    line.x1 = x[0];
    line.y1 = y[0];
    line.x2 = x[1];
    line.y2 = y[1];
    return true;
}

// Fills the street editor's templates from a record whose ranges were checked.
void FillTemplates(const ImportFields& fields, StreetEditor& editor) {
    CopyText(editor.name1, fields.Field(1), sizeof(editor.name1) - 1);
    CopyText(editor.name2, fields.Field(4), sizeof(editor.name2) - 1);
    // The second name's kind and reserved byte, when it has a name, are those of both names.
    const int kindField = editor.name2[0] != '\0' ? 5 : 2;
    editor.name.kind = static_cast<uint8_t>(LowBits(fields.Field(kindField), 0xFF));
    editor.name.reserved = static_cast<uint8_t>(LowBits(fields.Field(kindField + 1), 0xFF));

    LineRecord& line = editor.line;
    line.type = static_cast<int8_t>(ReadInteger(fields.Field(7)));
    line.flags = LowBits(fields.Field(8), 0xF) << LineRecord::GRADE_SHIFT |
                 LowBits(fields.Field(9), 0x3) << LineRecord::EXIT1_SHIFT |
                 LowBits(fields.Field(10), 0x3) << LineRecord::EXIT2_SHIFT |
                 LowBits(fields.Field(11), 0x3) << LineRecord::TRAFFIC_SHIFT;

    AddressBlockRecord& block = editor.block;
    block.leftFrom = ReadInt32(fields.Field(12));
    block.leftTo = ReadInt32(fields.Field(13));
    block.rightFrom = ReadInt32(fields.Field(14));
    block.rightTo = ReadInt32(fields.Field(15));
    CopyText(block.prefix, fields.Field(16), sizeof(block.prefix) - 1);
    CopyText(block.suffix, fields.Field(17), sizeof(block.suffix) - 1);
    CopyText(editor.leftZip, fields.Field(18), sizeof(editor.leftZip) - 1);
    CopyText(editor.rightZip, fields.Field(19), sizeof(editor.rightZip) - 1);
    editor.zip4.SetLeft(fields.Field(24));
    editor.zip4.SetRight(fields.Field(25));
}

}  // namespace

LineImportResult ImportLines(std::string_view path, int16_t latLong, MapSet& mapSet) {
    StreetEditor editor(mapSet);
    LambertProjection projection;
    bool projected = false;
    if (latLong) {
        const Mp1Header& h = mapSet.Mp1().Header();
        projected =
            projection.Setup(h.parallel1, h.parallel2, h.originLat, h.originLong, h.mileScale) == 1;
    }

    LineImportResult result;
    TextFile file;
    if (!file.OpenQuietly(path, "rb", platform::OpenRule::RegularOnly)) return result;

    // The map as it is now, kept beside it until the import is whole (import_copies.h).
    ImportCopies copies;
    ImportCopies::Start start = copies.Make(mapSet);
    if (start == ImportCopies::Start::LeftOver) {
        // Copies of an import that did not finish, come since the map was opened: the map is
        // put back and said as its opener would have done it, and the import goes on from
        // there. One that cannot be put back is not opened: nothing is imported.
        const UnfinishedImport found = copies.PutBack(mapSet);
        NoticeUnfinishedImport(found);
        if (found.outcome != UnfinishedImport::Outcome::PutBack) return result;
        start = copies.Make(mapSet);
    }
    if (start != ImportCopies::Start::Made) {
        ErrorBox(texts::ImportCopyFailed(copies.FailedCopy()) + "\n" +
                 std::string(texts::kImportMapAsBefore));
        return result;
    }

    // Existing names are found and reused; a list that cannot take them all still finds those
    // it holds (each find is confirmed by the name record).
    editor.NameList().AddMapNames();

    auto fields = std::make_unique<ImportFields>();
    long line = 1;
    long recordLine = line;
    // Why the import stopped at a record; empty at the end of the file and at a stop request.
    std::string stop;
    // The last record read ended in the end-of-file mark.
    bool marked = false;
    for (;;) {
        recordLine = line;
        // The program is asked to end: the map is put back as for a record that stops it.
        if (platform::StopRequested()) break;
        const RecordRead read = ReadRecord(file, *fields, line);
        if (read.fields < kFields) {
            if (IsEndOfFile(*fields, read, marked)) {
                result.complete = true;
            } else {
                stop = texts::ImportRecordCut(recordLine, read.fields);
            }
            break;
        }
        marked = DropEndOfFileMark(*fields);
        if (!CheckRanges(*fields, recordLine, stop)) break;
        editor.Clear();
        FillTemplates(*fields, editor);
        if (!ReadEnds(*fields, projected ? &projection : nullptr, recordLine, editor.line, stop)) {
            break;
        }
        // The editor passes over a segment without a position or with equal ends: only a line
        // that reached the map counts.
        const int32_t before = mapSet.Mp1().Count();
        if (!editor.AddSegment()) {
            stop = texts::ImportWriteFailed(recordLine);
            break;
        }
        if (mapSet.Mp1().Count() > before) ++result.count;
    }

    if (result.complete && result.count > 0) {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        editor.GetBounds(x1, y1, x2, y2);
        mapSet.Mp1().Header().ExtendBounds(x1, y1);
        mapSet.Mp1().Header().ExtendBounds(x2, y2);
        mapSet.Mp1().MarkHeaderDirty();
    }
    // The import's records are not on the disk for good: it is put back as one that stopped.
    if (result.complete && !copies.Remove(mapSet)) {
        result.complete = false;
        stop = texts::kImportNotLasting;
    }
    if (result.complete) return result;

    // A half-imported map is neither the map before nor the one the file makes.
    const UnfinishedImport putBack = copies.PutBack(mapSet);
    if (putBack.outcome == UnfinishedImport::Outcome::PutBack) {
        result.count = 0;
        if (!stop.empty()) ErrorBox(stop + "\n" + std::string(texts::kImportMapAsBefore));
    } else {
        ErrorBox((stop.empty() ? std::string() : stop + "\n") +
                 texts::ImportNotPutBack(result.count, recordLine, putBack.left));
    }
    return result;
}
