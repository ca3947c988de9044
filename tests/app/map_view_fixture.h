// Cases of the map view: one view of 800 x 600 pixels on its own (no frame) in the case's folder,
// which is the program folder, with the project "Work.PJ1" and a background colour of its own.
// Pictures are written byte by byte in the layout of the program's bitmap files and read back
// at byte offsets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "platform/gui/event_pump.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace testing_support {

// Records like RecordingSeam; UserAbort reports the queued Esc presses first and otherwise runs
// one round of the event loop, as the program's seam does (or none, when `pump` is false).
class PumpingSeam : public RecordingSeam {
  public:
    int UserAbort() override {
        ++polls;
        if (escapes > 0) {
            --escapes;
            return 1;
        }
        return pump ? platform::gui::PumpEvents(nullptr).escape : 0;
    }

    int escapes = 0;
    bool pump = true;
    int polls = 0;
};

// 0x00RRGGBB of the pixel at x, y (y from the top).
using PixelColour = std::function<uint32_t(int x, int y)>;

// A 32-bit bitmap file with bit-field masks, rows from the bottom up, each pixel B G R 0.
inline void WritePictureFile(const std::string& path, int width, int height,
                             const PixelColour& colourAt) {
    const uint32_t imageSize = 4u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    ByteWriter w;
    w.Raw("BM").U32(66 + imageSize).U16(0).U16(0).U32(66);
    w.U32(40).I32(width).I32(height).U16(1).U16(32).U32(3).U32(imageSize);
    w.I32(0).I32(0).U32(0).U32(0);
    w.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, y);
            w.U8(static_cast<uint8_t>(c & 0xFF))
                .U8(static_cast<uint8_t>((c >> 8) & 0xFF))
                .U8(static_cast<uint8_t>((c >> 16) & 0xFF))
                .U8(0);
        }
    }
    w.WriteTo(path);
}

// The count of `text` among the status texts shown so far.
inline int CountStatus(const RecordingSeam& seam, const std::string& text) {
    int count = 0;
    for (const std::string& shown : seam.StatusHistory()) count += shown == text ? 1 : 0;
    return count;
}

class MapViewTest : public QtAppTest<> {
  protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The settings' background colour, 0x00BBGGRR, and the same as the screen shows it.
    static constexpr uint32_t kBackground = 0x00563412;
    static constexpr QRgb kBackgroundRgb = 0xFF123456;
    static constexpr uint32_t kRed = 0x00FF0000;   // 0x00RRGGBB in picture files
    static constexpr uint32_t kBlue = 0x000000FF;  // 0x00RRGGBB in picture files

    void SetUp() override {
        QtAppTest::SetUp();
        InitProgramDir();
        g_Project.Initialize();
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::strcpy(g_Settings.projectPath, "Work.PJ1");
        g_Settings.backgroundColor = kBackground;
        g_Settings.redrawOnResize = 1;
        g_Settings.units = Units{};
        view_ = MakeView(kWidth, kHeight);
    }

    void TearDown() override {
        // The hooks of a case refer to its own variables, gone by now.
        if (view_) view_->SetPassHook({});
        view_.reset();
        Settle();
        g_ViewMode = kViewModeNormal;
        g_TimerWorkEnabled = 1;
        QtAppTest::TearDown();
    }

    // A shown view of that size, its first drawing done.
    static std::unique_ptr<CVexmoorView> MakeView(int width, int height) {
        auto view = std::make_unique<CVexmoorView>();
        view->resize(width, height);
        view->show();
        Settle();
        return view;
    }

    // Runs every event and posted message that is waiting, and what they post in turn.
    static void Settle() {
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }

    // The window 1,000,000 .. 1,800,000 by 2,000,000 .. 2,600,000: 1,000 map units a pixel.
    void SetStandardWindow() { view_->Transform().SetWindow(1000000, 2000000, 1800000, 2600000); }

    // Slot `slot` of the project: that window and client size, not maximised, and its two
    // picture files ("Work.Save<letter>.bmp1" and ".bmp2") of width x height pixels.
    static void WriteSlot(int slot, const MapRect& window, int width, int height,
                          const PixelColour& colourAt) {
        ScreenPictureSlot& record = g_Project.pictures[slot];
        record.x0 = window.x1;
        record.y0 = window.y1;
        record.x1 = window.x2;
        record.y1 = window.y2;
        record.clientLeft = 0;
        record.clientTop = 0;
        record.clientRight = width;
        record.clientBottom = height;
        record.zoomed = 0;
        const std::string base = std::string("Work.Save") + static_cast<char>('@' + slot);
        WritePictureFile(base + ".bmp1", width, height, colourAt);
        WritePictureFile(base + ".bmp2", width, height, colourAt);
    }

    // Left half red, right half blue.
    static PixelColour Halves(int width) {
        return [width](int x, int) { return x < width / 2 ? kRed : kBlue; };
    }

    QRgb ScreenPixel(int x, int y) const { return view_->ScreenImage().pixel(x, y); }

    PumpingSeam seam_;
    std::unique_ptr<CVexmoorView> view_;
};

}  // namespace testing_support
