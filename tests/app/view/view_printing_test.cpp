// The map view's print geometry, its printing to a PDF file, Copy, the GPS / Real Time Display
// dialog and the drag target of a moved label, in the main frame after its start-up.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/remote/real_time_dlg.h"
#include "app/view/print_geometry.h"
#include "mapdata/map_set.h"
#include "platform/gui/print_preview.h"
#include "platform/gui/printing.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/app/tool_dialog_fixture.h"
#include "tests/route/town_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using platform::paint::CRect;

struct GeometryCase {
    std::string name;
    uint16_t percent;
    double offsetX, offsetY;
    int widthMm, heightMm;
    CRect viewport;
    int dotsPerInchX, dotsPerInchY;
};

class PrintGeometryTest : public testing::TestWithParam<GeometryCase> {};

// A 400 x 300 view on a page of 850 x 1100 pixels: the ratio is 2.125 (the width fills the
// page). A page of 216 x 279 mm counts as 9 x 11 whole inches (8.51 + 0.5 and 10.99 + 0.5
// truncated), so an inch is 94 pixels across and 100 down; the vertical offset is halved
// because it reaches the page twice.
TEST_P(PrintGeometryTest, PlacesTheMapOnThePage) {
    const GeometryCase& c = GetParam();
    const PrintGeometry g =
        ComputePrintGeometry({0, 0, 850, 1100}, {0, 0, 400, 300}, {c.percent, c.offsetX, c.offsetY},
                             c.widthMm, c.heightMm);
    EXPECT_DOUBLE_EQ(g.ratio, 2.125);
    EXPECT_EQ(g.dotsPerInchX, c.dotsPerInchX);
    EXPECT_EQ(g.dotsPerInchY, c.dotsPerInchY);
    EXPECT_EQ(g.viewport.left, c.viewport.left);
    EXPECT_EQ(g.viewport.top, c.viewport.top);
    EXPECT_EQ(g.viewport.right, c.viewport.right);
    EXPECT_EQ(g.viewport.bottom, c.viewport.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrintGeometryTest,
    testing::Values(
        GeometryCase{"FullSize", 100, 0.0, 0.0, 216, 279, {0, 0, 850, 637}, 94, 100},
        GeometryCase{"HalfSize", 50, 0.0, 0.0, 216, 279, {0, 0, 425, 318}, 94, 100},
        GeometryCase{"OneInchOffsets", 100, 1.0, 1.0, 216, 279, {94, 50, 944, 687}, 94, 100},
        // A device that gives no size in millimetres counts as one inch each way.
        GeometryCase{"NoMillimetres", 100, 1.0, 1.0, 0, 0, {850, 550, 1700, 1187}, 850, 1100}),
    testing_support::CaseName());

TEST(PrintGeometry, EmptyClientAreaCountsAsOnePixel) {
    const PrintGeometry g = ComputePrintGeometry({0, 0, 850, 1100}, {0, 0, 0, 0}, {}, 216, 279);
    EXPECT_DOUBLE_EQ(g.ratio, 850.0);
    EXPECT_EQ(g.printedWidth, 850);
    EXPECT_EQ(g.printedHeight, 850);
}

using ViewPrintingTest = testing_support::ToolDialogTest<>;

// The page goes into a PDF file of one page; the map is drawn at the page's scale with its
// frame.
TEST_F(ViewPrintingTest, PrintsOnePageIntoAPdfFile) {
    platform::PrintChoice choice;
    choice.pdfFile = std::filesystem::absolute("map.pdf").string();
    auto printer = platform::gui::MakePrinter(choice);
    view_->PrintOn(*printer);
    const std::string pdf = testing_support::ReadFileText("map.pdf");
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    EXPECT_EQ(pages, 1U);
    const PrintGeometry& g = view_->LastPrint();
    EXPECT_GT(g.printedWidth, kViewWidth);
    EXPECT_EQ(g.printedHeight, static_cast<int>(kViewHeight * g.ratio));
    // The next drawing takes the client area again.
    view_->SyncExtents();
    EXPECT_EQ(view_->Transform().GetViewport().right, kViewWidth);
}

// The preview shows the one page that the print draws: no other page to go to; Close ends it
// without printing.
TEST_F(ViewPrintingTest, PreviewShowsOnePage) {
    using platform::gui::CPrintPreviewWnd;
    seam_.AnswerDialog([](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        auto& preview = dynamic_cast<CPrintPreviewWnd&>(dialog);
        EXPECT_EQ(preview.DialogId(), CPrintPreviewWnd::kDialogId);
        EXPECT_EQ(preview.PressButton(CPrintPreviewWnd::kNext), 0);
        EXPECT_EQ(preview.PressButton(CPrintPreviewWnd::kPrev), 0);
        EXPECT_EQ(preview.PressButton(CPrintPreviewWnd::kZoomIn), 1);
        EXPECT_EQ(preview.PressButton(CPrintPreviewWnd::kClose), 1);
        return preview.EndCode();
    });
    EXPECT_EQ(view_->OnFilePrintPreview(), 1);
    EXPECT_GT(view_->LastPrint().printedWidth, kViewWidth);
}

TEST_F(ViewPrintingTest, CopyPutsThePictureOfTheViewOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    view_->OnEditCopy();
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.width(), kViewWidth);
    EXPECT_EQ(image.height(), kViewHeight);
}

