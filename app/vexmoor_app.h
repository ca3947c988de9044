// The map program's application object: single instance, the main frame and its first map
// window at start, the application's commands, and the splash's look at every input event.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "app/single_instance.h"
#include "platform/gui/cmd_target.h"
#include "platform/modal_seam.h"

class CMainFrame;

class CVexmoorApp : public platform::gui::CWinApp, public QObject {
  public:
    CVexmoorApp();
    ~CVexmoorApp() override;

    // The start-up in order; false when the program is to end at once (another copy runs, or
    // the main frame cannot be made).
    bool InitInstance(const QStringList& arguments);
    // Runs after the main frame is gone.
    void ExitInstance();

    CMainFrame* MainFrame() const { return frame_.get(); }
    // The printer chosen by File, Print Setup (none chosen: the system's default printer).
    const platform::PrintChoice& PrintSetup() const { return printSetup_; }

  protected:
    // The application's message filter: the splash sees every event first.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnAppAbout();
    void OnFileNew();
    void OnFilePrintSetup();

    SingleInstance instance_;
    bool registered_ = false;  // this copy holds the instance socket
    std::unique_ptr<CMainFrame> frame_;
    platform::PrintChoice printSetup_;
};
