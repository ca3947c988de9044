// A label: a text with an optional symbol, placed at map coordinates, and the label files that
// hold them. Both the automatic labels (.PJ2, made again by every automatic-label pass) and the
// user labels (.PJ3) are label files of the same 148-byte record.
//
// LabelRecord, 148 bytes, packed, little-endian:
//     0  TextStyleRecord (66)   the text; its x, y is the text's anchor in map units
//    66  TokenStyleRecord (38)  the symbol; its x, y is the symbol's position in map units
//   104  i32 source             map name index an automatic label was made for; -1 by hand
//   108  i16 slot               map slot (0..11) of the source name; -1 none
//   110  u8  deleted            1: the record no longer counts (it stays in the file)
//   111  u8  reserved
//   112  char[36] text         NUL-terminated unless full
//
// Label file: bytes 0..7 "LBL 1.0" and a NUL, 8..11 u32 record count, records from byte 12.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/record_file.h"
#include "styles/text_style_record.h"
#include "styles/token_style_record.h"

#pragma pack(push, 1)
struct LabelRecord {
    static constexpr int kTextSize = 36;

    TextStyleRecord text;    // 0
    TokenStyleRecord token;  // 66
    int32_t source;          // 104
    int16_t slot;            // 108
    uint8_t deleted;         // 110
    uint8_t reserved;        // 111
    char name[kTextSize];    // 112

    // Text at (0, 0), source -1, slot -1, not deleted, text all zero, the text style and the
    // symbol style at their defaults (so the symbol's code is -1 and draws nothing).
    void Init(const ColorTable& colors, int32_t alwaysRange);
    // The text within its 36 bytes.
    [[nodiscard]] std::string_view Text() const;
    // Stores at most 35 characters and a NUL.
    void SetText(std::string_view text);
};
#pragma pack(pop)

static_assert(sizeof(LabelRecord) == 148);
static_assert(offsetof(LabelRecord, token) == 66);
static_assert(offsetof(LabelRecord, source) == 104);
static_assert(offsetof(LabelRecord, slot) == 108);
static_assert(offsetof(LabelRecord, deleted) == 110);
static_assert(offsetof(LabelRecord, reserved) == 111);
static_assert(offsetof(LabelRecord, name) == 112);

class LabelFile : public RecordFile {
  public:
    static constexpr char kMagic[8] = {'L', 'B', 'L', ' ', '1', '.', '0', '\0'};

    // Records of 148 bytes with a read cache of 64.
    LabelFile();
    // "LBL 1.0" and count 0 (the header of a new file).
    void InitHeader() override;
    // Binds the file for reading and writing. The header text is not checked; a count larger
    // than the records the file holds (or negative) is cut to what is there, so a damaged or
    // cut file never reads past its end. A missing file is not created: the file holds no
    // labels until one is written (0 then, without a message). 0 when the file cannot be
    // opened.
    int16_t OpenLabels(std::string_view path);
    // Record count 0, the header marked for writing; the file keeps its bytes. A missing file
    // stays missing.
    void Empty();
    // Appends a label, or writes it over record i (an i past the count writes at the count).
    // A file that is missing (a project cleared for a new version deletes its label files) is
    // created with its header first, so no label of the run is lost. 1 on success.
    int16_t AppendLabel(const LabelRecord& label);
    int16_t WriteLabel(int32_t i, const LabelRecord& label);
    // A new label at a map position through the Label Editor: text and symbol at (x, y),
    // symbol code 21, the text cut to 35 characters; appended on OK, after which the overlays
    // of the map views are drawn again keeping the automatic labels. 1 when a label was stored.
    // Runs the adder that the map program installs (labels/label_adder.h); 0 without one.
    int16_t AddLabelAt(int32_t x, int32_t y, std::string_view text);

  private:
    // The bound file exists, else it is created with its header and bound; 0 on failure.
    int16_t EnsureFileExists();

    std::string labelPath_;  // the path given to OpenLabels, kept while the file is missing
};

// The records of `file` that are not deleted and have their symbol point or their text point in
// the square from (x - d, y - d) to (x + d, y + d), edges included, in file order.
std::vector<int32_t> FindLabelsNear(LabelFile& file, int32_t x, int32_t y, int32_t d);

// The project's automatic labels (.PJ2) and user labels (.PJ3).
extern LabelFile g_AutoLabelFile;
extern LabelFile g_UserLabelFile;
