// Fleetor: the position server. Receives vehicle position datagrams on a UDP port, checks
// them, stores them (database or daily file), hands them to the map program (position file
// or TCP map message) and passes them on to a redirect address, as "fleetor.ini" says.
#include <QApplication>

#include "platform/gui/qt_seam.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/locale_setup.h"
#include "platform/modal_seam.h"
#include "posserver/main_frame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::UseCLocale();
    platform::SetAppTitle("Fleetor");
    platform::gui::QtSeam& seam = platform::gui::InstallSeamFromEnvironment();

    posserver::CMainFrame frame(&seam.Notes());
    platform::gui::CloseMainWindowOnSignals(&frame);
    platform::gui::SetScriptCommandHandler([&frame](int id) { frame.RunCommand(id); });
    frame.show();
    return app.exec();
}
