// The fuzz entry of the label files run over a corpus of hostile files, so that the compilers
// without libFuzzer run it too: every file must open to the count given here (the entry aborts
// on a count past the file's records) and draw without harm.
#include "tests/fuzz/label_file_fuzz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;

// Default coordinate of every label, written both as the text and as the symbol position. Many()
// spreads its labels from 250 below it to 200 above it in steps of 50.
constexpr int32_t kMiddle = 1000000000;
// The IEEE 754 single-precision bit pattern of a quiet NaN. It is written raw into the float angle
// fields through U32.
constexpr uint32_t kNaN = 0x7FC00000;
// The IEEE 754 single-precision bit pattern of positive infinity, written the same raw way.
constexpr uint32_t kInfinity = 0x7F800000;

// The fields of one label record that the hostile files vary (the rest as a new label has them).
struct Label {
    // The same x and y go into both the text style and the symbol style of the record.
    int32_t x = kMiddle;
    int32_t y = kMiddle;
    int32_t textRange = 2000000000;
    int16_t textSize = 15;
    // Written unchanged with U32, so a case can store any bit pattern here, including NaN and
    // infinity.
    uint32_t textAngle = 0;  // float bits
    // Fills a 32-byte field. The "face_without_nul" case fills all 32 bytes with letters.
    std::string face = "Arial";
    uint8_t textOn = 1;
    uint8_t hAlign = 1;
    uint8_t vAlign = 2;
    int32_t symbolRange = 2000000000;
    int16_t code = 1;
    uint16_t symbolSize = 8;
    uint32_t symbolAngle = 0;
    uint8_t symbolOn = 1;
    // Written once into the text style and once into the symbol style.
    uint8_t variableSize = 1;
    int32_t source = -1;
    int16_t slot = -1;
    uint8_t deleted = 0;
    // Fills a 36-byte field. The "text_without_nul" case fills all 36 bytes.
    std::string text = "82";
};

// Writes one record in a fixed order: the text style (66 bytes), the symbol style (38), source,
// slot, deleted and a pad byte (8), then the text (36). That makes 148 bytes per record, which is
// the unit the expected counts are measured in.
void WriteLabel(ByteWriter& w, const Label& l) {
    // Text style, 66 bytes.
    w.I32(l.x).I32(l.y).I32(l.textRange).I16(l.textSize).U32(0).U32(0xFFFFFFFF).U32(l.textAngle);
    w.Text(l.face, 32);
    w.U8(l.textOn).U8(l.variableSize).U8(0).U8(0).U8(0).U8(l.hAlign).U8(l.vAlign).U8(0);
    // Symbol style, 38 bytes.
    w.I32(l.x).I32(l.y).I32(l.symbolRange).I16(l.code).U16(l.symbolSize);
    // The four U32 values are two fixed values, a fixed 0xFFFFFFFF and the raw symbol angle bits.
    w.U32(0).U32(0x00FFFFFF).U32(0xFFFFFFFF).U32(l.symbolAngle);
    w.U8(0).U8(0).U8(l.symbolOn).U8(l.variableSize).U8(1).U8(0);
    w.I32(l.source).I16(l.slot).U8(l.deleted).U8(0);
    // The text comes last, so cutting bytes off a file damages the text of the last record first.
    w.Text(l.text, 36);
}

// Builds a 12-byte header (8 bytes of text, then the count) followed by the records. The count
// need not match the records written. The cut drops that many bytes from the end and must not
// exceed the bytes written. For example, "cut_record" writes 2 × 148 bytes and cuts 20, which
// leaves one whole record, so the file opens to 1.
std::string File(int32_t count, const std::vector<Label>& labels, size_t cut = 0) {
    ByteWriter w;
    // The length argument 8 keeps the trailing NUL, which the plain char* constructor would stop
    // before.
    w.Raw(std::string("LBL 1.0\0", 8)).I32(count);
    for (const Label& l : labels) WriteLabel(w, l);
    std::string bytes(w.Bytes().begin(), w.Bytes().end());
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// Builds n distinct labels on a 10-wide grid, with varied horizontal alignments and their own
// numbers as text. For example, i = 23 gives x = kMiddle − 100, y = kMiddle − 150, hAlign 2 and
// text "23".
std::vector<Label> Many(int n) {
    std::vector<Label> v;
    for (int i = 0; i < n; ++i) {
        Label l;
        l.x = kMiddle + (i % 10) * 50 - 250;
        l.y = kMiddle + (i / 10) * 50 - 250;
        l.hAlign = static_cast<uint8_t>(i % 3);
        l.text = std::to_string(i);
        v.push_back(l);
    }
    return v;
}

struct HostileCase {
    const char* name;
    std::string bytes;
    // The expected value of DrawLabelFileOnce. Boxes holds the texts of the message boxes expected
    // during the draw, in order.
    int32_t count;  // -1: the file does not open
    std::vector<std::string> boxes;
};

class LabelFileFuzzCorpus : public testing::TestWithParam<HostileCase> {};

// The seam records any message box raised while the file is opened and drawn, so each case can
// check both the record count and the boxes.
TEST_P(LabelFileFuzzCorpus, OpensToItsWholeRecordsAndDraws) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(testing_support::DrawLabelFileOnce(data, c.bytes.size()), c.count);
    // Only the empty file expects a box. Every other case must draw without raising one.
    EXPECT_EQ(seam.TakeBoxTexts(), c.boxes);
}

