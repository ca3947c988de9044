#include "app/map_window.h"

#include <QPainter>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"

CVexmoorDoc* g_Doc = nullptr;

CVexmoorView::CVexmoorView() {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CVexmoorView::~CVexmoorView() {
    g_ViewMode = kViewModeNormal;
}

void CVexmoorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (drawn_ || CSplashWnd::IsUp()) return;
    // The first completed drawing: normal mouse mode, and the main frame starts polling.
    drawn_ = true;
    g_ViewMode = kViewModeNormal;
    if (g_MainFrame) g_MainFrame->SetTimer(CMainFrame::kPollTimerId, CMainFrame::kPollTimerMs);
}

CChildFrame::CChildFrame() : document_(std::make_unique<CVexmoorDoc>()) {
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    auto* view = new CVexmoorView;
    view->SetDocument(document_.get());
    SetView(view);
    g_Doc = document_.get();
    setWindowTitle("Vx32");
}

CChildFrame::~CChildFrame() {
    if (g_Doc == document_.get()) g_Doc = nullptr;
}
