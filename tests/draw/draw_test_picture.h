// A white picture with a memory context on it, for the drawing tests.
#pragma once

#include <QGuiApplication>
#include <vector>

#include "platform/paint/dc.h"

namespace testing_support {

// Static locals make the first call build one QGuiApplication per process, and later calls do
// nothing; argc and argv stay static because Qt needs them to stay valid while the application
// lives.
inline void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "draw_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

class TestPicture {
  public:
    TestPicture(int width, int height) {
        // The application is made first, before the bitmap and context, and the bitmap is then
        // selected so that drawing through Dc() lands in Image().
        EnsureGuiApp();
        bitmap_.CreateBitmap(width, height);
        dc_.CreateCompatibleDC(nullptr);
        dc_.SelectObject(&bitmap_);
    }
    platform::paint::CDC& Dc() { return dc_; }
    QImage& Image() { return bitmap_.Image(); }
    // Any value other than 0x00FFFFFF counts as ink, so red 0x000000FF does.
    bool Ink(int x, int y) { return dc_.GetPixel(x, y) != 0x00FFFFFF; }
    std::vector<int> InkInRow(int y) {
        std::vector<int> xs;
        for (int x = 0; x < Image().width(); ++x) {
            if (Ink(x, y)) xs.push_back(x);
        }
        return xs;
    }
    std::vector<int> InkInColumn(int x) {
        std::vector<int> ys;
        for (int y = 0; y < Image().height(); ++y) {
            if (Ink(x, y)) ys.push_back(y);
        }
        return ys;
    }
    QRect InkBox() {
        QRect box;
        for (int y = 0; y < Image().height(); ++y) {
            for (int x = 0; x < Image().width(); ++x) {
                // Each inked pixel is joined as a 1x1 rectangle: ink at (2,3) and (5,4) gives x
                // 2..5, y 3..4; no ink leaves an empty QRect.
                if (Ink(x, y)) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

  private:
    platform::paint::CBitmap bitmap_;
    platform::paint::CDC dc_;
};

// The numbers from..to.
inline std::vector<int> Pixels(int from, int to) {
    std::vector<int> v;
    // Both ends are included: Pixels(3, 5) is {3, 4, 5}, and from > to gives an empty vector.
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

inline std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    // Parts are appended in order, and duplicates are kept.
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace testing_support
