#include "app/vexmoor_app.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/dialogs/shell_dialogs.h"
#include "app/labels/label_editor_dlg.h"
#include "app/main_frame.h"
#include "app/shell_errors.h"
#include "app/splash_wnd.h"
#include "platform/gui/dialog.h"
#include "platform/gui/seam_install.h"
#include "platform/gui/signal_close.h"
#include "platform/gui/text_file_window.h"
#include "platform/gui/view.h"
#include "platform/messages.h"
#include "project/program_folders.h"
#include "report/help_viewer.h"
#include "report/text_viewer.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

namespace {

// The maker's page that the About box's button opens. No address has been given for it yet:
// this one is reserved for examples and never reaches a third party.
const char kMakerPage[] = "https://www.example.com/";

// The framework's show-splash flag: off when the program is started for automation.
bool ShowSplashFlag(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString word = arguments[i].mid(1);
        if ((arguments[i].startsWith('/') || arguments[i].startsWith('-')) &&
            (word.compare("Embedding", Qt::CaseInsensitive) == 0 ||
             word.compare("Automation", Qt::CaseInsensitive) == 0)) {
            return false;
        }
    }
    return true;
}

class CAboutDlg : public platform::gui::CDialog {
  public:
    explicit CAboutDlg(platform::gui::CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {
        // The desktop tells only whether the page opened: a failure is that no browser takes
        // the link.
        OnControl(IDC_MAKER_PAGE, platform::gui::BN_CLICKED, [] {
            if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMakerPage)))) {
                ReportShellExecuteError(kShellNoAssociation);
            }
        });
    }
};

}  // namespace

CVexmoorApp::CVexmoorApp() {
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommand(ID_HELP_CONTENTS, [] { ShowHelpContents(ProgramPath(kHelpFileName)); });
}

CVexmoorApp::~CVexmoorApp() = default;

bool CVexmoorApp::InitInstance(const QStringList& arguments) {
    if (!instance_.FindPreviousInstance([this] { SingleInstance::BringToFront(frame_.get()); })) {
        return false;
    }
    registered_ = true;
    // Boxes and dialogs from here on (the answer script and transcript of black-box runs).
    platform::gui::InstallSeamFromEnvironment();
    CSplashWnd::Enable(ShowSplashFlag(arguments));
    qApp->installEventFilter(this);
    RegisterVx32Dialogs();
    InstallShellDialogs();
    InstallLabelEditor();
    // Report files where the settings name no text display program that this system has.
    SetOwnTextViewer(platform::gui::ShowTextFileWindow);

    frame_ = std::make_unique<CMainFrame>();
    platform::gui::AfxSetMainWnd(frame_.get());
    // SIGTERM and SIGINT close the frame the normal way, which saves what exit saves; one that
    // comes during start-up closes it once start-up is over. Before the frame exists a signal
    // ends the program at once: nothing has been opened yet.
    platform::gui::CloseMainWindowOnSignals(frame_.get());
    if (!frame_->OnCreate()) return false;
    // One new map window, then the frame maximised. Without a window manager nothing maximises
    // a window, so the frame first takes the screen's free area; a window manager then puts
    // its maximised state in place of that.
    OnFileNew();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    // The framework's idle message, once start-up is over.
    QTimer::singleShot(0, frame_.get(), [] { SetStatusText(texts::kReady, 0); });
    frame_->StartUpDone();
    return true;
}

void CVexmoorApp::ExitInstance() {
    qApp->removeEventFilter(this);
    platform::gui::AfxSetMainWnd(nullptr);
    frame_.reset();  // the text window goes with it
    SetOwnTextViewer(nullptr);
    if (registered_) instance_.Release();
    registered_ = false;
}

bool CVexmoorApp::eventFilter(QObject* watched, QEvent* event) {
    if (CSplashWnd::HideOnInput(event)) return true;
    return QObject::eventFilter(watched, event);
}

void CVexmoorApp::OnAppAbout() {
    CAboutDlg about(frame_.get());
    about.DoModal();
    if (frame_) {
        if (QWidget* view = frame_->GetActiveView()) view->update();
    }
}

void CVexmoorApp::OnFilePrintSetup() {
    platform::PrintChoice choice = printSetup_;
    if (platform::Seam().PrintDialog(choice) == platform::IDOK) printSetup_ = choice;
}

void CVexmoorApp::OnFileNew() {
    if (frame_) frame_->OpenMapWindow();
}
