#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "platform/gui/frame.h"
#include "platform/path_resolver.h"
#include "tests/app/map_view_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::MapViewTest;
using testing_support::ReadFileBytes;

const MapRect kWindow{1000000, 2000000, 1800000, 2600000};

TEST_F(MapViewTest, SavingASlotCopiesTheTemporaryPicturesAndRecordsTheWindow) {
    SetStandardWindow();
    view_->SendMessage(kMsgRedrawMap);
    view_->Transform().ZoomBy(2.0);  // not redrawn: the slot keeps the picture's window
    view_->SendMessage(kMsgSavePictureSlot, 2);
    EXPECT_EQ(ReadFileBytes("Work.SaveB.bmp1"), ReadFileBytes("Temp1.bmp1"));
    EXPECT_EQ(ReadFileBytes("Work.SaveB.bmp2"), ReadFileBytes("Temp1.bmp2"));
    EXPECT_EQ(ReadFileBytes("Work.SaveB.bmp1").size(), 66u + 4u * kWidth * kHeight);
    const ScreenPictureSlot& slot = g_Project.pictures[2];
    EXPECT_EQ((MapRect{slot.x0, slot.y0, slot.x1, slot.y1}), kWindow);
    EXPECT_EQ(slot.clientLeft, 0);
    EXPECT_EQ(slot.clientTop, 0);
    EXPECT_EQ(slot.clientRight, kWidth);
    EXPECT_EQ(slot.clientBottom, kHeight);
    EXPECT_EQ(slot.zoomed, 0u);
    EXPECT_EQ(ReadFileBytes("Work.PJ1").size(), sizeof(ProjectRecord)) << "the project is saved";
}

struct FailedCopyCase {
    const char* name;
    bool removeStreets;   // Temp1.bmp1 goes before the save
    bool removeComposed;  // Temp1.bmp2 goes before the save
};

class FailedCopyTest : public MapViewTest, public testing::WithParamInterface<FailedCopyCase> {};

