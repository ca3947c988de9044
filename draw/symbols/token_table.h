// The user symbols ("tokens"): point symbols, highway-sign shields, route stops, one-way arrows
// and label markers are small vector drawings kept in one fixed 8000-byte block, loaded once at
// start-up from the text file "Vx32.tok" in the program folder.
//
// The block holds the symbols one after the other as signed bytes:
//   code, a, b                 the header (a and b have no effect on drawing)
//   x, y  ...                  points; both above -64 for an ordinary point
//   -64, n (n != -64)          pen up: the next point starts a new stroke
//   -66, 1|2|3 ... -66, 0      the strokes between outline a shape filled in colour 1, 2 or 3
//   -64, -64                   the end of the symbol
// After loading, the ordinary points of each symbol span 40 units around its centre.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::paint {
class CDC;
}

class TokenTable {
  public:
    static constexpr int kMemorySize = 8000;
    static constexpr int kUserSet = 4;  // the only set: the symbols loaded from the file
    static constexpr int kMaxCode = 127;
    static constexpr int8_t kPenUp = -64;  // -64, -64 ends a symbol
    static constexpr int8_t kFill = -66;

    TokenTable();

    // Reads the symbol file `path` (the program passes ProgramPath("Vx32.tok")), showing
    // "Loading token file..." in status pane 0 meanwhile. A file that cannot be opened gives
    // the text file's message and "Can't find Vx32.TOK", and leaves the table empty. Loading
    // stops at a malformed line (silently), at a code above 127 ("User symbols cannot exceed
    // 127.") or when the block is full ("User symbol memory is full."); what was read before
    // stays usable.
    void Load(std::string_view path);

    // Selects a symbol set: set 4 is the block, with its byte count = the bytes in use; other
    // values change nothing.
    void SelectSet(int16_t set);
    // The symbol of `code` in the selected set: a pointer to its code byte, or nullptr.
    const int8_t* FindToken(uint8_t code) const;

    // The current angle in degrees (0 for NaN or infinity); the rotation becomes the cosine and
    // sine of -degrees, kept exactly and times 1024 truncated.
    void SetAngle(double degrees);
    // The current size: the half extent in pixels of a symbol drawn.
    void SetSize(uint16_t size) { size_ = size; }
    // floor(v x size x 0.05): a normalised symbol (about +-20 units) spans about +-size pixels.
    [[nodiscard]] int16_t Scale(int16_t v) const;
    // Moves the point by Scale(n) + 1 pixels along the current rotation: x += trunc((Scale(n) +
    // 1) x cos + 0.5), y += trunc((Scale(n) + 1) x sin + 0.5) (cos and sin of -angle, exact).
    void Advance(int16_t& x, int16_t& y, int16_t n) const;

    // Draws symbol `code` with its anchor at (x, y): strokes in colour1 (a StylePen of width 1),
    // the closed parts filled in colour 1, 2 or 3 (-1: none), scaled to `size`, turned by
    // `angle` degrees counter-clockwise, flipped (y negated) and mirrored (x negated) when 1.
    // A size below 2 draws a two-pixel dot instead. A code that is negative or not below the
    // number of symbols loaded draws nothing. Sets the angle, the user set and the size. The
    // closed parts are filled with g_TokenFiller. Defined in vx_draw (draw/token_drawing.cpp),
    // which holds the device contexts and the filler.
    void DrawToken(platform::paint::CDC& dc, int16_t x, int16_t y, int16_t code, uint32_t colour1,
                   uint32_t colour2, uint32_t colour3, int16_t size, double angle, int16_t flip,
                   int16_t mirror);

    [[nodiscard]] double Angle() const { return angle_; }
    [[nodiscard]] uint16_t Size() const { return size_; }
    // cos and sin of -angle, times 1024, truncated.
    [[nodiscard]] int32_t RotationCos() const { return cos_; }
    [[nodiscard]] int32_t RotationSin() const { return sin_; }

    uint16_t SymbolCount() const { return symbols_; }
    uint16_t BytesUsed() const { return bytesUsed_; }
    const int8_t* Memory() const { return memory_; }

  private:
    // Appends bytes; the caller has checked the room (8 bytes are kept free per line).
    void Append(int32_t value);
    // Centres and scales the ordinary points of the symbol in memory_[begin, end).
    void Normalise(int begin, int end);

    // One pass over the symbol at `token` (its code byte); true when it has filled parts.
    bool DrawPass(platform::paint::CDC& dc, const int8_t* token, int16_t x, int16_t y,
                  const uint32_t colours[3], int16_t flip, int16_t mirror, bool fillAllowed);

    int32_t cos_ = 0;  // cos(-angle) x 1024, truncated
    int32_t sin_ = 0;  // sin(-angle) x 1024, truncated
    double cosExact_ = 0.0;
    double sinExact_ = 0.0;
    double angle_ = 0.0;
    uint16_t size_ = 8;
    uint16_t setByteCount_ = 0;
    uint16_t symbols_ = 0;  // "+---" lines read
    int8_t memory_[kMemorySize] = {};
    uint16_t bytesUsed_ = 0;
    const int8_t* selected_ = nullptr;
};

extern TokenTable g_TokenTable;
