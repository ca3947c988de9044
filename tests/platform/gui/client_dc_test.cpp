// The windowing layer's hand-overs to the painting layer: a view's screen context, and the
// printer of a print choice.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>

#include "platform/gui/printing.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "platform/paint/dc.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"

namespace {

using namespace platform::gui;
using namespace platform::paint;

constexpr COLORREF kRed = RGB(255, 0, 0);

class DrawingView : public CView {
  public:
    void OnDraw(CDC* dc) override {
        ++draws;
        dc->FillSolidRect(GetClientRect(), RGB(0, 128, 0));
    }
    int draws = 0;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        CView::paintEvent(event);
    }
};

TEST(ClientDcTest, AViewDrawsOnItsScreenPictureFromTheEventLoopNeverInsideAPump) {
    testing_support::GuiTestApp();
    DrawingView view;
    view.resize(40, 30);
    view.show();
    EXPECT_EQ(view.ScreenImage().size(), QSize(40, 30));
    QtSeam seam;
    seam.UserAbort();  // a long handler's pump holds the draw back
    EXPECT_EQ(view.draws, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.draws, 1);
    EXPECT_EQ(view.ScreenImage().pixel(39, 29), qRgb(0, 128, 0));
    // Drawing on the screen outside OnDraw, and reading it back.
    CClientDC client(&view);
    CPen pen(PS_SOLID, 1, kRed);
    client.SelectObject(&pen);
    client.MoveTo(0, 0);
    client.LineTo(5, 0);
    EXPECT_EQ(client.GetPixel(4, 0), kRed);
    EXPECT_EQ(view.ScreenImage().pixel(4, 0), qRgb(255, 0, 0));
    // The context asked the view for a paint, which presents the picture from the event loop.
    QCoreApplication::processEvents();
    const int paintsAfterLine = view.paints;
    EXPECT_GT(paintsAfterLine, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.paints, paintsAfterLine);  // nothing drawn, nothing to present
    client.SetPixel(6, 0, kRed);
    QCoreApplication::processEvents();
    EXPECT_GT(view.paints, paintsAfterLine);
    view.Invalidate();
    view.ValidateRect();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.draws, 1);
}

}  // namespace

namespace {

TEST(PrinterDcTest, WithoutAPrinterThePageGoesToAPdfFile) {
    testing_support::GuiTestApp();
    platform::PrintChoice choice;
    choice.pdfFile = "page.pdf";
    auto printer = MakePrinter(choice);
    CDC dc;
    dc.AttachPrinter(printer.get());
    ASSERT_TRUE(dc.StartDoc());
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 1000);
    CPen pen(PS_SOLID, 2, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(100, 100);
    dc.LineTo(2000, 1500);
    dc.TextOut(100, 200, "Main St");
    ASSERT_TRUE(dc.EndDoc());
    const std::string pdf = testing_support::ReadFileText("page.pdf");
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

}  // namespace
