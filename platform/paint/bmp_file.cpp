/*
 * Saves a bitmap as a 32-bit bottom-up BMP with bit-field masks, tells a BMP's bit count, and
 * loads BMPs of 1 to 32 bits into an RGB32 QImage. WriteBmp builds both headers and the masks in
 * memory, then writes rows from the last scan line up. ReadBmpFile reads the headers and room for
 * a V5 header and a 256-entry table in one read. It checks every size and offset against the
 * file's real length before allocating, then decodes row by row through a colour table or channel
 * masks. Each failure shows one error box and gives 0.
 */
#include "platform/paint/bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"

namespace platform::paint {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int32_t kMaxSide = 32768;
// Largest picture held: 256 MB of 32-bit pixels.
constexpr uint64_t kMaxPixelBytes = 256ull * 1024 * 1024;

// Little-endian, as BMP stores every field: 0x4D42 goes out as bytes 0x42, 0x4D, which read as
// "BM".
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A pixel of the 32-bit layout written here (blue, green, red, 0): the QRgb's low three bytes
// in little-endian order.
void Put32At(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A channel of a bit-field mask: its shift and width; false unless the mask is one run of bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

// Mask 0x03E0 gives shift 5 and bits 5. For 0x0F0F the count stops after four bits with run left
// at 0xF0, so the mask is refused. The zero check comes first because the shift loop would never
// end on 0.
bool MakeChannel(uint32_t mask, Channel& channel) {
    if (mask == 0) return false;
    channel.mask = mask;
    channel.shift = 0;
    while (((mask >> channel.shift) & 1u) == 0) ++channel.shift;
    uint32_t run = mask >> channel.shift;
    channel.bits = 0;
    while (run & 1u) {
        ++channel.bits;
        run >>= 1;
    }
    return run == 0;  // no second run of bits
}

// Widens a channel to 0..255 with rounding: a 5-bit value 16 gives (16*255 + 15) / 31 = 4095 / 31
// = 132.
int Scale(uint32_t value, const Channel& c) {
    const uint32_t v = (value & c.mask) >> c.shift;
    // A full 32-bit mask takes the first branch, because 1u << 32 is undefined.
    const uint32_t max = c.bits >= 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1;
    return static_cast<int>((static_cast<uint64_t>(v) * 255 + max / 2) / max);
}

int Refuse() {
    ErrorBox(texts::kCantGetBmpHandle);
    return 0;
}

}  // namespace

int WriteBmp(const CBitmap* bitmap, std::string_view fileName) {
    if (!bitmap || bitmap->IsNull()) {
        ErrorBox(texts::kNoBitmapToSave);
        return 0;
    }
    // RGB32 gives every pixel 4 bytes, so a row is 4 * width bytes and already meets BMP's 4-byte
    // row alignment.
    const QImage image = bitmap->Image().convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());
    const uint32_t imageSize = 4 * width * height;
    // Pixels start after the 14-byte file header, the 40-byte info header and three 4-byte masks:
    // at byte 66.
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 12;
    std::vector<uint8_t> header;
    header.reserve(offset);
    Put16(header, 0x4D42);  // "BM"
    Put32(header, offset + imageSize);
    Put16(header, 0);
    Put16(header, 0);
    Put32(header, offset);
    Put32(header, kInfoHeaderSize);
    Put32(header, width);
    // A positive height marks bottom-up rows, which is why the loop below starts at the last scan
    // line.
    Put32(header, height);
    Put16(header, 1);
    Put16(header, 32);
    Put32(header, kBiBitfields);
    Put32(header, imageSize);
    // Horizontal and vertical resolution, colours used and colours important are all written as 0.
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, 0);
    // Red, green and blue masks. ReadBmpFile copies this layout directly on its plain32 path.
    Put32(header, 0x00FF0000);
    Put32(header, 0x0000FF00);
    Put32(header, 0x000000FF);

    FileError error = FileError::None;
    StdioPtr file(OpenStdio(fileName, "wb", OpenRule::AnyFile, &error));
    if (!file) {
        const std::string refusal = RefusedFileMessage(error, fileName);
        ErrorBox(refusal.empty() ? texts::kFailedInOpenFile : refusal);
        return 0;
    }
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size()) {
        ErrorBox(texts::kFailedInWriteFile);
        return 0;
    }
    std::vector<uint8_t> row(4 * width);
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = row.data();
        // The top QRgb byte is cleared, so the fourth byte of each stored pixel is 0.
        for (uint32_t x = 0; x < width; ++x, out += 4) Put32At(out, pixels[x] & 0x00FFFFFFu);
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size()) {
            ErrorBox(texts::kFailedInWriteFile);
            return 0;
        }
    }
    // Pushes stdio's buffer out, so a failure of the last buffered write is still reported rather
    // than returning 1.
    if (std::fflush(file.get()) != 0) {
        ErrorBox(texts::kFailedInWriteFile);
        return 0;
    }
    return 1;
}