// Takes a captureless lambda converted to a function pointer and applies it to a default label.
// This lets each case change only the fields it needs.
Label With(void (*change)(Label&)) {
    Label l;
    change(l);
    return l;
}

// The header count may claim more or fewer records than the file holds. Each file is expected to
// open to its whole records only, with negative counts giving 0. A changed header text still
// opens.
INSTANTIATE_TEST_SUITE_P(
    Hostile, LabelFileFuzzCorpus,
    testing::Values(
        HostileCase{"empty", "", -1, {"* Can't read file header: fuzz-labels.PJ3"}},
        HostileCase{"header_only", File(0, {}), 0, {}},
        HostileCase{"count_past_the_end", File(1000000, {Label{}}), 1, {}},
        HostileCase{"negative_count", File(-7, {Label{}, Label{}}), 0, {}},
        HostileCase{"cut_record", File(2, {Label{}, Label{}}, 20), 1, {}},
        HostileCase{"foreign_header_text", "NOTLABEL" + File(1, {Label{}}).substr(8), 1, {}},
        HostileCase{"text_without_nul",
                    File(1, {With([](Label& l) { l.text = std::string(36, 'W'); })}),
                    1,
                    {}},
        HostileCase{"face_without_nul",
                    File(1, {With([](Label& l) { l.face = std::string(32, 'F'); })}),
                    1,
                    {}},
        HostileCase{"huge_text", File(1, {With([](Label& l) { l.textSize = 32767; })}), 1, {}},
        HostileCase{"negative_sizes",
                    File(1, {With([](Label& l) {
                             // The lowest int16 value. The unsigned symbol size gets its largest
                             // value instead.
                             l.textSize = -32768;
                             l.symbolSize = 0xFFFF;
                         })}),
                    1,
                    {}},
        HostileCase{"nan_and_infinite_angles",
                    File(2, {With([](Label& l) {
                                 // Both records carry non-finite angles. The second also changes
                                 // its horizontal alignment.
                                 l.textAngle = kNaN;
                                 l.symbolAngle = kNaN;
                             }),
                             With([](Label& l) {
                                 l.textAngle = kInfinity;
                                 l.symbolAngle = kInfinity;
                                 l.hAlign = 0;
                             })}),
                    2,
                    {}},
        HostileCase{"unknown_symbol_and_alignments",
                    File(1, {With([](Label& l) {
                             // The largest int16 symbol code. The alignments lie far outside the
                             // 0..2 range the defaults and Many() use.
                             l.code = 32767;
                             l.hAlign = 200;
                             l.vAlign = 200;
                         })}),
                    1,
                    {}},
        HostileCase{"points_at_the_plane_edges",
                    File(2, {With([](Label& l) {
                                 l.x = 0;
                                 l.y = 0;
                             }),
                             With([](Label& l) {
                                 l.x = 2147483647;
                                 // Written as −2147483647 − 1 because the literal 2147483648 does
                                 // not fit in int32. This is the int32 minimum.
                                 l.y = -2147483647 - 1;
                             })}),
                    2,
                    {}},
        HostileCase{"negative_ranges",
                    File(1, {With([](Label& l) {
                             // Both ranges get −1, while the default range is 2000000000.
                             l.textRange = -1;
                             l.symbolRange = -1;
                         })}),
                    1,
                    {}},
        HostileCase{"deleted", File(1, {With([](Label& l) { l.deleted = 1; })}), 1, {}},
        HostileCase{"a_hundred_labels", File(100, Many(100)), 100, {}}),
    testing_support::CaseName());

}  // namespace
