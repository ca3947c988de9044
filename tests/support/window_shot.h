// Pictures of windows as a person sees them on an X screen, window manager frame and title
// included: the dialog pictures of scripts/screenshot-dialogs.sh. Used by small programs that
// show one window at a time on the display of xvfb-run, never by the GoogleTest programs.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <cstdio>

#include "platform/gui/dialog.h"

namespace testing_support {

// Lets the window system and the window manager do their work for `ms` milliseconds.
inline void SettleWindows(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Shows `window` (top left at 20, 20), waits until the window manager has framed it and saves
// the screen's picture of its frame as `file`; the window is hidden again. 0 on success.
inline int SaveWindowShot(QWidget& window, const QString& file) {
    window.move(20, 20);
    window.show();
    window.raise();
    SettleWindows(700);
    const QRect frame = window.frameGeometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap picture =
        screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    window.hide();
    SettleWindows(100);
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    return 0;
}

// Builds every registered dialog table as a plain dialog and saves its picture into `out` as
// "PREFIX-ID.png". The number of pictures that could not be saved.
inline int SaveRegisteredDialogShots(const QDir& out, const QString& prefix) {
    int failed = 0;
    for (int id : platform::gui::RegisteredDialogIds()) {
        platform::gui::CDialog dialog(id);
        dialog.Create();
        failed += SaveWindowShot(dialog, out.filePath(QString("%1-%2.png").arg(prefix).arg(id)));
    }
    return failed;
}

}  // namespace testing_support
