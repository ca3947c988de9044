// The one QGuiApplication of a painting test program (offscreen), made on first use: fonts and
// painters need it, widgets are never made.
#pragma once

#include <QGuiApplication>

namespace testing_support {

inline QGuiApplication& PaintTestApp() {
    static int argc = 1;
    static char name[] = "vx_paint_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

}  // namespace testing_support
