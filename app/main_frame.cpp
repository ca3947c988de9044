#include "app/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/files/files_dlg.h"
#include "app/map_window.h"
#include "app/remote/command_file.h"
#include "app/splash_wnd.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "draw/symbols/token_table.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "remote/command_file_runner.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_pictures.h"
#include "resources/vx32/vx32_resources.h"
#include "search/highlight_list.h"
#include "search/travel_route_refresh.h"
#include "styles/colour_table.h"
#include "texts/user_texts.h"

CMainFrame* g_MainFrame = nullptr;

namespace {

// The input-file poll of the remote interface on the program's project and maps.
int16_t PollProjectInputFile() {
    return g_Project.remote.PollInputFile(g_Project, g_MapSet);
}

}  // namespace

CMainFrame::CMainFrame() : inputPoll_(PollProjectInputFile) {
    g_MainFrame = this;
    // The program's title, as its boxes have it; while a map window is maximised its title
    // follows in brackets ("VX32 - [Vx32]"), as multi-document programs show it.
    SetWindowText(platform::AppTitle());
    OnCommand(ID_NEW_MAP_WINDOW, [this] { OnWindowNew(); });
    OnCommand(ID_FILE_OPEN_MAPS, [this] { OnFileOpenMaps(); });
    OnCommand(ID_TOOL_OPEN_MAP_FILES, [this] { OnFileOpenMaps(); });
    OnCommand(ID_NOTHING, [] {});
    OnCommand(ID_APP_EXIT, [this] { close(); });
    QObject::connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { OnActivateApp(state == Qt::ApplicationActive); });
}

bool CMainFrame::OnCreate() {
    // The program folder is the current folder; temporary files of an earlier run go.
    InitProgramDir();
    DeleteOldTempFiles();

    // The window class's icon 128: the frame's, and that of every box and dialog of the program.
    QApplication::setWindowIcon(Vx32ProgramIcon());
    LoadMenu(Vx32MainMenu());
    LoadAccelerators(Vx32Accelerators());
    toolBar_ = LoadToolBar(Vx32MainToolbar(), kVx32ToolbarStrip, kVx32ToolbarButtonWidth);
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    CreateStatusBar(kStatusPanes);

    g_HighlightList.Open(g_StartDir);
    g_ColorTable.SetDefaults();
    g_Settings.Read();
    g_TokenTable.Load(ProgramPath("Vx32.tok"));
    std::string projectPath =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    g_Project.OpenAtStart(projectPath);
    g_ReportFile.Open();
    CSplashWnd::Show(this);

    zoomDlg_ = std::make_unique<CZoomDlg>(this);
    scrollDlg_ = std::make_unique<CScrollDlg>(this);
    travelRouteDlg_ = std::make_unique<CTravelRouteDlg>(this);
    labelsSelectDlg_ = std::make_unique<CLabelsSelectDlg>(this);
    for (platform::gui::CDialog* dialog : std::initializer_list<platform::gui::CDialog*>{
             zoomDlg_.get(), scrollDlg_.get(), travelRouteDlg_.get(), labelsSelectDlg_.get()}) {
        if (!dialog->Create()) return false;
        dialog->ShowWindow(platform::gui::SW_HIDE);
    }
    // The input file's command files run through the command interpreter.
    SetCommandFileRunner(
        [](FILE* stream) { return CommandFile().Run(stream) == CommandFile::End::Normal; });
    // Stops that a search adds show in the open Travel Route dialog.
    SetTravelRouteRefresh([this] {
        if (travelRouteDlg_ && travelRouteDlg_->IsWindowVisible()) travelRouteDlg_->RefreshStops();
    });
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
    // The map windows go before the frame saves the project: each saves its view into picture
    // slot 0 first.
    for (platform::gui::CMDIChildWnd* child : Children()) delete child;
}

CMainFrame::~CMainFrame() {
    OnDestroy();
    // A save that fails (a folder made read-only, a full disk) says so, naming the file; the
    // old file stays whole, as the saves write a new file and rename it over the old one.
    if (const std::optional<std::string> failed = g_Project.Save()) {
        ErrorBox(texts::CannotSaveAtExit(*failed));
    }
    if (const std::optional<std::string> failed = g_Settings.Write()) {
        ErrorBox(texts::CannotSaveAtExit(*failed));
    }
    g_HighlightList.Discard();
    // The members go in reverse order: the tool dialogs, then the map windows with the frame.
    labelsSelectDlg_.reset();
    SetTravelRouteRefresh({});
    SetCommandFileRunner({});
    travelRouteDlg_.reset();
    scrollDlg_.reset();
    zoomDlg_.reset();
    platform::gui::RegisterStatusBar(nullptr);
    if (g_MainFrame == this) g_MainFrame = nullptr;
}

void CMainFrame::OnTimer(platform::gui::UINT_PTR id) {
    if (id != kPollTimerId || !TimerWorkAllowed()) return;
    // A box that the poll opens (a map that cannot be made or opened) runs a nested event
    // loop, in which this timer goes on ticking: that tick must not start a second poll
    // inside the first.
    if (polling_) return;
    polling_ = true;
    const int16_t read = inputPoll_();
    polling_ = false;
    if (read != 1) return;
    // A position list was read. A followed vehicle that left the active view's window is
    // brought back to its centre at once.
    const RemoteInterface& remote = g_Project.remote;
    if (g_Project.remoteOn == 1 && remote.ItemX != 0 && remote.ItemY != 0) {
        if (CVexmoorView* view = GetActiveMapView();
            view && view->Transform().Contains(remote.ItemX, remote.ItemY) == 0) {
            view->Transform().CenterOn(remote.ItemX, remote.ItemY);
            view->SendMessage(kMsgRedrawMap);
        }
    }
    CVexmoorDoc::PostRefresh(1);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    CMDIFrameWnd::resizeEvent(event);
    CVexmoorDoc::PostRefresh(1);
}

void CMainFrame::OnActivateApp(bool active) {
    if (active || g_ViewMode != kViewModeZoom) return;
    if (CZoomDlg* zoom = ZoomDialog()) zoom->Reset();
}

void CMainFrame::OnFileOpenMaps() {
    g_TimerWorkEnabled = 0;
    if (platform::gui::CView* view = GetActiveView()) {
        // Slot 0 keeps the picture while the dialog changes the maps; restored (reloaded from
        // its file) afterwards.
        view->SendMessage(kMsgSavePictureSlot, 0);
        CFilesDlg files(this);
        files.DoModal();
        if (platform::gui::CView* after = GetActiveView()) {
            after->SendMessage(kMsgRestorePictureSlot, 0, 1);
            // The restore showed the picture: no second paint.
            after->ValidateRect();
        }
    }
    g_TimerWorkEnabled = 1;
}

void CMainFrame::HideToolDialogs() {
    for (platform::gui::CDialog* dialog : std::initializer_list<platform::gui::CDialog*>{
             zoomDlg_.get(), scrollDlg_.get(), travelRouteDlg_.get(), labelsSelectDlg_.get()}) {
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