int BmpBitCount(std::string_view fileName) {
    // Only the first 30 bytes are needed: the 14-byte file header and the info header up to its
    // bit count at offset 28. Gives 0 for a file that cannot be opened, is short, or lacks "BM".
    StdioPtr file(OpenStdio(fileName, "rb", OpenRule::RegularOnly));
    uint8_t head[30];
    if (!file || std::fread(head, 1, sizeof head, file.get()) != sizeof head) return 0;
    if (Get16(head) != 0x4D42) return 0;
    return Get16(head + 28);
}

int ReadBmpFile(std::string_view fileName, QImage& image) {
    FileError error = FileError::None;
    StdioPtr file(OpenStdio(fileName, "rb", OpenRule::RegularOnly, &error));
    // Checked before !file, so a device, pipe or folder gets its own message instead of the
    // general refusal.
    if (const std::string refusal = RefusedFileMessage(error, fileName); !refusal.empty()) {
        ErrorBox(refusal);
        return 0;
    }
    if (!file) return Refuse();
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return Refuse();
    const long length = std::ftell(file.get());
    if (length < static_cast<long>(kFileHeaderSize + kInfoHeaderSize)) return Refuse();
    const auto fileLength = static_cast<uint64_t>(length);
    std::rewind(file.get());

    // The two headers and what may follow them before the pixels: at most a V5 header (124
    // bytes) and a colour table of 256 entries.
    uint8_t head[kFileHeaderSize + 124 + 1024] = {};
    // A file shorter than the buffer is read whole; the zero-filled rest then fails the size
    // checks below rather than giving stale bytes.
    const size_t headBytes = static_cast<size_t>(std::min<uint64_t>(fileLength, sizeof head));
    if (std::fread(head, 1, headBytes, file.get()) != headBytes) return Refuse();

    const uint32_t fileSize = Get32(head + 2);
    const uint32_t offset = Get32(head + 10);
    const uint8_t* info = head + kFileHeaderSize;
    const uint32_t infoSize = Get32(info);
    const auto width = static_cast<int32_t>(Get32(info + 4));
    const auto rawHeight = static_cast<int32_t>(Get32(info + 8));
    const uint16_t planes = Get16(info + 12);
    const uint16_t bits = Get16(info + 14);
    const uint32_t compression = Get32(info + 16);
    const uint32_t sizeImage = Get32(info + 20);
    const uint32_t coloursUsed = Get32(info + 32);

    if (Get16(head) != 0x4D42) return Refuse();
    if (infoSize != 40 && infoSize != 108 && infoSize != 124) return Refuse();
    // The declared info header must lie within what was actually read.
    if (kFileHeaderSize + infoSize > headBytes) return Refuse();
    if (planes != 1) return Refuse();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse();
    }
    if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32))) {
        return Refuse();
    }
    // A negative height marks top-down rows. INT32_MIN is refused because it has no positive
    // counterpart to negate to.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return Refuse();
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (width > kMaxSide || height > kMaxSide) {
        ErrorBox(texts::CantCreateBitArray(static_cast<uint64_t>(width) * height * 4));
        return 0;
    }
    // Rows are padded to 32-bit words: width 5 at 24 bits is 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    const uint64_t pixelBytes = stride * static_cast<uint64_t>(height);
    // The cap is on the decoded RGB32 image: 8192 x 8192 x 4 is exactly 256 MB and passes, while
    // 32768 x 32768 would not.
    if (static_cast<uint64_t>(width) * height * 4 > kMaxPixelBytes) {
        ErrorBox(texts::CantCreateBitArray(pixelBytes));
        return 0;
    }
    // A declared image size, when given, must cover every padded row.
    if (sizeImage != 0 && sizeImage < pixelBytes) return Refuse();

    // The colour part: masks after a 40-byte header (inside a larger one), or a colour table.
    uint64_t colourPart = 0;
    uint32_t tableEntries = 0;
    Channel red, green, blue;
    // At 8 bits with coloursUsed 0 the table has 256 entries (1024 bytes), the most the head
    // buffer leaves room for.
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        if (coloursUsed > full) return Refuse();
        tableEntries = coloursUsed != 0 ? coloursUsed : full;
        colourPart = 4ull * tableEntries;
    } else if (compression == kBiBitfields) {
        const uint8_t* masks = info + 40;
        // Masks follow a 40-byte header as 12 extra bytes. In 108- and 124-byte headers they sit
        // inside the header at the same place, so they add nothing.
        if (infoSize == 40) colourPart = 12;
        if (kFileHeaderSize + 40 + 12 > headBytes) return Refuse();
        if (!MakeChannel(Get32(masks), red) || !MakeChannel(Get32(masks + 4), green) ||
            !MakeChannel(Get32(masks + 8), blue)) {
            return Refuse();
        }
        // Overlapping channels would give one bit to two colours.
        if ((red.mask & green.mask) || (red.mask & blue.mask) || (green.mask & blue.mask)) {
            return Refuse();
        }
        // A 16-bit pixel has only 16 bits to mask.
        if (bits == 16 && ((red.mask | green.mask | blue.mask) > 0xFFFF)) return Refuse();
    } else if (bits == 16) {
        // Without masks, 16-bit pixels are 5 bits each of red, green and blue, with the top bit
        // unused.
        MakeChannel(0x7C00, red);
        MakeChannel(0x03E0, green);
        MakeChannel(0x001F, blue);
    } else {
        MakeChannel(0x00FF0000, red);
        MakeChannel(0x0000FF00, green);
        MakeChannel(0x000000FF, blue);
    }
    // Keeping headersEnd within the bytes read keeps the colour table reads inside head. The pixel
    // data must start after the headers and end within both the declared and the real file length.
    const uint64_t headersEnd = kFileHeaderSize + infoSize + colourPart;
    if (headersEnd > headBytes) return Refuse();
    if (offset < headersEnd) return Refuse();
    if (static_cast<uint64_t>(offset) + pixelBytes > fileLength) return Refuse();
    if (fileSize < static_cast<uint64_t>(offset) + pixelBytes || fileSize > fileLength) {
        return Refuse();
    }

    std::vector<QRgb> table(tableEntries);
    // The table follows the info header directly. At 8 bits or fewer no masks are taken, so
    // nothing lies between.
    const uint8_t* tableBytes = info + infoSize;
    for (uint32_t i = 0; i < tableEntries; ++i) {
        table[i] = qRgb(tableBytes[4 * i + 2], tableBytes[4 * i + 1], tableBytes[4 * i]);
    }

    QImage result(width, height, QImage::Format_RGB32);
    // A null image means the pixel buffer could not be allocated.
    if (result.isNull()) {
        ErrorBox(texts::CantCreateBitArray(pixelBytes));
        return 0;
    }
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return Refuse();
    // The layout this program writes (and most others): a byte a channel, taken as it stands.
    const bool plain32 =
        bits == 32 && red.mask == 0x00FF0000 && green.mask == 0x0000FF00 && blue.mask == 0x000000FF;
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    for (int32_t r = 0; r < height; ++r) {
        if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) return Refuse();
        // A bottom-up file stores the last scan line first.
        const int y = topDown ? r : height - 1 - r;
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        if (plain32) {
            const uint8_t* p = row.data();
            for (int32_t x = 0; x < width; ++x, p += 4)
                out[x] = 0xFF000000u | (Get32(p) & 0xFFFFFFu);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            QRgb colour = 0;
            switch (bits) {
                case 1:
                case 4:
                case 8: {
                    // The leftmost pixel sits in the high bits: at 4 bits, x = 3 is bit 12, so
                    // byte 1 shifted by 8 - 4 - 4 = 0, its low nibble.
                    const uint64_t bit = static_cast<uint64_t>(x) * bits;
                    const uint32_t index =
                        (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                    // A table shortened by coloursUsed may not cover every index the bits can
                    // hold.
                    if (index >= tableEntries) return Refuse();
                    colour = table[index];
                    break;
                }
                case 16: {
                    const uint32_t v = Get16(&row[2 * static_cast<size_t>(x)]);
                    colour = qRgb(Scale(v, red), Scale(v, green), Scale(v, blue));
                    break;
                }
                case 24: {
                    const uint8_t* p = &row[3 * static_cast<size_t>(x)];
                    // Each 24-bit pixel is stored blue, green, red.
                    colour = qRgb(p[2], p[1], p[0]);
                    break;
                }
                // Only 32 bits reaches here; it uses the masks from the header or the
                // byte-per-channel defaults.
                default: {
                    const uint32_t v = Get32(&row[4 * static_cast<size_t>(x)]);
                    colour = qRgb(Scale(v, red), Scale(v, green), Scale(v, blue));
                    break;
                }
            }
            out[x] = colour;
        }
    }
    image = result;
    return 1;
}

}  // namespace platform::paint
