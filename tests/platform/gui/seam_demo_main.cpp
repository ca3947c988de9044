// A small program for the black-box tests of the seam: its main window runs command 100 (a
// Yes/No/Cancel question whose answer goes to the status bar), 101 (an information box),
// 102 (an error box) and 57665 (exit); closing the window writes "closed" to status pane 0.
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QStatusBar>

#include "platform/gui/qt_seam.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/locale_setup.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"

namespace {

class DemoWindow : public QMainWindow {
  protected:
    void closeEvent(QCloseEvent* event) override {
        SetStatusText("closed", 0);
        event->accept();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::UseCLocale();
    platform::SetAppTitle("Seam Demo");
    platform::gui::InstallSeamFromEnvironment();
    DemoWindow window;
    platform::gui::RegisterStatusBar(window.statusBar());
    platform::gui::CloseMainWindowOnSignals(&window);
    platform::gui::SetScriptCommandHandler([&window](int id) {
        switch (id) {
            case 100:
                SetStatusText(AskYesNo("Save the changes?") ? "yes" : "no", 1);
                break;
            case 101:
                InfoBox("Line one\nline two");
                break;
            case 102:
                ErrorBox("Cannot open map");
                break;
            case 57665:
                window.close();
                break;
            default:
                break;
        }
    });
    window.show();
    SetStatusText("ready", 0);
    return app.exec();
}
