// Stateless helpers shared by the whole map program: bounded copy and in-place edits of
// NUL-terminated char strings (record fields included), words of a line, geometry on map
// coordinates (signed 32-bit, x east, y north; a few on 16-bit screen coordinates), segment
// clipping and intersection, bounding boxes, map file names and ZIP / ZIP+4 texts.
//
// Strings are 8-bit (Windows-1252) and classified as unsigned char in the "C" locale: white
// space is the space class (blank, tab, CR, LF, VT, FF), a graphic character a letter, digit or
// punctuation. The in-place edits work on strings of any length. Conversions from floating
// values to coordinates truncate towards zero (saturating at the type's range).
//
// The functions are static, so any instance serves as well as the class name.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

class Tools {
  public:
    // ---- Strings (each edits its string argument in place unless an out buffer is named) ----

    // Copies the text and a NUL over dst, which must have room for both.
    static void Store(char* dst, std::string_view text);
    // Copies at most n - 1 characters, pads with NUL up to n - 1, and writes dst[n - 1] = NUL.
    static char* CopyN(char* dst, const char* src, int32_t n);
    // Every `from` becomes `to`; to = NUL cuts the string at the first `from`.
    static void ReplaceChar(char* s, char from, char to);
    static int16_t CountChar(const char* s, char c);
    // Word n (1-based) of the line into out, or with toEnd = 1 everything from word n to the end
    // of the line; out is empty when there are fewer words. out must hold strlen(line) + 1.
    static void GetWord(const char* line, char* out, int16_t n, int16_t toEnd);
    // Appends blanks until strlen(s) >= length (s must have room).
    static void PadRight(char* s, int16_t length);
    // Removes every white-space character.
    static void RemoveSpaces(char* s);
    // Removes the leading characters that are not graphic.
    static void TrimLeft(char* s);
    // Cuts the trailing characters that are not graphic.
    static void TrimRight(char* s);
    // Drops leading white space, keeps only the first character of each inner run of white
    // space (a tab stored as a blank), and drops one trailing white-space character.
    static void CollapseBlanks(char* s);
    static void RemoveChar(char* s, char c);
    // Tokens separated by blanks or tabs after trimming non-graphic ends; 0 for an empty text.
    static int16_t CountWords(const char* text);
    // Each of A E I O U a e i o u becomes c.
    static void ReplaceVowels(char* s, char c);
    // Inserts c before character n when 0 <= n < strlen(s) (s must have room); returns s.
    static char* InsertChar(char c, char* s, int16_t n);
    // Removes character n when 0 <= n < strlen(s); returns s.
    static char* DeleteCharAt(char* s, int16_t n);
    // Upper-cases the text and table entries 1 .. n - 1 in place (entry 0 is skipped), copies
    // the first entry that begins with the text into out and gives 1; else out is empty, 0.
    static int16_t FindPrefix(int16_t n, char** table, char* text, char* out);

    // ---- Geometry ----

