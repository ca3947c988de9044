/*
 * Tests the map view's redraws. A full redraw (kMsgRedrawMap) or an overlay redraw
 * (kMsgRedrawOverlays) writes the pictures Temp1.bmp1 and Temp1.bmp2 and paints the screen, while
 * a pass hook lets a test act inside each drawing pass. The tests cover status texts, timers,
 * redraws posted or stopped by Esc during a pass, highlights kept out of the files, picture
 * creation errors, a cached picture stretched after a zoom, and the fixed-point drawing of a
 * street and a filled park. ExpectPictureFile and FilePixel read the picture file byte by byte: a
 * 66-byte header, then 32-bit rows from the bottom up.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/message_loop.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/map_set.h"
#include "platform/gui/view.h"
#include "tests/app/map_view_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

using testing_support::ByteReader;
using testing_support::MapViewTest;
using Pass = CVexmoorView::DrawPass;

// The three pane 0 texts of a redraw; RedrawStatus keeps only these from the status history, so
// other texts shown between redraws do not upset the expected order.
constexpr const char* kBoundaries = "Drawing boundaries...";
constexpr const char* kStreets = "Drawing streets...";
constexpr const char* kReady = "Ready";

// The pane 0 texts of the redraws among the status texts shown so far, in order.
std::vector<std::string> RedrawStatus(const testing_support::RecordingSeam& seam) {
    std::vector<std::string> shown;
    for (const std::string& text : seam.StatusHistory()) {
        if (text == kBoundaries || text == kStreets || text == kReady) shown.push_back(text);
    }
    return shown;
}

// Checks a picture file of the view's size in the program's layout; every pixel must be
// `pixel` (0x00RRGGBB at x, y from the top).
void ExpectPictureFile(const std::string& path, int width, int height,
                       const testing_support::PixelColour& pixel) {
    // The header is 14 bytes of file header, a 40-byte info header at 14 and three 4-byte colour
    // masks at 54, 58 and 62: 66 bytes in all. For 800 x 600 the pixels take 4 x 800 x 600 =
    // 1,920,000 bytes and the file 1,920,066.
    const ByteReader file(testing_support::ReadFileBytes(path));
    const uint32_t imageSize = 4u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    ASSERT_EQ(file.Size(), 66u + imageSize) << path;
    EXPECT_EQ(file.Text(0, 2), "BM");
    EXPECT_EQ(file.U32(2), 66u + imageSize);
    EXPECT_EQ(file.U16(6), 0u);
    EXPECT_EQ(file.U16(8), 0u);
    EXPECT_EQ(file.U32(10), 66u);
    EXPECT_EQ(file.U32(14), 40u);
    EXPECT_EQ(file.I32(18), width);
    EXPECT_EQ(file.I32(22), height) << "positive: rows from the bottom up";
    EXPECT_EQ(file.U16(26), 1u);
    EXPECT_EQ(file.U16(28), 32u);
    // Compression 3 means bit fields: the masks that follow put red in bits 16..23, green in 8..15
    // and blue in 0..7.
    EXPECT_EQ(file.U32(30), 3u);
    EXPECT_EQ(file.U32(34), imageSize);
    EXPECT_TRUE(file.AllZero(38, 16)) << "resolution and colour counts";
    EXPECT_EQ(file.U32(54), 0x00FF0000u);
    EXPECT_EQ(file.U32(58), 0x0000FF00u);
    EXPECT_EQ(file.U32(62), 0x000000FFu);
    int wrong = 0;
    for (int row = 0; row < height; ++row) {
        // The height is positive, so file row 0 is the bottom line: row 0 maps to y = height - 1.
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const size_t at = 66 + 4 * (static_cast<size_t>(row) * width + x);
            const uint32_t want = pixel(x, y);
            // Each pixel is stored as blue, green, red, then a zero byte; the bad pixels are
            // counted rather than reported one by one, so a wrong picture gives one failure.
            if (file.U8(at) != (want & 0xFF) || file.U8(at + 1) != ((want >> 8) & 0xFF) ||
                file.U8(at + 2) != ((want >> 16) & 0xFF) || file.U8(at + 3) != 0) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << path;
}

uint32_t BackgroundPixel(int, int) {
    return 0x00123456;  // the fixture's background as 0x00RRGGBB
}

// A full redraw of an empty map leaves both files and the screen in the background colour. The
// window of 1,000,000..1,800,000 by 2,000,000..2,600,000 is 800 x 600 pixels at 1000 units a
// pixel; afterwards timer work is back on, the tick count is reset and no timer of the view is
// left running.
TEST_F(MapViewTest, AFullRedrawWritesBothPicturesOfTheClientInTheBackgroundColour) {
    SetStandardWindow();
    view_->SendMessage(kMsgRedrawMap);
    ExpectPictureFile("Temp1.bmp1", kWidth, kHeight, BackgroundPixel);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
    EXPECT_EQ(RedrawStatus(seam_), (std::vector<std::string>{kBoundaries, kStreets, kReady}));
    EXPECT_EQ(seam_.Status(1), "Range= 4.000 mile(s)");
    EXPECT_EQ(view_->LastRedrawWindow(), (MapRect{1000000, 2000000, 1800000, 2600000}));
    EXPECT_EQ(g_TimerWorkEnabled, 1);
    EXPECT_EQ(g_RedrawTick, 0);
    for (const QTimer* timer : view_->findChildren<QTimer*>()) EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(ScreenPixel(0, 0), kBackgroundRgb);
    EXPECT_EQ(ScreenPixel(kWidth - 1, kHeight - 1), kBackgroundRgb);
}

// The hook records only at the Boundaries and Labels passes: the full redraw gives one of each and
// the overlay redraw one Labels, hence three entries, each taken with timer work off and a 1000 ms
// timer running.
TEST_F(MapViewTest, TimerWorkIsOffAndTimer2RunsDuringThePasses) {
    SetStandardWindow();
    std::vector<int32_t> timerWork;
    std::vector<bool> timerRuns;
    view_->SetPassHook([&](Pass pass, platform::paint::CDC*, platform::paint::CDC&) {
        if (pass != Pass::Boundaries && pass != Pass::Labels) return;
        timerWork.push_back(g_TimerWorkEnabled);
        bool runs = false;
        for (const QTimer* timer : view_->findChildren<QTimer*>()) {
            runs = runs || (timer->isActive() && timer->interval() == 1000);
        }
        timerRuns.push_back(runs);
    });
    view_->SendMessage(kMsgRedrawMap);
    view_->SendMessage(kMsgRedrawOverlays, 1);
    EXPECT_EQ(timerWork, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(timerRuns, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(g_TimerWorkEnabled, 1);
    // Once the redraws are over, the redraw timer id advances g_RedrawTick by one; it is set back
    // to 0 so that later tests start from zero.
    view_->OnTimer(CVexmoorView::kRedrawTimerId);
    EXPECT_EQ(g_RedrawTick, 1);
    g_RedrawTick = 0;
}

// Redraws posted during the first Boundaries pass must wait until that pass ends, even though the
// Esc polls run the event loop. After Settle there is a second full redraw and one overlay redraw,
// so Labels runs three times and the status shows two full sequences and the overlay's Ready.
TEST_F(MapViewTest, RedrawsPostedInsideAPassRunAfterItOnceEachInOrder) {
    SetStandardWindow();
    int boundaryPasses = 0;
    int overlayPasses = 0;
    view_->SetPassHook([&](Pass pass, platform::paint::CDC*, platform::paint::CDC&) {
        if (pass == Pass::Labels) ++overlayPasses;
        if (pass != Pass::Boundaries || ++boundaryPasses != 1) return;
        view_->PostMessage(kMsgRedrawMap);
        view_->PostMessage(kMsgRedrawOverlays, 1);
        // The pass polls Esc: one round of the event loop runs inside it.
        EXPECT_EQ(UserAbort(), 0);
        EXPECT_EQ(UserAbort(), 0);
        EXPECT_EQ(boundaryPasses, 1) << "no redraw ran inside the pass";
    });
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(boundaryPasses, 1);
    // Each UserAbort call above counts as one poll of the seam.
    EXPECT_GE(seam_.polls, 2);
    Settle();
    EXPECT_EQ(boundaryPasses, 2);
    EXPECT_EQ(overlayPasses, 3) << "two full redraws and one overlay redraw";
    EXPECT_EQ(RedrawStatus(seam_),
              (std::vector<std::string>{kBoundaries, kStreets, kReady, kBoundaries, kStreets,
                                        kReady, kReady}));
}

// With seam_.escapes at 1 the first Esc poll answers Esc, so the hook's loop stops at item 0
// before drawing anything. The streets pass still runs, both files are still written and the
// status still ends on Ready.
TEST_F(MapViewTest, EscEndsOnlyThePassThatPollsIt) {
    SetStandardWindow();
    seam_.escapes = 1;
    int drawn = 0;
    bool streets = false;
    view_->SetPassHook([&](Pass pass, platform::paint::CDC* screen, platform::paint::CDC& target) {
        if (pass == Pass::Streets) streets = true;
        if (pass != Pass::Boundaries) return;
        // A pass of 1,000 items that polls Esc every 300th.
        for (int item = 0; item < 1000; ++item) {
            view_->ShowRedrawProgress(screen, target);
            if (item % 300 == 0 && UserAbort() == 1) break;
            ++drawn;
        }
    });
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(drawn, 0) << "Esc at the first poll";
    EXPECT_TRUE(streets);
    ExpectPictureFile("Temp1.bmp1", kWidth, kHeight, BackgroundPixel);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
    EXPECT_EQ(seam_.Status(0), kReady);
    EXPECT_EQ(RedrawStatus(seam_), (std::vector<std::string>{kBoundaries, kStreets, kReady}));
}

// With pumping off, the timer ticks only where the loop calls OnTimer, after items 100 and 200.
// Each item writes a different colour at (0, 0), so the screen shows the item's own colour only
// when ShowRedrawProgress copies the picture right after a tick: twice in 250 items.
TEST_F(MapViewTest, APassOfTwoAndAHalfSecondsShowsItsProgressTwice) {
    SetStandardWindow();
    seam_.pump = false;  // time passes only as the pass below says
    int blits = 0;
    view_->SetPassHook([&](Pass pass, platform::paint::CDC* screen, platform::paint::CDC& target) {
        if (pass != Pass::Boundaries) return;
        // 250 items of 10 ms each; timer 2 ticks after each 100 of them.
        for (int item = 1; item <= 250; ++item) {
            const platform::paint::COLORREF colour =
                platform::paint::RGB(item & 0xFF, item >> 8, 0x77);
            target.SetPixel(0, 0, colour);
            if (item % 100 == 0) view_->OnTimer(CVexmoorView::kRedrawTimerId);
            view_->ShowRedrawProgress(screen, target);
            if (screen->GetPixel(0, 0) == colour) ++blits;
            if (item % 30 == 0) UserAbort();
        }
    });
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(blits, 2);
    // The redraw leaves the tick count at 0 even though two ticks came during its pass.
    EXPECT_EQ(g_RedrawTick, 0);
}

// 0x000000FF is red in the 0x00BBGGRR order of the drawing context. The highlight pass runs once
// for the full redraw, once for the overlay redraw and once for the paint, yet neither picture
// file ever holds its red rectangle.
TEST_F(MapViewTest, HighlightsAreDrawnOnTheScreenOnlyNeverIntoThePictureFiles) {
    SetStandardWindow();
    int highlights = 0;
    view_->SetPassHook([&](Pass pass, platform::paint::CDC* screen, platform::paint::CDC&) {
        if (pass != Pass::Highlights) return;
        ++highlights;
        screen->FillSolidRect({100, 100, 200, 150}, 0x000000FF);
    });
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(ScreenPixel(150, 120), qRgb(255, 0, 0));
    ExpectPictureFile("Temp1.bmp1", kWidth, kHeight, BackgroundPixel);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
    view_->SendMessage(kMsgRedrawOverlays, 1);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
    EXPECT_EQ(highlights, 2);
    // Painting shows them again over the picture.
    view_->Invalidate();
    view_->UpdateWindow();
    EXPECT_EQ(highlights, 3);
    EXPECT_EQ(ScreenPixel(150, 120), qRgb(255, 0, 0));
}

// Replacing Temp1.bmp1 after the full redraw shows that the overlay redraw starts from that file:
// its left red and right blue halves reach both Temp1.bmp2 and the screen, and the overlay adds
// only one Ready.
TEST_F(MapViewTest, AnOverlayRedrawStartsFromTheCachedStreetsPicture) {
    SetStandardWindow();
    view_->SendMessage(kMsgRedrawMap);
    testing_support::WritePictureFile("Temp1.bmp1", kWidth, kHeight, Halves(kWidth));
    view_->SendMessage(kMsgRedrawOverlays, 0);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, Halves(kWidth));
    EXPECT_EQ(ScreenPixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(790, 590), qRgb(0, 0, 255));
    EXPECT_EQ(RedrawStatus(seam_),
              (std::vector<std::string>{kBoundaries, kStreets, kReady, kReady}));
}

// With no Temp1.bmp1 and junk in Temp1.bmp2, the overlay redraw rewrites Temp1.bmp2 from the
// background and leaves Temp1.bmp1 with no bytes.
TEST_F(MapViewTest, AnOverlayRedrawWithoutCachedStreetsStartsFromTheBackground) {
    SetStandardWindow();
    testing_support::WriteFileText("Temp1.bmp2", "old");
    view_->SendMessage(kMsgRedrawOverlays, 1);
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
    EXPECT_TRUE(testing_support::ReadFileBytes("Temp1.bmp1").empty());
    EXPECT_EQ(seam_.Status(0), kReady);
}

// The fixture's first drawing already tried to restore a picture and reported the missing file
// once. Painting a view with no picture posts one more restore instead of running it, so the count
// grows only after Settle, and that restore still leaves the view without a picture.
TEST_F(MapViewTest, PaintingAViewThatWasNeverDrawnPostsOneRestoreOfSlot0) {
    ASSERT_FALSE(view_->FirstDrawingPending());
    ASSERT_FALSE(view_->HasPicture());
    const std::string notFound = "Picture file not found";
    const int before = testing_support::CountStatus(seam_, notFound);
    EXPECT_EQ(before, 1) << "the first drawing's own restore";
    view_->Invalidate();
    view_->UpdateWindow();
    EXPECT_EQ(testing_support::CountStatus(seam_, notFound), before) << "posted, not run";
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, notFound), before + 1);
    EXPECT_FALSE(view_->HasPicture()) << "a restore for a paint only shows the picture";
}

// A new offscreen picture made while the current one is selected into a drawing context reports a
// DeleteObject error box; the client-sized picture stays and the file is still written.
TEST_F(MapViewTest, APictureHeldByADrawingContextIsNotReplaced) {
    SetStandardWindow();
    view_->SetPassHook([&](Pass pass, platform::paint::CDC* screen, platform::paint::CDC&) {
        if (pass == Pass::Boundaries) view_->CreateOffscreenBitmap({0, 0, 10, 10}, *screen);
    });
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"* DeleteObject error"}));
    EXPECT_EQ(view_->Picture().Image().size(), QSize(kWidth, kHeight)) << "kept";
    ExpectPictureFile("Temp1.bmp2", kWidth, kHeight, BackgroundPixel);
}

// A picture too wide to create reports a CreateCompatibleBitmap error box, and the view still has
// a picture afterwards.
TEST_F(MapViewTest, APictureTooLargeToHoldIsReported) {
    platform::gui::CClientDC dc(view_.get());
    // Rows of 100,000,000 pixels are more than a picture can have.
    view_->CreateOffscreenBitmap({0, 0, 100000000, 10}, dc);
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"* CreateCompatibleBitmap error"}));
    EXPECT_TRUE(view_->HasPicture());
}

// ---- The stretch of a cached picture after a zoom that was not redrawn yet ----

enum class Painter { PaintMap, BlitProgress, ReadBmp };

// One way of painting a cached picture after a zoom, with a name for the test case.
struct StretchCase {
    const char* name;
    Painter painter;
    // Over 1.0 zooms out: 2.0 halves the picture's size on the screen; 0.01 makes it a hundred
    // times larger.
    double factor;  // ViewTransform::ZoomBy
};

class StretchTest : public MapViewTest, public testing::WithParamInterface<StretchCase> {};

// Slot 2 holds the standard window with a left red and a right blue half, checked at x 399 and 400
// after the restore. After the zoom, each painter must stretch the cached picture onto exactly the
// part of the client its window now covers, with no pixels wrapped in from the other side.
TEST_P(StretchTest, ThePictureCoversExactlyItsWindowWithoutWrapping) {
    const StretchCase& c = GetParam();
    const MapRect window{1000000, 2000000, 1800000, 2600000};
    WriteSlot(2, window, kWidth, kHeight, Halves(kWidth));
    view_->SendMessage(kMsgRestorePictureSlot, 2, 1);
    ASSERT_TRUE(view_->HasPicture());
    ASSERT_EQ(view_->LastRedrawWindow(), window);
    ASSERT_EQ(ScreenPixel(399, 300), qRgb(255, 0, 0));
    ASSERT_EQ(ScreenPixel(400, 300), qRgb(0, 0, 255));

    view_->Transform().ZoomBy(c.factor);
    switch (c.painter) {
        case Painter::PaintMap:
            view_->Invalidate();
            view_->UpdateWindow();
            break;
        case Painter::BlitProgress: {
            platform::gui::CClientDC dc(view_.get());
            // The drawing context is set up for the map before the picture is blitted or read into
            // it.
            view_->PrepareMapDC(dc, 1);
            view_->EraseBackground(dc);
            CVexmoorView::PictureDC memory(*view_);
            view_->BlitProgress(&dc, &memory);
            break;
        }
        case Painter::ReadBmp: {
            platform::gui::CClientDC dc(view_.get());
            view_->PrepareMapDC(dc, 1);
            EXPECT_EQ(ReadBmp(*view_, dc, "Work.SaveB.bmp2", 0), 1);
            break;
        }
    }

    // Zoomed out twice, the picture lies between corner A (w/4, h/4) and corner B (3w/4,
    // 3h/4); zoomed in a hundred times, its middle fills the client.
    const bool out = c.factor > 1.0;
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            QRgb want = x < kWidth / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
            // Zoomed out twice about the centre, the picture covers x 200..599 and y 150..449; the
            // red/blue split stays at x 400 and everything else is background. Zoomed in, the
            // middle of the picture fills the client, split still at 400.
            if (out && (x < 200 || x >= 600 || y < 150 || y >= 450)) want = kBackgroundRgb;
            if (ScreenPixel(x, y) != want) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchTest,
    testing::Values(StretchCase{"PaintMapZoomedOutTwice", Painter::PaintMap, 2.0},
                    StretchCase{"PaintMapZoomedInAHundredTimes", Painter::PaintMap, 0.01},
                    StretchCase{"BlitProgressZoomedOutTwice", Painter::BlitProgress, 2.0},
                    StretchCase{"BlitProgressZoomedInAHundredTimes", Painter::BlitProgress, 0.01},
                    StretchCase{"ReadBmpZoomedOutTwice", Painter::ReadBmp, 2.0},
                    StretchCase{"ReadBmpZoomedInAHundredTimes", Painter::ReadBmp, 0.01}),
    testing_support::CaseName());

}  // namespace

namespace {

// The pixel at x, y (from the top) of a picture file of the view's size, 0x00RRGGBB.
uint32_t FilePixel(const ByteReader& file, int x, int y, int width, int height) {
    // The same layout as ExpectPictureFile: row height - 1 - y from the start of the pixels at
    // byte 66, four bytes a pixel.
    const size_t at = 66 + 4 * (static_cast<size_t>(height - 1 - y) * width + x);
    // The stored blue, green and red bytes are put together as 0x00RRGGBB, the order of kRed,
    // kBlue and the background 0x00123456.
    return static_cast<uint32_t>(file.U8(at + 2)) << 16 |
           static_cast<uint32_t>(file.U8(at + 1)) << 8 | file.U8(at);
}

// Map "m": line 0 a two-way street of type 0 from (1,100,000, 2,300,000) to (1,300,000,
// 2,300,000); lines 1..4 (of type 5, not shown) the ring 1,500,000..1,600,000 by
// 2,100,000..2,200,000 of name 0 "PARK", a boundary of area type 3 at the head of the boundary
// chain.
void WriteStreetAndParkMap() {
    testing_support::MapContent c;
    c.lines.push_back({.type = 0, .x1 = 1100000, .y1 = 2300000, .x2 = 1300000, .y2 = 2300000});
    // The four sides of the park's ring, each ending where the next begins.
    const int32_t r[4][4] = {{1500000, 2100000, 1600000, 2100000},
                             {1600000, 2100000, 1600000, 2200000},
                             {1600000, 2200000, 1500000, 2200000},
                             {1500000, 2200000, 1500000, 2100000}};
    for (int i = 0; i < 4; ++i) {
        c.lines.push_back({.type = 5,
                           .x1 = r[i][0],
                           .y1 = r[i][1],
                           .x2 = r[i][2],
                           .y2 = r[i][3],
                           .name1 = 0,
                           .next1 = i < 3 ? i + 2 : -1});
    }
    c.names = {{.text = "PARK",
                .kind = 2,
                .reserved = 3,
                .firstItem = 1,
                .minX = 1500000,
                .minY = 2100000,
                .maxX = 1600000,
                .maxY = 2200000}};
    c.mp3.at58 = 0;
    // The map's bounds enclose the street and the park: x 1,100,000..1,600,000 and y
    // 2,100,000..2,300,000.
    c.mp1.minX = 1100000;
    c.mp1.minY = 2100000;
    c.mp1.maxX = 1600000;
    c.mp1.maxY = 2300000;
    testing_support::WriteMap("m", c);
}

}  // namespace

// The standard window (800 x 600 pixels, 1,000 units a pixel) is 800,000 units wide, so the
// fixed-point path shifts offsets by 4 (800,000 / 2^4 = 50,000 fits 16 bits) and multiplies by
// trunc(0.001 x 65536 x 2^4) = 1048, then shifts by 16:
//   x 1,100,000: 100,000 >> 4 = 6,250; x 1048 = 6,550,000; >> 16 = 99
//   x 1,300,000: 18,750 x 1048 = 19,650,000 >> 16 = 299
//   y 2,300,000: likewise 299, row 600 - 299 = 301.
// The street is the line (99, 301) to (299, 301) in red, its end pixel left out: 99..298.
// The park: x 1,500,000 -> 31,250 x 1048 >> 16 = 499, x 1,600,000 -> 37,500 x 1048 >> 16 =
// 599; y 2,100,000 -> row 600 - 99 = 501, y 2,200,000 -> row 600 - 199 = 401. Its fill
// (solid, every row, no 3-D ends) covers the box, each row's run from x 499 + 1 to 599 (end
// left out): 500..598 at the least; the rows are taken one pixel apart between the box's
// top and bottom, so every row from 402 to 500 is filled. Outside the box nothing is blue.
TEST_F(MapViewTest, AFullRedrawDrawsTheBoundariesAndStreetsOfTheOpenMaps) {
    WriteStreetAndParkMap();
    char name[256] = "m";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    g_Project.drawMode = 2;
    g_Settings.quickDraw = 1;
    // Only line style 0 and area fill 3 are left on, so red can come only from the street and blue
    // only from the park.
    for (LineStyleRecord& style : g_Project.lineStyles) style.on = 0;
    LineStyleRecord& street = g_Project.lineStyles[0];
    street.SetSolid();
    street.penWidth = 1;
    street.colorA = 0x000000FF;  // red, 0x00BBGGRR
    street.colorB = 0xFFFFFFFF;
    street.on = 1;
    // The show ranges are large enough for the standard window to draw both items.
    street.showRange = 10000000;
    for (AreaFillRecord& fill : g_Project.areaFills) fill.fill.on = 0;
    AreaFillRecord& park = g_Project.areaFills[3];
    park.fill.code = 0;
    park.fill.kind = 0;
    park.fill.color1 = 0x00FF0000;  // blue, 0x00BBGGRR
    park.fill.on = 1;
    park.fill.showRange = 10000000;
    park.effect3d = 0;
    SetStandardWindow();

    view_->SendMessage(kMsgRedrawMap);
    // The map is closed only once the redraw has written both files, which the loop below then
    // reads.
    g_MapSet.CloseMap(0);

    for (const char* path : {"Temp1.bmp1", "Temp1.bmp2"}) {
        const ByteReader file(testing_support::ReadFileBytes(path));
        ASSERT_EQ(file.Size(), 66u + 4u * kWidth * kHeight) << path;
        const auto at = [&](int x, int y) { return FilePixel(file, x, y, kWidth, kHeight); };
        int red = 0;
        int blue = 0;
        int blueOutside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = at(x, y);
                if (p == kRed) {
                    ++red;
                    // The street is the single row 301 from x 99 to 298: 200 red pixels, as
                    // counted below.
                    EXPECT_TRUE(y == 301 && x >= 99 && x <= 298) << path << " " << x << "," << y;
                }
                if (p == kBlue) {
                    ++blue;
                    // The margin allowed for blue is one pixel wider on each side than the
                    // computed box 499..599 by 401..501.
                    if (x < 499 || x > 600 || y < 400 || y > 501) ++blueOutside;
                }
            }
        }
        EXPECT_EQ(red, 200) << path;
        EXPECT_EQ(blueOutside, 0) << path;
        // Every pixel from 500..598 by 402..500 must be blue; the first miss is reported once and
        // ends both loops.
        for (int y = 402; y <= 500; ++y) {
            for (int x = 500; x <= 598; ++x) {
                if (at(x, y) != kBlue) {
                    ADD_FAILURE() << path << " " << x << "," << y;
                    y = 501;
                    break;
                }
            }
        }
        EXPECT_EQ(at(0, 0), 0x00123456u) << "the background elsewhere";
        // (550, 301) lies on the street's row but right of its end and above the park, so it keeps
        // the background.
        EXPECT_EQ(at(550, 301), 0x00123456u);
    }
}
