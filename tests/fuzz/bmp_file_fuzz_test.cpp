// The fuzz entry of the bitmap file reader run over a corpus of hostile files, so that the
// compilers without libFuzzer run it too: each file is read to the pixel count given here or
// refused with its box, and never read past its end.
#include "tests/fuzz/bmp_file_fuzz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::ByteWriter;

// The headers' fields that the hostile files vary; the pixels (`pixelBytes` bytes of `pixel`)
// follow the colour part.
struct Header {
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bits = 32;
    uint32_t compression = 3;
    uint32_t infoSize = 40;
    uint32_t coloursUsed = 0;
    int32_t offsetDelta = 0;  // added to the true offset of the pixels
    int32_t fileSizeDelta = 0;
    uint16_t planes = 1;
};

// Bytes of a file with that header: masks after a 32- or 16-bit bit-field header, a colour
// table of `tableEntries` for 8 bits or less, then `pixelBytes` bytes of pixels.
std::string File(const Header& h, uint32_t tableEntries, uint32_t pixelBytes,
                 uint8_t pixel = 0x5A) {
    const uint32_t colourPart = h.bits <= 8 ? 4 * tableEntries : (h.compression == 3 ? 12 : 0);
    const uint32_t offset = 14 + h.infoSize + colourPart;
    ByteWriter w;
    w.Raw("BM")
        .U32(offset + pixelBytes + h.fileSizeDelta)
        .U16(0)
        .U16(0)
        .U32(offset + h.offsetDelta);
    w.U32(h.infoSize).I32(h.width).I32(h.height).U16(h.planes).U16(h.bits).U32(h.compression);
    w.U32(0).I32(0).I32(0).U32(h.coloursUsed).U32(0);
    w.Zeros(h.infoSize - 40);
    if (h.bits <= 8) {
        for (uint32_t i = 0; i < tableEntries; ++i) w.U8(0x10).U8(0x20).U8(0x30).U8(0);
    } else if (h.compression == 3) {
        w.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    }
    for (uint32_t i = 0; i < pixelBytes; ++i) w.U8(pixel);
    const std::vector<uint8_t>& bytes = w.Bytes();
    return {bytes.begin(), bytes.end()};
}

struct HostileCase {
    const char* name;
    std::string bytes;
    int64_t pixels;   // -1: refused
    std::string box;  // the box of a refusal
};

class BmpFileFuzzCorpus : public testing::TestWithParam<HostileCase> {};

TEST_P(BmpFileFuzzCorpus, ReadsToItsPixelsOrRefusesWithItsBox) {
    const HostileCase& c = GetParam();
    testing_support::RecordingSeam seam;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(testing_support::ReadBmpFileOnce(data, c.bytes.size()), c.pixels);
    const auto boxes = seam.TakeBoxTexts();
    if (c.box.empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
        EXPECT_EQ(boxes, (std::vector<std::string>{c.box}));
    }
}

const std::string kRefused = "* Can't get BMP handle";

INSTANTIATE_TEST_SUITE_P(
    Hostile, BmpFileFuzzCorpus,
    testing::Values(
        HostileCase{"empty", "", -1, kRefused}, HostileCase{"only_the_magic", "BM", -1, kRefused},
        HostileCase{"plain_32_bits", File({}, 0, 16), 4, ""},
        HostileCase{"top_down_24_bits",
                    File({.width = 3, .height = -2, .bits = 24, .compression = 0}, 0, 2 * 12), 6,
                    ""},
        HostileCase{"eight_bits_with_a_short_table",
                    File({.width = 3, .height = 1, .bits = 8, .compression = 0, .coloursUsed = 2},
                         2, 4, 0x01),
                    3, ""},
        HostileCase{"eight_bits_with_an_index_past_its_table",
                    File({.width = 3, .height = 1, .bits = 8, .compression = 0, .coloursUsed = 2},
                         2, 4, 0x02),
                    -1, kRefused},
        HostileCase{
            "table_larger_than_the_bits_allow",
            File({.width = 1, .height = 1, .bits = 4, .compression = 0, .coloursUsed = 17}, 17, 4),
            -1, kRefused},
        HostileCase{"pixels_cut_short", File({.width = 4, .height = 4}, 0, 60), -1, kRefused},
        HostileCase{"offset_past_the_end", File({.offsetDelta = 1000}, 0, 16), -1, kRefused},
        HostileCase{"offset_inside_the_headers", File({.offsetDelta = -20}, 0, 16), -1, kRefused},
        HostileCase{"file_size_larger_than_the_file", File({.fileSizeDelta = 1}, 0, 16), -1,
                    kRefused},
        HostileCase{"height_of_int_min", File({.height = INT32_MIN}, 0, 16), -1, kRefused},
        HostileCase{"negative_width", File({.width = -2}, 0, 16), -1, kRefused},
        HostileCase{"zero_planes", File({.planes = 0}, 0, 16), -1, kRefused},
        HostileCase{"odd_bit_count", File({.bits = 7, .compression = 0}, 0, 16), -1, kRefused},
        HostileCase{"unknown_header_size", File({.infoSize = 64}, 0, 16), -1, kRefused},
        HostileCase{"wider_than_the_limit", File({.width = 40000, .height = 1}, 0, 16), -1,
                    "* Can't create bit array (160000)"},
        HostileCase{"more_pixels_than_the_limit",
                    File({.width = 32768, .height = 32768, .bits = 1, .compression = 0}, 2, 16), -1,
                    "* Can't create bit array (134217728)"}),
    testing_support::CaseName());

}  // namespace
