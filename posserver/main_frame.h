// The position server's window: the log view in a frame with a menu and a status bar, and the
// document that runs the server.
#pragma once

#include <QMainWindow>
#include <map>

#include "posserver/udp_doc.h"

class QAction;

namespace platform::gui {
class Transcript;
}

namespace posserver {

class CUDPView;

// Menu command ids.
inline constexpr int ID_FILE_START_SERVER = 32771;
inline constexpr int ID_VIEW_SERVER_SETUP = 32772;
inline constexpr int ID_VIEW_VEXMOOR_SETUP = 32774;
inline constexpr int ID_ACTION_UPDATE_REQUEST = 32776;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(platform::gui::Transcript* transcript);
    ~CMainFrame() override;

    // Runs a menu command by id (the menus and the answer script's "command" steps).
    void RunCommand(int id);
    CUDPDoc& Doc() { return *doc_; }

private:
    void BuildMenus();
    QAction* AddCommand(QMenu* menu, const char* text, int id);
    void UpdateCommands();
    void OnFileStartServer();

    CUDPView* view_;
    std::unique_ptr<CUDPDoc> doc_;
    std::map<int, QAction*> actions_;
};

}  // namespace posserver
