/*
 * Tests the bitmap file reader and writer. Test files are built byte by byte from a Header of
 * valid defaults, which a case edits, and BmpFile serialises. The reader's pixels are checked
 * against the bytes each case wrote. Each case creates a RecordingSeam before the calls whose
 * message boxes it checks; TakeBoxTexts then gives every box text in order. Malformed, special and
 * unwritable files must fail with exactly the expected boxes and leave the caller's image
 * unchanged.
 */
#include "platform/paint/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/platform/paint/paint_test_app.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using namespace platform::paint;
using testing_support::ByteWriter;

// The file and info headers of a bitmap file; the fields a case wants wrong are changed after.
struct Header {
    // The two-byte signature a bitmap file starts with; the NotBM case replaces it.
    uint16_t magic = 0x4D42;
    // When left at zero, BmpFile writes offset plus pixel bytes; any other value is written as is,
    // so a case can claim a size the file does not have.
    uint32_t fileSize = 0;  // 0: computed
    // When left at zero, BmpFile writes 14 + infoSize + the colour part's size: 54 for the
    // defaults.
    uint32_t offset = 0;    // 0: computed
    // 40 is exactly the fields BmpFile writes: 4+4+4+2+2+4+4+4+4+4+4 bytes.
    uint32_t infoSize = 40;
    int32_t width = 3;
    // Positive means the rows are stored bottom row first; the 16-bit case sets -2 for top-down
    // rows.
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t coloursUsed = 0;
    // Written only when infoSize is between 41 and 999; with the 40-byte header, a case puts its
    // masks in the colour part instead.
    uint32_t headerMasks[3] = {0, 0, 0};  // red, green, blue inside a 108- or 124-byte header
};

// A file of `h` with the colour part `colours` and `pixels` bytes of pixel data.
ByteWriter BmpFile(const Header& h, const ByteWriter& colours, const ByteWriter& pixels) {
    // For an 8-bit file with a two-entry table: 14 + 40 + 8 = 62.
    const uint32_t offset =
        h.offset ? h.offset : 14 + h.infoSize + static_cast<uint32_t>(colours.Size());
    ByteWriter w;
    // The 14-byte file header (signature, size, two zero reserved words, offset), then the 40-byte
    // info header; the zeros after sizeImage and after coloursUsed are fields these tests never
    // vary.
    w.U16(h.magic)
        .U32(h.fileSize ? h.fileSize : offset + static_cast<uint32_t>(pixels.Size()))
        .U16(0)
        .U16(0)
        .U32(offset)
        .U32(h.infoSize)
        .I32(h.width)
        .I32(h.height)
        .U16(h.planes)
        .U16(h.bits)
        .U32(h.compression)
        .U32(h.sizeImage)
        .I32(0)
        .I32(0)
        .U32(h.coloursUsed)
        .U32(0);
    // The upper bound keeps HugeInfoSize (0xFFFFFFFF) from padding billions of bytes. Its file,
    // like ZeroInfoSize's, gets only the 40 written bytes under a header that claims another size.
    if (h.infoSize > 40 && h.infoSize < 1000) {
        w.U32(h.headerMasks[0]).U32(h.headerMasks[1]).U32(h.headerMasks[2]);
        // 52 is 40 bytes of fields plus 12 of masks; for 108 this pads 56 zeros, so the header
        // ends exactly at byte 14 + 108.
        w.Zeros(h.infoSize - 52);
    }
    // The colour part sits between header and pixels: a colour table for 1 and 8 bits, or masks
    // for 16 bits with the 40-byte header.
    for (uint8_t b : colours.Bytes()) w.U8(b);
    for (uint8_t b : pixels.Bytes()) w.U8(b);
    return w;
}

// 3 x 2 pixels of 24 bits, bottom row first, rows padded to 12 bytes.
ByteWriter Pixels24() {
    ByteWriter p;
    // Bottom row: three 3-byte pixels in blue, green, red order (red, green, blue) plus 3 padding
    // bytes to make 12.
    for (uint8_t b : {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0}) p.U8(b);
    // Top row: black, white, and blue 0x10, green 0x20, red 0x30, which reads back as qRgb(0x30,
    // 0x20, 0x10).
    for (uint8_t b : {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x10, 0x20, 0x30, 0, 0, 0}) p.U8(b);
    return p;
}

