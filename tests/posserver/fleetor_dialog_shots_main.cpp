// fleetor_dialog_shots FOLDER: shows every dialog of the position server on the X screen named
// by DISPLAY, one at a time, built from its table as the program builds it, and saves a picture
// of each into FOLDER as "fleetor-ID.png" (scripts/screenshot-dialogs.sh).
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/locale_setup.h"
#include "resources/fleetor/fleetor_resources.h"
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fleetor_dialog_shots FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    platform::UseCLocale();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    RegisterFleetorDialogs();
    return testing_support::SaveRegisteredDialogShots(out, "fleetor") == 0 ? 0 : 1;
}