    static void NormalizeRect(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
    static void NormalizeRect16(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
    // 1 when the point lies in the (ordered copy of the) rectangle, edges included.
    static int16_t PointInRect(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2);
    // Moves the point into the (ordered copy of the) rectangle, each coordinate on its own.
    static void ClampToRect(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    static void ClampToRect16(int16_t& x, int16_t& y, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2);
    // Inline: the route search area measures every line of an area with it.
    static double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const double dx = double(x2) - x1;
        const double dy = double(y2) - y1;
        const double sum = dx * dx + dy * dy;
        return sum == 0.0 ? 0.0 : std::sqrt(sum);
    }
    // Foot of the perpendicular from (px, py) onto the segment, clamped to the segment's box,
    // into (fx, fy); the result is the distance from the point to that foot.
    static double ProjectOnSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, int32_t& fx, int32_t& fy);
    // Clips the segment in place to the ordered rectangle; 1 when a part lies inside. With 0 the
    // ends may hold partly clipped values.
    static int16_t ClipSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& sx1,
                               int32_t& sy1, int32_t& sx2, int32_t& sy2);
    // ClipSegment on copies (of an ordered copy of the rectangle).
    static int16_t SegmentIntersectsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                         int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2);
    // Quick test: 0 when both ends lie on the outer side of one edge of the rectangle.
    static int16_t SegmentBoxOverlapsRect(int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2,
                                          int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // x where the segment crosses the horizontal line at y; 0 when it does not reach y.
    static int16_t XAtY(int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& x);
    // Widens the box to hold the point; a point with x = 0 or y = 0 is ignored, and an all-zero
    // box becomes the point.
    static void ExtendBounds(int32_t x, int32_t y, int32_t& minx, int32_t& miny, int32_t& maxx,
                             int32_t& maxy);
    // The same on 16-bit values, where a point with a 0 coordinate counts.
    static void ExtendBounds16(int16_t x, int16_t y, int16_t& minx, int16_t& miny, int16_t& maxx,
                               int16_t& maxy);
    // Crossing point of segments A and B into (x, y). Mode 0: only a shared end point gives 1;
    // mode 1: only a proper crossing gives 1 (a shared end gives 0 with the point set); any
    // other mode: both. Slopes within 2 % count as parallel (0).
    static int16_t IntersectSegments16(int16_t a1x, int16_t a1y, int16_t a2x, int16_t a2y,
                                       int16_t b1x, int16_t b1y, int16_t b2x, int16_t b2y,
                                       int16_t& x, int16_t& y, int16_t mode);
    static int16_t IntersectSegments(int32_t a1x, int32_t a1y, int32_t a2x, int32_t a2y,
                                     int32_t b1x, int32_t b1y, int32_t b2x, int32_t b2y, int32_t& x,
                                     int32_t& y, int16_t mode);
    // v (>= 0) cut down to one significant digit; 0.0 for 0.
    static double LeadingDigitValue(double v);

    // ---- Numbers ----

    // Truncates towards zero into the signed integer type T, saturating at T's range; NaN
    // gives 0.
    template <class T>
    static T Trunc(double v) {
        if (std::isnan(v)) return 0;
        v = std::trunc(v);
        if (v <= static_cast<double>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (v >= static_cast<double>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(v);
    }
    // Clamps a 64-bit value into the signed 32-bit range: sums and widenings of 32-bit values
    // (record counts, coordinates) are made in 64 bits and brought back with this.
    static int32_t Saturate32(int64_t v) {
        if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }

    // ---- File names and ZIP codes ----

    // 1 when the path exists (through the path resolver).
    static int16_t FileExists(const char* path);
    // The first free temporary file name folder + "VX" + n as six digits + ".TMP", n = 0 .. 99,
    // into name (256 bytes), a separator being put between folder and name unless the folder
    // ends in one: 1, or 0 with an empty name when all 100 exist or the name would be longer
    // than 255 characters. It only chooses: two calls with no file created between them give
    // the same name. Callers pass the start folder.
    static int16_t MakeTempFileName(const char* folder, char* name);
    // The name of temporary file n: "VX" + n as six digits with leading zeros + ".TMP", into
    // name (16 bytes: n from 0 to 999,999,999 fits whole); returns name.
    static char* TempFileName(int32_t n, char* name);
    // Cuts the path at its last '.' when ext is empty or equals the text from that '.' on,
    // without regard to case.
    static void StripExtension(char* path, const char* ext);
    // Removes a ".MP1" .. ".MP6" ending in any case: a map part file's name becomes the map's
    // base name.
    static void StripMapExtension(char* path);
    // "zip-addon" with all white space removed, or zip unchanged when the add-on holds only
    // white space; returns dst (which may be zip itself).
    static char* JoinZip(char* dst, const char* zip, const char* zip4);
    // Splits "zip-addon" (white space removed) at its only '-'; with none or several the whole
    // text is the ZIP and the add-on is empty. zip and zip4 must hold strlen(text) + 1.
    static void SplitZip(const char* text, char* zip, char* zip4);
};
