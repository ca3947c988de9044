/*
 * Builds the window's menus and routes every menu item through one dispatcher keyed by command id.
 * It also creates the server document, whose log text goes to the view. Enabled states are
 * recomputed when a menu opens and around each command. RunCommand ignores ids that are unknown or
 * disabled, so a command sent by id obeys the same rules as a click.
 */
#include "posserver/main_frame.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/gui/qt_seam.h"
#include "platform/messages.h"
#include "posserver/seam_dialog.h"
#include "posserver/udp_view.h"

namespace posserver {

CMainFrame::CMainFrame(platform::gui::Transcript* transcript)
    : view_(new CUDPView(transcript, this)) {
    setWindowTitle(QStringLiteral("Untitled - Fleetor"));
    setCentralWidget(view_);
    // The message pane and the CAP, NUM and SCRL indicators, which stay blank: the key locks
    // are not known here.
    platform::gui::RegisterStatusBar(statusBar());
    SetStatusText("Ready", 0);
    for (int pane = 1; pane <= 3; ++pane) SetStatusText("", pane);
    BuildMenus();

    // The document is made after the view and the menus, since its log callback writes into view_
    // and UpdateCommands reads its Started state.
    doc_ = std::make_unique<CUDPDoc>([this](std::string_view text) { view_->AddText(text); });
    view_->Clear();
    doc_->OnNewDocument();
    UpdateCommands();
}

CMainFrame::~CMainFrame() {
    // The document goes first: its sockets still log while they close.
    doc_.reset();
    platform::gui::RegisterStatusBar(nullptr);
}

QAction* CMainFrame::AddCommand(QMenu* menu, const char* text, int id) {
    QAction* action = menu->addAction(QString::fromLatin1(text));
    // Each action calls RunCommand with its id instead of a handler of its own, so clicks and
    // commands sent by id share one checked path.
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_[id] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, "Start UDP Server", ID_FILE_START_SERVER);
    file->addSeparator();
    AddCommand(file, "E&xit", ID_APP_EXIT);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddCommand(edit, "&Undo\tCtrl+Z", ID_EDIT_UNDO);
    edit->addSeparator();
    AddCommand(edit, "Cu&t\tCtrl+X", ID_EDIT_CUT);
    AddCommand(edit, "&Copy\tCtrl+C", ID_EDIT_COPY);
    AddCommand(edit, "&Paste\tCtrl+V", ID_EDIT_PASTE);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* bar = AddCommand(view, "&Status Bar", ID_VIEW_STATUS_BAR);
    bar->setCheckable(true);
    bar->setChecked(true);
    AddCommand(view, "Server Setup", ID_VIEW_SERVER_SETUP);
    AddCommand(view, "Vexmoor Setup", ID_VIEW_VEXMOOR_SETUP);

    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    AddCommand(action, "Update Request", ID_ACTION_UPDATE_REQUEST);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, "&About Fleetor...", ID_APP_ABOUT);

    // Refreshing on aboutToShow keeps the shown states current; for example, Start UDP Server
    // turns off once the document has started.
    for (QMenu* menu : {file, edit, view, action, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });
}

void CMainFrame::UpdateCommands() {
    actions_[ID_FILE_START_SERVER]->setEnabled(!doc_->Started());
    // The log is read-only: of the edit commands only Copy has something to do.
    actions_[ID_EDIT_UNDO]->setEnabled(false);
    actions_[ID_EDIT_CUT]->setEnabled(false);
    actions_[ID_EDIT_PASTE]->setEnabled(false);
    // The set-up dialogs and the vehicle poll are not part of this program yet.
    actions_[ID_VIEW_SERVER_SETUP]->setEnabled(false);
    actions_[ID_VIEW_VEXMOOR_SETUP]->setEnabled(false);
    actions_[ID_ACTION_UPDATE_REQUEST]->setEnabled(false);
}

void CMainFrame::RunCommand(int id) {
    // Refreshed first, so a command that arrives by id without a menu being opened is checked
    // against the current state.
    UpdateCommands();
    auto it = actions_.find(id);
    // Unknown ids are ignored, as are disabled ones such as Start UDP Server after the server has
    // started.
    if (it == actions_.end() || !it->second->isEnabled()) return;
    switch (id) {
        case ID_FILE_START_SERVER: OnFileStartServer(); break;
        case ID_APP_EXIT: close(); break;
        case ID_EDIT_COPY: view_->copy(); break;
        case ID_VIEW_STATUS_BAR:
            statusBar()->setVisible(!statusBar()->isVisible());
            // The check mark follows the bar's actual visibility after the toggle.
            it->second->setChecked(statusBar()->isVisible());
            break;
        case ID_APP_ABOUT: {
            CAboutDlg about(this);
            about.DoModal();
            break;
        }
        default: break;
    }
    UpdateCommands();
}

void CMainFrame::OnFileStartServer() {
    CPortDlg dialog(ReadServerPortSetting(), this);
    // Cancel leaves the server unstarted. The chosen port goes to StartServer, and nothing is
    // written to the settings file here.
    if (dialog.DoModal() != platform::IDOK) return;
    doc_->StartServer(dialog.Port());
}

}  // namespace posserver