class BmpFileTest : public testing::Test {
  protected:
    void SetUp() override { testing_support::PaintTestApp(); }
};

// A 5 x 3 picture is written as 32 bits per pixel with three colour masks after the 40-byte
// header. It must read back equal to the original.
TEST_F(BmpFileTest, AWrittenPictureReadsBackWithTheExactPrefix) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(5, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) bitmap.Image().setPixel(x, y, qRgb(x * 50, y * 100, 7));
    }
    testing_support::RecordingSeam seam;
    ASSERT_EQ(WriteBmp(&bitmap, "Temp1.bmp1"), 1);
    const auto bytes = testing_support::ReadFileBytes("Temp1.bmp1");
    // 66 = 14 + 40 + 12 bytes of masks, followed by 4 bytes for each of the 15 pixels.
    ASSERT_EQ(bytes.size(), 66u + 4 * 5 * 3);
    ByteWriter prefix;
    prefix.U16(0x4D42).U32(66 + 60).U16(0).U16(0).U32(66);
    prefix.U32(40).I32(5).I32(3).U16(1).U16(32).U32(3).U32(60).I32(0).I32(0).U32(0).U32(0);
    prefix.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 66), prefix.Bytes());
    // The first pixel in the file is the bottom-left one: blue, green, red, 0.
    EXPECT_EQ(bytes[66], 7);
    // The bottom-left pixel (0, 2) was set to qRgb(0, 200, 7): blue 7, green 2 * 100, red 0, then
    // a zero byte.
    EXPECT_EQ(bytes[67], 200);
    EXPECT_EQ(bytes[68], 0);
    EXPECT_EQ(bytes[69], 0);
    QImage read;
    ASSERT_EQ(ReadBmpFile("Temp1.bmp1", read), 1);
    EXPECT_EQ(read, bitmap.Image());
}

TEST_F(BmpFileTest, ReadsTwentyFourBitRowsWithPadding) {
    // All defaults: 24 bits, 3 x 2 pixels, no colour part, pixels at offset 54.
    BmpFile(Header{}, ByteWriter(), Pixels24()).WriteTo("p24.bmp");
    QImage image;
    // Created after the file is written, so it records only what the read shows.
    testing_support::RecordingSeam seam;
    ASSERT_EQ(ReadBmpFile("p24.bmp", image), 1);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));  // bottom row first in the file
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0x30, 0x20, 0x10));
}

TEST_F(BmpFileTest, ReadsColourTablesMasksAndTopDownRows) {
    testing_support::RecordingSeam seam;
    {  // 8 bits, two colours used
        Header h;
        h.bits = 8;
        h.coloursUsed = 2;
        ByteWriter table;
        // Each entry is read as blue, green, red, zero bytes: index 0 is blue and index 1 is
        // green.
        table.U32(0x000000FF).U32(0x0000FF00);
        ByteWriter pixels;
        // Rows of 3 index bytes, padded to 4: bottom row 1 0 1, top row 0 0 1.
        pixels.U8(1).U8(0).U8(1).U8(0).U8(0).U8(0).U8(1).U8(0);
        BmpFile(h, table, pixels).WriteTo("p8.bmp");
        QImage image;
        ASSERT_EQ(ReadBmpFile("p8.bmp", image), 1);
        EXPECT_EQ(image.pixel(0, 1), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(2, 0), qRgb(0, 255, 0));
        // The bit count comes from the header alone, without decoding pixels.
        EXPECT_EQ(BmpBitCount("p8.bmp"), 8);
    }
    {  // 1 bit: the high bit is the leftmost pixel
        Header h;
        h.bits = 1;
        ByteWriter table;
        // Index 0 is black, index 1 is white.
        table.U32(0).U32(0x00FFFFFF);
        ByteWriter pixels;
        // Each row is padded to 4 bytes. 0xA0 is bits 1010 0000, giving white, black, white; 0x40
        // is bits 0100 0000, making only the top row's middle pixel white.
        pixels.U32(0x000000A0).U32(0x00000040);
        BmpFile(h, table, pixels).WriteTo("p1.bmp");
        QImage image;
        ASSERT_EQ(ReadBmpFile("p1.bmp", image), 1);
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(2, 1), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    }
    {  // 16 bits 5-6-5, top-down
        Header h;
        h.bits = 16;
        h.compression = 3;
        h.height = -2;
        ByteWriter masks;
        // The masks select red 5 bits, green 6 bits and blue 5 bits; a field with all its bits set
        // must read as 255.
        masks.U32(0xF800).U32(0x07E0).U32(0x001F);
        ByteWriter pixels;
        // Rows of 6 bytes get one zero U16 of padding to reach 8. With top-down rows, this row is
        // y = 0.
        pixels.U16(0xF800).U16(0x07E0).U16(0x001F).U16(0);
        pixels.U16(0xFFFF).U16(0).U16(0).U16(0);
        BmpFile(h, masks, pixels).WriteTo("p16.bmp");
        QImage image;
        ASSERT_EQ(ReadBmpFile("p16.bmp", image), 1);
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
    }
}

