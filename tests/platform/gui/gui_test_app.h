// The one QApplication of a GUI test program (offscreen), made on first use.
#pragma once

#include <QApplication>

namespace testing_support {

inline QApplication& GuiTestApp() {
    static int argc = 1;
    static char name[] = "vx_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace testing_support