TEST_P(FailedCopyTest, KeepsTheSlotsOldPicturesAndWindow) {
    const FailedCopyCase& c = GetParam();
    WriteSlot(2, {5000000, 5000000, 5800000, 5600000}, 4, 3, Halves(4));
    const std::vector<uint8_t> old1 = ReadFileBytes("Work.SaveB.bmp1");
    const std::vector<uint8_t> old2 = ReadFileBytes("Work.SaveB.bmp2");
    SetStandardWindow();
    view_->SendMessage(kMsgRedrawMap);
    if (c.removeStreets) platform::RemoveFile("Temp1.bmp1");
    if (c.removeComposed) platform::RemoveFile("Temp1.bmp2");

    view_->SendMessage(kMsgSavePictureSlot, 2);
    EXPECT_EQ(ReadFileBytes("Work.SaveB.bmp1"), old1);
    EXPECT_EQ(ReadFileBytes("Work.SaveB.bmp2"), old2);
    EXPECT_FALSE(platform::PathExists("Work.SaveB.bmp1.copy"));
    EXPECT_FALSE(platform::PathExists("Work.SaveB.bmp2.copy"));
    EXPECT_EQ(g_Project.pictures[2].x0, 5000000) << "the window stays with its pictures";
    EXPECT_EQ(g_Project.pictures[2].clientRight, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedCopyTest,
                         testing::Values(FailedCopyCase{"NoStreetsPicture", true, false},
                                         FailedCopyCase{"NoComposedPicture", false, true},
                                         FailedCopyCase{"NoPictures", true, true}),
                         testing_support::CaseName());

TEST_F(MapViewTest, RestoringASlotShowsItAndMakesItsPicturesTheViewsCache) {
    WriteSlot(3, kWindow, kWidth, kHeight, Halves(kWidth));
    view_->SendMessage(kMsgRestorePictureSlot, 3, 0);
    EXPECT_EQ(view_->Transform().GetWindow(), kWindow);
    EXPECT_EQ(view_->LastRedrawWindow(), kWindow);
    EXPECT_EQ(ScreenPixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(ScreenPixel(799, 599), qRgb(0, 0, 255));
    EXPECT_FALSE(view_->HasPicture()) << "lParam 0 only shows it";
    EXPECT_EQ(seam_.Status(1), "Range= 4.000 mile(s)");
    EXPECT_EQ(ReadFileBytes("Temp1.bmp1"), ReadFileBytes("Work.SaveC.bmp1"));
    EXPECT_EQ(ReadFileBytes("Temp1.bmp2"), ReadFileBytes("Work.SaveC.bmp2"));

    view_->SendMessage(kMsgRestorePictureSlot, 3, 1);
    ASSERT_TRUE(view_->HasPicture());
    EXPECT_EQ(view_->Picture().Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(view_->Picture().Image().pixel(799, 599), qRgb(0, 0, 255));
}

// ---- A slot saved at another client size than the view's ----

struct OwnSizeCase {
    const char* name;
    int width;  // of the slot's pictures
    int height;
};

// The slot's window: 800,000 map units wide from kWindow's corner, in its picture's aspect.
MapRect SlotWindow(const OwnSizeCase& c) {
    const int32_t height = static_cast<int32_t>(std::lround(800000.0 * c.height / c.width));
    return {kWindow.x1, kWindow.y1, kWindow.x1 + 800000, kWindow.y1 + height};
}

class OwnSizeTest : public MapViewTest, public testing::WithParamInterface<OwnSizeCase> {
  protected:
    // A colour of its own for every pixel of a picture, so that a picture stretched or moved
    // by a pixel shows: 0x00RRGGBB.
    static uint32_t Pattern(int x, int y) {
        return 0x00400000u + static_cast<uint32_t>(x % 256) * 0x100u +
               static_cast<uint32_t>(y % 256) + static_cast<uint32_t>(x / 256) * 0x100000u;
    }
    static QRgb PatternRgb(int x, int y) { return 0xFF000000u | Pattern(x, y); }

    // The pixels of `image` (client-sized) that are not the slot's picture at its own size,
    // centred: the picture's pixel (x - left, y - top) inside it, the background around it.
    static int WrongPixels(const QImage& image, int width, int height) {
        const int left = (kWidth - width) / 2;
        const int top = (kHeight - height) / 2;
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int px = x - left;
                const int py = y - top;
                const bool inside = px >= 0 && py >= 0 && px < width && py < height;
                const QRgb want = inside ? PatternRgb(px, py) : kBackgroundRgb;
                if (image.pixel(x, y) != want) ++wrong;
            }
        }
        return wrong;
    }
};

// The saved picture shows at its own size, centred and never stretched (a stretched picture's
// texts and highway signs no longer read): the view takes the picture's scale about the
// window's centre, and the background colour shows around a smaller picture. The view's
// picture and its cache files become the client's size, as shown, so that an overlay redraw
// after it shows the same.
TEST_P(OwnSizeTest, ShowsTheSavedPictureAtItsOwnSizeCentred) {
    const OwnSizeCase& c = GetParam();
    const MapRect slotWindow = SlotWindow(c);
    WriteSlot(4, slotWindow, c.width, c.height, Pattern);
    view_->SendMessage(kMsgRestorePictureSlot, 4, 1);
    EXPECT_EQ(WrongPixels(view_->ScreenImage(), c.width, c.height), 0);
    ASSERT_TRUE(view_->HasPicture());
    EXPECT_EQ(WrongPixels(view_->Picture().Image(), c.width, c.height), 0);

    // The picture's scale: the slot window's width over the picture's width, about the slot
    // window's centre.
    const double perPixel = static_cast<double>(slotWindow.Width()) / c.width;
    const MapRect window = view_->Transform().GetWindow();
    EXPECT_NEAR(static_cast<double>(window.Width()), kWidth * perPixel, 2.0);
    EXPECT_NEAR(static_cast<double>(window.Height()), kHeight * perPixel, 2.0);
    EXPECT_NEAR((window.x1 + window.x2) / 2.0, (slotWindow.x1 + slotWindow.x2) / 2.0, perPixel);
    EXPECT_NEAR((window.y1 + window.y2) / 2.0, (slotWindow.y1 + slotWindow.y2) / 2.0, perPixel);
    EXPECT_EQ(view_->LastRedrawWindow(), window);

    // The cache as a redraw leaves it: client-sized pictures of the window shown.
    for (const char* cache : {"Temp1.bmp1", "Temp1.bmp2"}) {
        EXPECT_EQ(ReadFileBytes(cache).size(), 66u + 4u * kWidth * kHeight) << cache;
    }
    view_->SendMessage(kMsgRedrawOverlays, 1);
    EXPECT_EQ(WrongPixels(view_->ScreenImage(), c.width, c.height), 0)
        << "the overlay redraw starts from the cache";
    EXPECT_EQ(WrongPixels(view_->Picture().Image(), c.width, c.height), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnSizeTest,
                         testing::Values(OwnSizeCase{"HalfTheClientSize", 400, 300},
                                         OwnSizeCase{"AsWideAndLower", 800, 450},
                                         OwnSizeCase{"NarrowerAndAsHigh", 500, 600},
                                         OwnSizeCase{"TheDemosFirstWindowOnALargerScreen", 796,
                                                     560}),
                         testing_support::CaseName());

// A saved picture larger than the client area on either axis would be cut at its edges (the
// demo's first picture of 796 x 722 in a view 676 pixels high lost the county's north and south
// ends), and shrunk its texts and signs would no longer read: the whole saved window is drawn
// anew for the client area instead. The view's window covers the slot's window about its
// centre, a full redraw makes the picture, its cache files and the window of the picture, and
// nothing of the saved picture shows (the fixture has no map: the redraw is all background).
class LargerThanTheClientTest : public OwnSizeTest {};

TEST_P(LargerThanTheClientTest, DrawsTheWholeSavedWindowAnewForTheClientArea) {
    const OwnSizeCase& c = GetParam();
    const MapRect slotWindow = SlotWindow(c);
    WriteSlot(4, slotWindow, c.width, c.height, Pattern);
    int streetPasses = 0;
    view_->SetPassHook(
        [&](CVexmoorView::DrawPass pass, platform::paint::CDC*, platform::paint::CDC&) {
            streetPasses += pass == CVexmoorView::DrawPass::Streets ? 1 : 0;
        });
    view_->SendMessage(kMsgRestorePictureSlot, 4, 1);
    EXPECT_EQ(streetPasses, 1) << "a full redraw";

    // The slot's window whole, in the client's aspect: one edge pair as saved, the other pair
    // widened about the centre; one map unit of rounding.
    const MapRect window = view_->Transform().GetWindow();
    EXPECT_LE(window.x1, slotWindow.x1 + 1);
    EXPECT_GE(window.x2, slotWindow.x2 - 1);
    EXPECT_LE(window.y1, slotWindow.y1 + 1);
    EXPECT_GE(window.y2, slotWindow.y2 - 1);
    const bool widthDecides = static_cast<double>(slotWindow.Width()) / slotWindow.Height() >=
                              static_cast<double>(kWidth) / kHeight;
    if (widthDecides) {
        EXPECT_NEAR(static_cast<double>(window.Width()), slotWindow.Width(), 2.0);
    } else {
        EXPECT_NEAR(static_cast<double>(window.Height()), slotWindow.Height(), 2.0);
    }
    EXPECT_NEAR((window.x1 + window.x2) / 2.0, (slotWindow.x1 + slotWindow.x2) / 2.0, 2.0);
    EXPECT_NEAR((window.y1 + window.y2) / 2.0, (slotWindow.y1 + slotWindow.y2) / 2.0, 2.0);
    EXPECT_EQ(view_->LastRedrawWindow(), window);

    ASSERT_TRUE(view_->HasPicture());
    int background = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            background += ScreenPixel(x, y) == kBackgroundRgb ? 1 : 0;
        }
    }
    EXPECT_EQ(background, kWidth * kHeight) << "the saved picture shows";
    for (const char* cache : {"Temp1.bmp1", "Temp1.bmp2"}) {
        EXPECT_EQ(ReadFileBytes(cache).size(), 66u + 4u * kWidth * kHeight) << cache;
    }
    EXPECT_EQ(seam_.Status(0), "Ready");
}