// The version 4 (108 bytes) and 5 (124 bytes) headers: the colour part and the pixels follow
// the larger header, and bit-field masks lie inside it.
class LargerHeaderTest : public BmpFileTest, public testing::WithParamInterface<uint32_t> {};

// Run once with a 108-byte and once with a 124-byte info header. The pixel offset becomes 14 +
// that size, and 32-bit masks are read from inside the header.
TEST_P(LargerHeaderTest, ReadsPixelsAfterTheHeaderAndMasksInsideIt) {
    testing_support::RecordingSeam seam;
    Header h24;
    h24.infoSize = GetParam();
    BmpFile(h24, ByteWriter(), Pixels24()).WriteTo("p24.bmp");
    QImage image;
    ASSERT_EQ(ReadBmpFile("p24.bmp", image), 1);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0x30, 0x20, 0x10));

    Header h32;  // red in the low byte, blue in the third: the masks decide
    h32.infoSize = GetParam();
    h32.bits = 32;
    h32.compression = 3;
    h32.headerMasks[0] = 0x000000FF;
    h32.headerMasks[1] = 0x0000FF00;
    h32.headerMasks[2] = 0x00FF0000;
    ByteWriter pixels;
    // With these masks, 0x000000FF is pure red; 32-bit rows of 12 bytes need no padding.
    pixels.U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000);  // bottom row
    // 0x00302010 gives red 0x10, green 0x20, blue 0x30 under the swapped masks.
    pixels.U32(0x00302010).U32(0).U32(0x00FFFFFF);
    BmpFile(h32, ByteWriter(), pixels).WriteTo("p32.bmp");
    ASSERT_EQ(ReadBmpFile("p32.bmp", image), 1);
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Versions, LargerHeaderTest, testing::Values(108u, 124u),
                         [](const testing::TestParamInfo<uint32_t>& version) {
                             // Names the runs Header108 and Header124.
                             return "Header" + std::to_string(version.param);
                         });

struct MalformedCase {
    const char* name;
    // Built only when the test runs; the same file name is rewritten for each case.
    std::function<ByteWriter()> file;
    // The one box text the refusal must show.
    const char* message;
};

// A file of the default header, changed by `change`, with the valid 24-bit pixels; the
// single-field malformed cases are built this way.
ByteWriter With(std::function<void(Header&)> change) {
    Header h;
    change(h);
    return BmpFile(h, ByteWriter(), Pixels24());
}

class MalformedBmpTest : public BmpFileTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedBmpTest, IsRefusedWithTheMessage) {
    GetParam().file().WriteTo("bad.bmp");
    testing_support::RecordingSeam seam;
    QImage image(1, 1, QImage::Format_RGB32);
    // The image starts at 1 x 1, so a refused read must leave it that size and show exactly one
    // box.
    EXPECT_EQ(ReadBmpFile("bad.bmp", image), 0);
    EXPECT_EQ(image.size(), QSize(1, 1));  // untouched
    EXPECT_EQ(seam.TakeBoxTexts(), std::vector<std::string>{GetParam().message});
}

// The box text shared by most refusals; only the too-large pictures give another.
const char kRefused[] = "* Can't get BMP handle";

// A picture that is a device, a pipe, a socket or a folder: one box naming it, nothing read
// (its size alone would wait for a pipe's writer), and no bitmap colour count.
class SpecialBmpTest : public BmpFileTest,
                       public testing::WithParamInterface<testing_support::SpecialKindCase> {};

