// Fleetor: the position server. Receives vehicle position datagrams on a UDP port, checks
// them, stores them (database or daily file), hands them to the map program (position file
// or TCP map message) and passes them on to a redirect address, as "fleetor.ini" says.
#include <QApplication>
#include <cstdlib>

#include "platform/gui/icons.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/gui/win_types.h"
#include "platform/locale_setup.h"
#include "platform/modal_seam.h"
#include "posserver/fleetor_dialogs.h"
#include "posserver/store/row_store.h"
#include "posserver/udp_frame.h"
#include "resources/fleetor/fleetor_resources.h"
#include "texts/user_texts.h"

namespace {

// The application: the About command.
class CUDPApp : public platform::gui::CWinApp {
  public:
    CUDPApp() {
        OnCommand(ID_APP_ABOUT, [] {
            CUDPAboutDlg about(platform::gui::AfxGetMainWnd());
            about.DoModal();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setWindowIcon(platform::gui::LoadSizedIcon(QStringLiteral(":/fleetor/fleetor")));
    platform::UseCLocale();
    platform::SetAppTitle(std::string(texts::kFleetorCaption));
    platform::gui::QtSeam& seam = platform::gui::InstallSeamFromEnvironment();
    RegisterFleetorDialogs();
    CUDPApp app;

    int code = 0;
    {
        CUDPFrame frame(&seam.Notes());
        platform::gui::AfxSetMainWnd(&frame);
        platform::gui::CloseMainWindowOnSignals(&frame);
        platform::gui::SetScriptCommandHandler(
            [&frame](int id) {
                frame.SendMessage(platform::gui::WM_COMMAND,
                                  static_cast<platform::gui::WPARAM>(id));
            },
            [&frame](int id) { return frame.CommandEnabled(id); });
        frame.show();
        code = qtApp.exec();
        platform::gui::AfxSetMainWnd(nullptr);
    }
    // The window is gone and every row not stored is in the spool. A storing thread left in a
    // call to a database that does not answer must not come back into a process that is being
    // taken down.
    if (RowStore::LeftBehind()) std::_Exit(code);
    return code;
}
