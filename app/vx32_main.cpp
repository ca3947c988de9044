// VX32: the map program. Shows street maps and follows vehicles on them; other programs drive
// it through its input file. It runs once per user session and keeps its files in the folder it
// was started in.
#include <QApplication>

#include "app/main_frame.h"
#include "app/vexmoor_app.h"
#include "draw/drawing_state.h"
#include "mapdata/fixed_text.h"
#include "mapdata/import_copies.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/gui/win_types.h"
#include "platform/locale_setup.h"
#include "platform/messages.h"
#include "project/program_folders.h"
#include "project/project_record.h"

int main(int argc, char** argv) {
    // Program load: temporary files go to the folder the program was started in, and the
    // project takes its defaults.
    InitStartDir();
    g_Project.Initialize();
    // The message functions and the drawing read these fields of the current project.
    SetLogFileNameSource(
        [] { return fixed_text::Get(g_Project.logFile, sizeof g_Project.logFile); });
    SetDrawSmallTextSource([] { return static_cast<int>(g_Project.drawSmallText); });
    // A map that an import did not finish is put back by whatever opens it first (a redraw, a
    // search, Import Streets/Lines): said in a box, once.
    SetUnfinishedImportNotice([](const UnfinishedImport& found) {
        if (found.outcome == UnfinishedImport::Outcome::PutBack) {
            InfoBox(found.Text());
        } else {
            ErrorBox(found.Text());
        }
    });
    QApplication qtApp(argc, argv);
    platform::UseCLocale();

    int code = 0;
    {
        CVexmoorApp app;
        if (app.InitInstance(QApplication::arguments())) {
            CMainFrame* frame = app.MainFrame();
            // A scripted command runs only when its menu item or button would let it.
            platform::gui::SetScriptCommandHandler(
                [frame](int id) {
                    frame->SendMessage(platform::gui::WM_COMMAND,
                                       static_cast<platform::gui::WPARAM>(id));
                },
                [frame](int id) { return frame->CommandEnabled(id); });
            code = qtApp.exec();
            platform::gui::CloseMainWindowOnSignals(nullptr);
        }
        app.ExitInstance();
    }
    return code;
}