INSTANTIATE_TEST_SUITE_P(Cases, LargerThanTheClientTest,
                         testing::Values(OwnSizeCase{"TwiceTheClientSize", 1600, 1200},
                                         OwnSizeCase{"WiderAndLower", 1000, 400},
                                         OwnSizeCase{"TheDemosFirstWindow", 796, 722},
                                         OwnSizeCase{"OnePixelTooHigh", 800, 601}),
                         testing_support::CaseName());

TEST_F(MapViewTest, AMissingSlotPictureShowsTheBackgroundWithTheSlotsWindow) {
    WriteSlot(5, kWindow, kWidth, kHeight, Halves(kWidth));
    platform::RemoveFile("Work.SaveE.bmp2");
    view_->SendMessage(kMsgRestorePictureSlot, 5, 1);
    EXPECT_EQ(seam_.Status(0), "Picture file not found");
    EXPECT_EQ(view_->Transform().GetWindow(), kWindow);
    EXPECT_EQ(ScreenPixel(0, 0), kBackgroundRgb);
    EXPECT_EQ(ScreenPixel(799, 599), kBackgroundRgb);
    EXPECT_FALSE(platform::PathExists("Temp1.bmp1"));
}

TEST_F(MapViewTest, TheFirstDrawingRestoresSlot0AsTheViewsPicture) {
    WriteSlot(0, kWindow, kWidth, kHeight, Halves(kWidth));
    const int restores = testing_support::CountStatus(seam_, "Picture file not found");
    auto second = MakeView(kWidth, kHeight);
    EXPECT_FALSE(second->FirstDrawingPending());
    EXPECT_TRUE(second->HasPicture()) << "restored with capture 1";
    EXPECT_EQ(second->Transform().GetWindow(), kWindow);
    EXPECT_EQ(second->ScreenImage().pixel(0, 0), qRgb(255, 0, 0));
    second->Invalidate();
    second->UpdateWindow();
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Picture file not found"), restores)
        << "a view with a picture paints from it";
    EXPECT_EQ(second->ScreenImage().pixel(799, 0), qRgb(0, 0, 255));
}

