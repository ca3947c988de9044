#include "app/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/app_state.h"
#include "app/map_window.h"
#include "app/project/program_folders.h"
#include "app/project/project_record.h"
#include "app/project/settings_record.h"
#include "app/report/report_file.h"
#include "app/splash_wnd.h"
#include "draw/styles/colour_table.h"
#include "draw/symbols/token_table.h"
#include "mapdata/fixed_text.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "resources/vx32/vx32_resources.h"

CMainFrame* g_MainFrame = nullptr;

namespace {

// Messages of the map view: WM_USER+1 saves its picture into screen picture slot 0; WM_USER+2
// restores slot wParam (lParam 1: the picture is read again from the slot's file).
constexpr platform::gui::UINT kSaveSlotMessage = platform::gui::WM_USER + 1;
constexpr platform::gui::UINT kRestoreSlotMessage = platform::gui::WM_USER + 2;

// Stands in for the input-file poll of the remote interface until it is built: reads nothing.
int16_t NoInputFile() {
    return 0;
}

}  // namespace

CMainFrame::CMainFrame() : inputPoll_(NoInputFile) {
    g_MainFrame = this;
    OnCommand(ID_NEW_MAP_WINDOW, [this] { OnWindowNew(); });
    OnCommand(ID_FILE_OPEN_MAPS, [this] { OnFileOpenMaps(); });
    OnCommand(ID_TOOL_OPEN_MAP_FILES, [this] { OnFileOpenMaps(); });
    OnCommand(ID_NOTHING, [] {});
    OnCommand(ID_APP_EXIT, [this] { close(); });
}

bool CMainFrame::OnCreate() {
    // The program folder is the current folder; temporary files of an earlier run go.
    InitProgramDir();
    DeleteOldTempFiles();

    LoadMenu(Vx32MainMenu());
    toolBar_ = LoadToolBar(Vx32MainToolbar());
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    CreateStatusBar(kStatusPanes);

    // (The highlight list of the searches opens here once the searches exist.)
    g_ColorTable.SetDefaults();
    g_Settings.Read();
    g_TokenTable.Load(ProgramPath("Vx32.tok"));
    std::string projectPath =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    g_Project.OpenAtStart(projectPath);
    g_ReportFile.Open();
    CSplashWnd::Show(this);

    zoomDlg_ = std::make_unique<platform::gui::CDialog>(IDD_ZOOM, this);
    scrollDlg_ = std::make_unique<platform::gui::CDialog>(IDD_SCROLL, this);
    travelRouteDlg_ = std::make_unique<platform::gui::CDialog>(IDD_TRAVEL_ROUTE, this);
    labelsSelectDlg_ = std::make_unique<platform::gui::CDialog>(IDD_LABELS_SELECT, this);
    for (auto* dialog :
         {zoomDlg_.get(), scrollDlg_.get(), travelRouteDlg_.get(), labelsSelectDlg_.get()}) {
        if (!dialog->Create()) return false;
        dialog->ShowWindow(platform::gui::SW_HIDE);
    }
    return true;
}

void CMainFrame::StartUpDone() {
    startedUp_ = true;
    if (closeRequested_) QTimer::singleShot(0, this, [this] { close(); });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    QWidget* modal = QApplication::activeModalWidget();
    if (startedUp_ && !modal) {
        OnDestroy();
        CMDIFrameWnd::closeEvent(event);
        return;
    }
    // A close asked for (a signal: the desktop is logging out) while start-up runs or a box or
    // dialog is open. No one may be there to answer it: the box or dialog ends with its default
    // answer (OK, No or Cancel), and the close is tried again until start-up is over and the
    // handler that opened it has returned, ending any box opened meanwhile the same way. The
    // close then saves the project and the settings as always.
    event->ignore();
    closeRequested_ = true;
    if (modal) modal->close();
    if (!closeRetry_) {
        closeRetry_ = new QTimer(this);
        closeRetry_->setSingleShot(true);
        connect(closeRetry_, &QTimer::timeout, this, [this] { close(); });
    }
    closeRetry_->start(kCloseRetryMs);
}

void CMainFrame::OnDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    KillTimer(kPollTimerId);
}

CMainFrame::~CMainFrame() {
    OnDestroy();
    g_Project.Save();
    g_Settings.Write();
    // The members go in reverse order: the tool dialogs, then the map windows with the frame.
    labelsSelectDlg_.reset();
    travelRouteDlg_.reset();
    scrollDlg_.reset();
    zoomDlg_.reset();
    platform::gui::RegisterStatusBar(nullptr);
    if (g_MainFrame == this) g_MainFrame = nullptr;
}

void CMainFrame::OnTimer(platform::gui::UINT_PTR id) {
    if (id != kPollTimerId || !TimerWorkAllowed()) return;
    if (inputPoll_() != 1) return;
    // A position list was read: the views redraw their overlays (and recentre on the followed
    // vehicle) once the map view can do so.
}

void CMainFrame::OnFileOpenMaps() {
    g_TimerWorkEnabled = 0;
    if (platform::gui::CView* view = GetActiveView()) {
        // Slot 0 keeps the picture while the dialog changes the maps; restored (reloaded from
        // its file) afterwards.
        view->SendMessage(kSaveSlotMessage);
        platform::gui::CDialog files(IDD_FILES, this);
        files.DoModal();
        if (platform::gui::CView* after = GetActiveView()) {
            after->SendMessage(kRestoreSlotMessage, 0, 1);
        }
    }
    g_TimerWorkEnabled = 1;
}

void CMainFrame::HideToolDialogs() {
    for (auto* dialog :
         {zoomDlg_.get(), scrollDlg_.get(), travelRouteDlg_.get(), labelsSelectDlg_.get()}) {
        if (dialog) dialog->ShowWindow(platform::gui::SW_HIDE);
    }
    EnableMainMenus(true);
}

void CMainFrame::OpenMapWindow() {
    auto* child = new CChildFrame;
    AddChild(child);
    child->showMaximized();
}

void CMainFrame::OnWindowNew() {
    HideToolDialogs();
    OpenMapWindow();
    EnableMainMenus(true);
}

void EnableMainMenus(bool enable) {
    if (g_MainFrame) g_MainFrame->CFrameWnd::EnableMainMenus(enable);
}
