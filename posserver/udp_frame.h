// The position server's window: the frame with its menu and status bar around the log view,
// and the document whose commands run the server.
#pragma once

#include <memory>

#include "platform/gui/document.h"
#include "platform/gui/frame.h"
#include "posserver/udp_doc.h"

namespace platform::gui {
class Transcript;
}

class CUDPView;

// The command side of the document: the framework's document, holding the server (CUDPDoc)
// and running its menu commands.
class CUDPDocCommands : public platform::gui::CDocument {
  public:
    explicit CUDPDocCommands(CUDPView* view);
    CUDPDoc& Server() { return server_; }
    // File, Start UDP Server: the port dialog, then the start; once per program run.
    void OnFileStartServer();

  private:
    platform::gui::CWnd* ParentFrame() const;
    CUDPView* view_;
    CUDPDoc server_;
};

// Opens wide enough for a log line of kLogColumns characters on one row, and kLogRows high.
class CUDPFrame : public platform::gui::CFrameWnd {
  public:
    static constexpr int kLogColumns = 100;
    static constexpr int kLogRows = 25;

    explicit CUDPFrame(platform::gui::Transcript* transcript);
    ~CUDPFrame() override;
    CUDPDocCommands& Document() { return *document_; }
    CUDPView* View() const { return view_; }

  private:
    // The edit's frame and the margins of its text, in pixels, on each axis.
    static constexpr int kLogEdges = 16;
    void OpenLogSized();

    CUDPView* view_;
    std::unique_ptr<CUDPDocCommands> document_;
};