// ---- Restores in an MDI map window ----

struct SizeCase {
    const char* name;
    int32_t right;
    int32_t bottom;
    bool resized;  // to right x bottom
};

// The fixture's project and settings, and a main frame of 1000 x 800 with one map window.
class MdiMapViewTest : public MapViewTest {
  protected:
    void SetUp() override {
        MapViewTest::SetUp();
        frame_ = std::make_unique<CMainFrame>();
        frame_->resize(1000, 800);
        frame_->show();
        frame_->OpenMapWindow();
        Settle();
        mapView_ = GetActiveMapView();
        ASSERT_NE(mapView_, nullptr);
    }
    void TearDown() override {
        frame_.reset();
        MapViewTest::TearDown();
    }

    std::unique_ptr<CMainFrame> frame_;
    CVexmoorView* mapView_ = nullptr;
};

class RestoreSizeTest : public MdiMapViewTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(RestoreSizeTest, SizesTheMapWindowOnlyToAClientThatFitsTheMdiArea) {
    const SizeCase& c = GetParam();
    // A slot that was never saved restores to a normal window of its current size.
    g_Project.pictures[6].Clear();
    g_Project.pictures[6].zoomed = 0;
    mapView_->SendMessage(kMsgRestorePictureSlot, 6, 1);
    auto* child = dynamic_cast<QMdiSubWindow*>(mapView_->parentWidget());
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->isMaximized());
    const QSize before = mapView_->size();
    const QPoint position = child->pos();

    WriteSlot(6, kWindow, 8, 6, Halves(8));
    g_Project.pictures[6].clientRight = c.right;
    g_Project.pictures[6].clientBottom = c.bottom;
    const int redraws = testing_support::CountStatus(seam_, "Drawing streets...");
    mapView_->SendMessage(kMsgRestorePictureSlot, 6, 1);
    Settle();
    EXPECT_EQ(mapView_->size(), c.resized ? QSize(c.right, c.bottom) : before);
    EXPECT_EQ(child->pos(), position) << "the position is kept";
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), redraws)
        << "the restore's resize does not redraw";
    EXPECT_EQ(g_RestoringPicture, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreSizeTest,
                         testing::Values(SizeCase{"Fits", 300, 200, true},
                                         SizeCase{"Empty", 0, 0, false},
                                         SizeCase{"NoHeight", 300, 0, false},
                                         SizeCase{"Negative", -40, 200, false},
                                         SizeCase{"WiderThanTheMdiArea", 5000, 200, false},
                                         SizeCase{"Huge", 2000000000, 2000000000, false}),
                         testing_support::CaseName());

TEST_F(MdiMapViewTest, AMaximisedSlotMaximisesTheMapWindow) {
    WriteSlot(7, kWindow, 8, 6, Halves(8));
    g_Project.pictures[7].zoomed = 0;
    mapView_->SendMessage(kMsgRestorePictureSlot, 7, 1);
    auto* child = dynamic_cast<QMdiSubWindow*>(mapView_->parentWidget());
    EXPECT_FALSE(child->isMaximized());
    g_Project.pictures[7].zoomed = 1;
    mapView_->SendMessage(kMsgRestorePictureSlot, 7, 1);
    EXPECT_TRUE(child->isMaximized());
    mapView_->SendMessage(kMsgSavePictureSlot, 8);
    EXPECT_EQ(g_Project.pictures[8].zoomed, 1u);
}

}  // namespace