// Mouse polls from a queue: {result, x, y, event}; an empty queue stops as Esc does.
class MouseSeam : public testing_support::RecordingSeam {
  public:
    struct Poll {
        int result, x, y, event;
    };
    int PollMouse(platform::gui::CWnd*, int& x, int& y, int& event) override {
        if (polls.empty()) {
            x = y = event = 0;
            return 0;
        }
        const Poll p = polls.front();
        polls.pop_front();
        x = p.x;
        y = p.y;
        event = p.event;
        return p.result;
    }
    std::deque<Poll> polls;
};

// The view shows (1,000,000, 1,000,000)..(1,400,000, 1,300,000) on 400 x 300 pixels: a pixel is
// 1000 units, y counted from the top.
TEST_F(ViewPrintingTest, DragTargetIsTheReleasePointInMapUnits) {
    MouseSeam seam;
    seam.polls = {{1, 0, 0, 0}, {1, 100, 100, 1}, {1, 150, 120, 2}, {1, 200, 150, 3}};
    int32_t x = 0;
    int32_t y = 0;
    EXPECT_EQ(view_->TrackDragTarget(1100000, 1200000, x, y), 1);
    EXPECT_EQ(x, 1200000);
    EXPECT_EQ(y, 1150000);
    EXPECT_EQ(seam.Status(0), "200 150, 3");
    const auto& history = seam.StatusHistory();
    EXPECT_NE(std::find(history.begin(), history.end(), "150 120, 2"), history.end());
}

