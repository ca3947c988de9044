// Wide streets: when the view is zoomed in below the wide-street style's show range, the
// streets of the types with the widened flag are drawn at their real width on the off-screen
// picture before the streets pass (which then skips those types). Each segment becomes a band
// between two outline edges half the street's width to either side; bands are joined at
// junctions, free ends get a rounded cap, the bands are filled, outlined, marked with lane and
// centre lines and one-way symbols. Ground-level streets first, then the elevated ones (an exit
// level at both ends) in a second pass; a ramp is drawn half in each. Everything is in 16-bit
// pixels and nothing is kept between redraws.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "draw/street_drawing.h"
#include "platform/paint/dc.h"
#include "styles/token_style_record.h"

class MapSet;

// A band (memory only). Pixels; angle is twice the direction in degrees from end 1 to end 2 in
// screen coordinates (y down).
struct WideSegment {
    // flags: bits 0-5 type, 6 closed by a straight edge across end 1, 7 across end 2, 8 end 1
    // free, 9 end 2 free, 10-11 one-way code, 12-13 exit level at end 1, 14-15 at end 2.
    static constexpr uint16_t kTypeMask = 0x003F;
    static constexpr uint16_t kClosed1 = 1u << 6;
    static constexpr uint16_t kClosed2 = 1u << 7;
    static constexpr uint16_t kFree1 = 1u << 8;
    static constexpr uint16_t kFree2 = 1u << 9;
    static constexpr int kTrafficShift = 10;
    static constexpr int kLevel1Shift = 12;
    static constexpr int kLevel2Shift = 14;

    int16_t ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;  // edge A
    int16_t bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;  // edge B
    int16_t mx = 0, my = 0;                      // middle of the segment
    int16_t angle = 0;
    uint16_t flags = 0x0C00;  // two-way, nothing else

    [[nodiscard]] int Type() const { return flags & kTypeMask; }
    [[nodiscard]] uint32_t Traffic() const { return (flags >> kTrafficShift) & 3u; }
    [[nodiscard]] int Level1() const { return (flags >> kLevel1Shift) & 3; }
    [[nodiscard]] int Level2() const { return (flags >> kLevel2Shift) & 3; }
    void SetLevel1(int level) {
        flags =
            static_cast<uint16_t>((flags & ~(3u << kLevel1Shift)) | ((level & 3) << kLevel1Shift));
    }
    void SetLevel2(int level) {
        flags =
            static_cast<uint16_t>((flags & ~(3u << kLevel2Shift)) | ((level & 3) << kLevel2Shift));
    }
};

// An end of a band (memory only): its point, the direction in which the band leaves it (twice
// the degrees) and bits 0-14 the segment, bit 15 which end (0 end 1, 1 end 2).
struct WideEnd {
    int16_t x = 0;
    int16_t y = 0;
    int16_t direction = 0;
    uint16_t ref = 0;
};

// What the widening reports while it runs; the caller shows it.
enum class WideStatus { kWidening, kFillSkipped };

struct WideStreetProgress {
    std::function<void(WideStatus)> status;
    // Polled once per segment while duplicates are dropped and bands offset: true ends the
    // widening (Esc).
    std::function<bool()> abort;
};

class WideStreetBuilder {
  public:
    static constexpr size_t kMaxSegments = 1500;
    static constexpr size_t kMaxEnds = 3000;

    // `input` gives the transform, the 32 line styles, the symbol table and one-way symbol and
    // the type visibility; `wide` is the project's wide-street style (show range, pattern code,
    // kind, fill, lane and centre colours, lane-lines byte).
    WideStreetBuilder(platform::paint::CDC& dc, MapSet& set, const StreetPassInput& input,
                      const TokenStyleRecord& wide, WideStreetProgress progress);

    // 1 when the widened streets were drawn; 0 when the window is wider than the show range,
    // the window holds more than 1500 widened segments, or Esc was pressed.
    int16_t Run();
    // One pass: collection, clean-up, joining and drawing.
    int16_t Pipeline();

    [[nodiscard]] const std::vector<WideSegment>& Segments() const { return segments_; }

  private:
    int16_t Collect();
    void CollapseShort();
    void DropByLevel();
    int16_t DropDuplicates();
    void MakeEnds();
    void SortEnds();
    void JoinEnds();
    int16_t OffsetAll();
    void JoinCorners();
    void JoinCorner(const WideEnd& first, const WideEnd& second);
    void Draw();
    void CutRamp(WideSegment& s) const;
    void DrawLanes(const WideSegment& s);

    [[nodiscard]] int WidthX(int type) const;
    [[nodiscard]] int WidthY(int type) const;
    [[nodiscard]] bool Aborted() const { return progress_.abort && progress_.abort(); }

    platform::paint::CDC& dc_;
    MapSet& set_;
    const StreetPassInput& input_;
    TokenStyleRecord wide_;
    WideStreetProgress progress_;
    std::vector<WideSegment> segments_;
    std::vector<WideEnd> ends_;
    double perUnitX_ = 0.0;
    double perUnitY_ = 0.0;
    uint8_t pass_ = 1;  // 1 ground, 0 elevated
    uint8_t elevatedSeen_ = 0;
};

// When some type has its widened flag set, a WideStreetBuilder's Run; else 0.
int16_t DrawWideStreets(platform::paint::CDC& dc, MapSet& set, const StreetPassInput& input,
                        const TokenStyleRecord& wide, const WideStreetProgress& progress);
