// Bitmap files (.bmp) of the screen pictures, the views' temporary pictures and the background
// bitmap. Written pictures are 32 bits per pixel with bit-field masks:
//
//   offset  width  field
//   0       u16    "BM"
//   2       u32    file size = 66 + 4 x width x height
//   6       2xu16  0, 0
//   10      u32    offset of the pixels = 66
//   14      u32    header size 40
//   18      i32    width
//   22      i32    height (positive: the rows go from the bottom up)
//   26      u16    planes 1
//   28      u16    bits per pixel 32
//   30      u32    compression 3 (bit fields)
//   34      u32    image size 4 x width x height
//   38      2xi32  resolution 0, 0
//   46      2xu32  colours used 0, important 0
//   54      3xu32  masks red 0x00FF0000, green 0x0000FF00, blue 0x000000FF
//   66             rows of pixels, each pixel blue, green, red, 0
//
// The reader takes 1, 4 and 8 bits per pixel with a colour table, 16 and 32 with masks or
// without, and 24; it checks every header field against the file before it allocates or
// reads anything, and refuses a malformed file with "Can't get BMP handle", or with "Can't
// create bit array (%ld)" when the picture would be too large to hold. Pictures are named by a
// user or a project: only a regular file is read (platform::OpenRule::RegularOnly), anything
// else is refused as not a regular file.
#pragma once

#include <QImage>
#include <string_view>

#include "platform/paint/gdi_objects.h"

namespace platform::paint {

// Writes the picture; 1, or 0 after an error box ("There's no Bitmap to save!", "Failed in
// OpenFile!", "Failed in WriteFile!").
int WriteBmp(const CBitmap* bitmap, std::string_view fileName);
// Reads a bitmap file into `image` (32 bits per pixel); 1, or 0 after an error box.
int ReadBmpFile(std::string_view fileName, QImage& image);
// The bits per pixel of a bitmap file's header, or 0 when it is no bitmap file (the background
// bitmap must have at most 8).
int BmpBitCount(std::string_view fileName);

}  // namespace platform::paint