TEST_F(ViewPrintingTest, EscStopsTheDragWithoutATarget) {
    MouseSeam seam;
    seam.polls = {{1, 100, 100, 1}, {1, 150, 120, 2}, {0, 0, 0, 0}};
    int32_t x = 7;
    int32_t y = 8;
    EXPECT_EQ(view_->TrackDragTarget(1100000, 1200000, x, y), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

class RealTimeDlgTest : public testing_support::ToolDialogTest<> {
  protected:
    void SetUp() override {
        testing_support::ToolDialogTest<>::SetUp();
        saved_ = g_Project.remote;
    }
    void TearDown() override {
        g_Project.remote = saved_;
        testing_support::ToolDialogTest<>::TearDown();
    }
    // Runs the GPS command with `answer` working the dialog.
    void RunGps(const std::function<void(platform::ModalDialog&)>& answer) {
        seam_.AnswerDialog([answer](platform::ModalDialog& dialog) {
            dialog.OpenHidden();
            EXPECT_EQ(dialog.DialogCaption(), "GPS / Real Time Display");
            answer(dialog);
            return dialog.EndCode();
        });
        view_->OnGps();
    }
    RemoteInterface saved_;
};

TEST_F(RealTimeDlgTest, ItemNameIsStoredWithoutWhiteSpace) {
    g_Project.remote.ItemX = 5;
    g_Project.remote.ItemY = 6;
    RunGps([](platform::ModalDialog& dialog) {
        dialog.SetControlText(IDC_REAL_TIME_ITEM_NAME, " Unit 7 ");
        dialog.PressButton(IDC_REAL_TIME_SINGLE_TAIL);
        dialog.PressButton(platform::IDOK);
    });
    EXPECT_STREQ(g_Project.remote.ItemName, "Unit7");
    EXPECT_EQ(int32_t{g_Project.remote.DisplayMode}, 1);
    EXPECT_EQ(int32_t{g_Project.remote.ItemX}, 5);
}

TEST_F(RealTimeDlgTest, EmptiedItemNameForgetsItsPosition) {
    std::strcpy(g_Project.remote.ItemName, "Unit7");
    g_Project.remote.ItemX = 5;
    g_Project.remote.ItemY = 6;
    RunGps([](platform::ModalDialog& dialog) {
        dialog.SetControlText(IDC_REAL_TIME_ITEM_NAME, "  ");
        dialog.PressButton(platform::IDOK);
    });
    EXPECT_STREQ(g_Project.remote.ItemName, "");
    EXPECT_EQ(int32_t{g_Project.remote.ItemX}, 0);
    EXPECT_EQ(int32_t{g_Project.remote.ItemY}, 0);
}

// Mode 0 has no button: it shows as "&Multiple" and stays 0 when the radios are not touched.
TEST_F(RealTimeDlgTest, UntouchedSingleModeIsKept) {
    g_Project.remote.DisplayMode = 0;
    RunGps([](platform::ModalDialog& dialog) {
        auto& window = dynamic_cast<CRealTimeDlg&>(dialog);
        EXPECT_EQ(window.IsDlgButtonChecked(IDC_REAL_TIME_MULTIPLE), 1);
        EXPECT_EQ(window.IsDlgButtonChecked(IDC_REAL_TIME_SINGLE_TAIL), 0);
        dialog.PressButton(platform::IDOK);
    });
    EXPECT_EQ(int32_t{g_Project.remote.DisplayMode}, 0);
}

TEST_F(RealTimeDlgTest, CancelLeavesTheProjectsBlock) {
    g_Project.remote.DisplayMode = 2;
    RunGps([](platform::ModalDialog& dialog) {
        dialog.SetControlText(IDC_REAL_TIME_ITEM_NAME, "Other");
        dialog.PressButton(IDC_REAL_TIME_SINGLE_TAIL);
        dialog.PressButton(platform::IDCANCEL);
    });
    EXPECT_EQ(int32_t{g_Project.remote.DisplayMode}, 2);
    EXPECT_STREQ(g_Project.remote.ItemName, saved_.ItemName);
}

// A street map that the map list put into slot 11 keeps every byte of its files when "&Clear
// data" is pressed: emptying it would lose its names and streets.
TEST_F(RealTimeDlgTest, ClearDataNeverEmptiesAStreetMapInTheGpsSlot) {
    testing_support::WriteTown(
        "streets", {{.type = 0, .x1 = 0, .y1 = 0, .x2 = 3000, .y2 = 0, .name = "FIRST ST"}});
    char name[256] = "streets";
    ASSERT_EQ(g_MapSet.OpenMap(MapSet::GPS_SLOT, name), 1);
    std::vector<std::vector<uint8_t>> before;
    for (int part = 1; part <= 6; ++part) {
        before.push_back(testing_support::ReadFileBytes("streets.mp" + std::to_string(part)));
    }
    RunGps([](platform::ModalDialog& dialog) {
        dialog.PressButton(IDC_REAL_TIME_CLEAR_DATA);
        dialog.PressButton(platform::IDCANCEL);
    });
    g_MapSet.CloseMap(MapSet::GPS_SLOT);
    for (int part = 1; part <= 6; ++part) {
        EXPECT_EQ(testing_support::ReadFileBytes("streets.mp" + std::to_string(part)),
                  before[part - 1])
            << "part " << part;
    }
}

}  // namespace