TEST_P(SpecialBmpTest, IsRefusedAsNotARegularFile) {
    // The kind comes from the shared SpecialKinds table.
    ASSERT_TRUE(testing_support::MakeSpecialFile(GetParam().kind, "named.bmp"));
    testing_support::RecordingSeam seam;
    QImage image(1, 1, QImage::Format_RGB32);
    EXPECT_EQ(ReadBmpFile("named.bmp", image), 0);
    EXPECT_EQ(image.size(), QSize(1, 1));
    // A bit count of 0 is expected alongside the single box naming the file.
    EXPECT_EQ(BmpBitCount("named.bmp"), 0);
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{testing_support::NotRegularBox("named.bmp")});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialBmpTest, testing::ValuesIn(testing_support::SpecialKinds()),
                         testing_support::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedBmpTest,
    testing::Values(
        MalformedCase{"Empty", [] { return ByteWriter(); }, kRefused},
        MalformedCase{"TruncatedHeader",
                      [] {
                          ByteWriter w;
                          // Stops after the width field: 26 bytes, well short of the 54 a header
                          // needs.
                          w.U16(0x4D42).U32(100).U32(0).U32(54).U32(40).I32(3);
                          return w;
                      },
                      kRefused},
        MalformedCase{"TruncatedPixels",
                      [] {
                          ByteWriter pixels = Pixels24();
                          ByteWriter cut;
                          // Keeps 19 of the 24 pixel bytes, while fileSize still claims 54 + 24.
                          for (size_t i = 0; i + 5 < pixels.Size(); ++i) cut.U8(pixels.Bytes()[i]);
                          Header h;
                          h.fileSize = 54 + 24;
                          return BmpFile(h, ByteWriter(), cut);
                      },
                      kRefused},
        MalformedCase{"NotBM", [] { return With([](Header& h) { h.magic = 0x5A4D; }); }, kRefused},
        MalformedCase{"HugeInfoSize",
                      [] { return With([](Header& h) { h.infoSize = 0xFFFFFFFF; }); }, kRefused},
        MalformedCase{"ZeroInfoSize", [] { return With([](Header& h) { h.infoSize = 0; }); },
                      kRefused},
        MalformedCase{"TwoPlanes", [] { return With([](Header& h) { h.planes = 2; }); }, kRefused},
        MalformedCase{"SevenBits", [] { return With([](Header& h) { h.bits = 7; }); }, kRefused},
        MalformedCase{"RunLength", [] { return With([](Header& h) { h.compression = 1; }); },
                      kRefused},
        MalformedCase{"ZeroWidth", [] { return With([](Header& h) { h.width = 0; }); }, kRefused},
        MalformedCase{"NegativeWidth", [] { return With([](Header& h) { h.width = -3; }); },
                      kRefused},
        MalformedCase{"ZeroHeight", [] { return With([](Header& h) { h.height = 0; }); }, kRefused},
        // Top-down with no positive height to match it.
        MalformedCase{"SmallestHeight",
                      [] { return With([](Header& h) { h.height = INT32_MIN; }); }, kRefused},
        MalformedCase{"OversizedPicture",
                      [] {
                          return With([](Header& h) {
                              h.width = 100000;
                              // The message carries 40000000000, which is 4 × 100000 × 100000.
                              h.height = 100000;
                          });
                      },
                      "* Can't create bit array (40000000000)"},
        MalformedCase{"LargerThanHeld",
                      [] {
                          return With([](Header& h) {
                              h.width = 30000;
                              // The message carries 2700000000, which is 3 × 30000 × 30000.
                              h.height = 30000;
                          });
                      },
                      "* Can't create bit array (2700000000)"},
        MalformedCase{"OffsetPastTheEnd",
                      [] { return With([](Header& h) { h.offset = 0x7FFFFFF0; }); }, kRefused},
        MalformedCase{"OffsetInsideTheHeader",
                      [] { return With([](Header& h) { h.offset = 30; }); }, kRefused},
        MalformedCase{"FileSizeBeyondTheFile",
                      [] { return With([](Header& h) { h.fileSize = 5000; }); }, kRefused},
        MalformedCase{"ImageSizeTooSmall", [] { return With([](Header& h) { h.sizeImage = 4; }); },
                      kRefused},
        MalformedCase{"TooManyColours",
                      [] {
                          Header h;
                          h.bits = 8;
                          // An 8-bit table holds at most 256 entries; 1024 bytes are exactly 256
                          // four-byte entries, yet the count claims 1000.
                          h.coloursUsed = 1000;
                          ByteWriter table;
                          table.Zeros(1024);
                          ByteWriter pixels;
                          pixels.Zeros(8);
                          return BmpFile(h, table, pixels);
                      },
                      kRefused},
        MalformedCase{"ColourIndexOutsideTheTable",
                      [] {
                          Header h;
                          h.bits = 8;
                          h.coloursUsed = 2;
                          ByteWriter table;
                          table.Zeros(8);
                          ByteWriter pixels;
                          // Index 5 points past the two table entries.
                          pixels.U8(5).Zeros(7);
                          return BmpFile(h, table, pixels);
                      },
                      kRefused},
        MalformedCase{"ZeroMask",
                      [] {
                          Header h;
                          h.bits = 32;
                          h.compression = 3;
                          ByteWriter masks;
                          // The green mask is 0.
                          masks.U32(0x00FF0000).U32(0).U32(0xFF);
                          ByteWriter pixels;
                          pixels.Zeros(24);
                          return BmpFile(h, masks, pixels);
                      },
                      kRefused},
        MalformedCase{"OverlappingMasks",
                      [] {
                          Header h;
                          h.bits = 32;
                          h.compression = 3;
                          ByteWriter masks;
                          // The red mask shares bits 0x0000FF00 with the green mask.
                          masks.U32(0x00FFFF00).U32(0x0000FF00).U32(0xFF);
                          ByteWriter pixels;
                          pixels.Zeros(24);
                          return BmpFile(h, masks, pixels);
                      },
                      kRefused}),
    testing_support::CaseName());

