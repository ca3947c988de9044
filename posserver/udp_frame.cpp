#include "posserver/udp_frame.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include "platform/gui/qt_seam.h"
#include "platform/messages.h"
#include "posserver/fleetor_dialogs.h"
#include "posserver/setup_commands.h"
#include "posserver/udp_view.h"
#include "resources/fleetor/fleetor_resources.h"
#include "texts/user_texts.h"

CUDPDocCommands::CUDPDocCommands(CUDPView* view)
    : view_(view), server_([view](std::string_view text) { view->AddText(text); }) {
    OnCommand(ID_FILE_START_SERVER, [this] { OnFileStartServer(); });
    OnUpdateCommand(ID_FILE_START_SERVER,
                    [this](platform::gui::CCmdUI& ui) { ui.Enable(!server_.Started()); });
    OnCommand(ID_VIEW_SERVER_SETUP, [this] { OnViewServerSetup(server_, ParentFrame()); });
    OnCommand(ID_VIEW_VEXMOOR_SETUP, [this] { OnViewVexmoorSetup(server_, ParentFrame()); });
    OnCommand(ID_ACTION_UPDATE_REQUEST, [this] { OnActionUpdateRequest(server_, ParentFrame()); });
    OnUpdateCommand(ID_ACTION_UPDATE_REQUEST,
                    [this](platform::gui::CCmdUI& ui) { ui.Enable(server_.HasServerSocket()); });
    // The new document: an empty log and the settings of "fleetor.ini".
    view_->Clear();
    server_.OnNewDocument();
}

platform::gui::CWnd* CUDPDocCommands::ParentFrame() const {
    return platform::gui::GetParentFrame(view_);
}

void CUDPDocCommands::OnFileStartServer() {
    if (server_.Started()) return;
    CPortDlg dialog(ReadServerPortSetting(), ParentFrame());
    if (dialog.DoModal() != platform::IDOK) return;
    server_.StartServer(dialog.Port());
}

CUDPFrame::CUDPFrame(platform::gui::Transcript* transcript) {
    SetWindowText(texts::kFleetorWindowTitle);
    LoadMenu(FleetorMainMenu());
    // The message pane only: no CAP, NUM and SCRL indicators. Qt cannot read the lock keys'
    // states on every desktop (X11 alone tells them), so they would stay empty boxes; desktop
    // programs here show none.
    CreateStatusBar(1);
    SetStatusText(texts::kFleetorReady, 0);
    view_ = new CUDPView(transcript, this);
    setCentralWidget(view_);
    SetActiveView(view_);
    document_ = std::make_unique<CUDPDocCommands>(view_);
    view_->SetDocument(document_.get());

    OpenLogSized();

    OnCommand(ID_APP_EXIT, [this] { close(); });
}

void CUDPFrame::OpenLogSized() {
    // Room for kLogColumns average characters of the log's font beside its scroll bar, and for
    // kLogRows lines below the menu, within the screen's free area.
    const QFontMetrics metrics(view_->Edit()->font());
    QSize size(metrics.averageCharWidth() * kLogColumns, metrics.lineSpacing() * kLogRows);
    size += QSize(view_->Edit()->verticalScrollBar()->sizeHint().width() + kLogEdges,
                  menuBar()->sizeHint().height() + statusBar()->sizeHint().height() + kLogEdges);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    resize(size);
}

CUDPFrame::~CUDPFrame() {
    // The server goes first: its sockets and tables close while the view still exists.
    view_->DetachDocument();
    document_.reset();
    platform::gui::RegisterStatusBar(nullptr);
}
