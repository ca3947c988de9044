// libFuzzer target of the bitmap file reader: any bytes as a .bmp file, its bit count asked for
// and the file read.
#include "tests/fuzz/bmp_file_fuzz.h"

#include <QImage>

#include "platform/paint/bmp_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kBmpFile = "fuzz-picture.bmp";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "bmp_file_fuzz", what);
}

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

namespace testing_support {

int64_t ReadBmpFileOnce(const uint8_t* data, size_t size) {
    WriteFuzzInput(kBmpFile, data, size, "bmp_file_fuzz");

    // The bit count is bytes 28..29 of a file that starts with "BM" and holds them.
    const int bits = platform::paint::BmpBitCount(kBmpFile);
    const bool isBmp = size >= 30 && data[0] == 'B' && data[1] == 'M';
    Check(bits == (isBmp ? Le16(data + 28) : 0), "a bit count other than the header's");

    QImage image;
    if (platform::paint::ReadBmpFile(kBmpFile, image) != 1) return -1;
    Check(size >= 54, "a picture from a file shorter than its headers");
    const auto width = static_cast<int32_t>(Le32(data + 18));
    const auto rawHeight = static_cast<int32_t>(Le32(data + 22));
    const int64_t height = rawHeight < 0 ? -static_cast<int64_t>(rawHeight) : rawHeight;
    Check(!image.isNull(), "an empty picture read");
    Check(image.width() == width && image.height() == height, "a size other than the header's");
    Check(image.format() == QImage::Format_RGB32, "a picture of another format");
    // Every row of pixels lies inside the file: offset + padded rows.
    const uint64_t stride = ((static_cast<uint64_t>(width) * Le16(data + 28) + 31) / 32) * 4;
    Check(Le32(data + 10) + stride * static_cast<uint64_t>(height) <= size,
          "pixels read past the end of the file");
    return static_cast<int64_t>(width) * height;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::ReadBmpFileOnce(data, size);
    return 0;
}