TEST_F(BmpFileTest, WriteFailuresGiveTheirMessages) {
    testing_support::RecordingSeam seam;
    // A null bitmap and a bitmap never created both give "There's no Bitmap to save!"; a missing
    // folder fails at opening. The three boxes appear in call order.
    EXPECT_EQ(WriteBmp(nullptr, "x.bmp"), 0);
    CBitmap empty;
    EXPECT_EQ(WriteBmp(&empty, "x.bmp"), 0);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 2));
    EXPECT_EQ(WriteBmp(&bitmap, "no-such-folder/x.bmp"), 0);
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* There's no Bitmap to save!",
                                        "* There's no Bitmap to save!", "* Failed in OpenFile!"}));
}

// A picture written to a name that is no regular file: a pipe or a socket is refused at once
// with a box naming it (a FIFO without a reader would keep the program waiting for ever), a
// device is written as any file (every write to /dev/full fails), a folder cannot be opened.
class WrittenBmpTest : public BmpFileTest,
                       public testing::WithParamInterface<testing_support::WrittenBoxCase> {};

TEST_P(WrittenBmpTest, IsWrittenOrRefusedAtOnce) {
    const testing_support::WrittenBoxCase& c = GetParam();
    // An empty name means the support code could not make that kind of file here.
    const std::string name = testing_support::MakeWrittenFile(c.kind, "named.bmp");
    ASSERT_FALSE(name.empty());
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(64, 64));
    testing_support::RecordingSeam seam;
    // c.result is 1 only for the device that accepts every write.
    EXPECT_EQ(WriteBmp(&bitmap, name), c.result);
    EXPECT_EQ(seam.TakeBoxTexts(), testing_support::BoxesNaming(c.box, name));
}

// A row for each kind of the shared table (testing_support::WrittenKinds).
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrittenBmpTest,
    testing::Values(
        testing_support::WrittenBoxCase{"FifoWithoutReader", testing_support::WrittenKind::Fifo, 0,
                                        "* \"%s\" is a pipe or a socket: not written."},
        testing_support::WrittenBoxCase{"Socket", testing_support::WrittenKind::Socket, 0,
                                        "* \"%s\" is a pipe or a socket: not written."},
        testing_support::WrittenBoxCase{"DevNull", testing_support::WrittenKind::DevNull, 1, ""},
        testing_support::WrittenBoxCase{"DevFull", testing_support::WrittenKind::DevFull, 0,
                                        "* Failed in WriteFile!"},
        testing_support::WrittenBoxCase{"Folder", testing_support::WrittenKind::Folder, 0,
                                        "* Failed in OpenFile!"}),
    testing_support::CaseName());

}  // namespace
