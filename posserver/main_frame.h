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

namespace posserver {

class CUDPView;

// The command side of the document: the framework's document, holding the server (CUDPDoc)
// and running its menu commands.
class CUDPDocument : public platform::gui::CDocument {
  public:
    explicit CUDPDocument(CUDPView* view);
    CUDPDoc& Server() { return server_; }
    // File, Start UDP Server: the port dialog, then the start; once per program run.
    void OnFileStartServer();

  private:
    platform::gui::CWnd* ParentFrame() const;
    CUDPView* view_;
    CUDPDoc server_;
};

class CMainFrame : public platform::gui::CFrameWnd {
  public:
    explicit CMainFrame(platform::gui::Transcript* transcript);
    ~CMainFrame() override;
    CUDPDocument& Document() { return *document_; }

  private:
    CUDPView* view_;
    std::unique_ptr<CUDPDocument> document_;
};

}  // namespace posserver
