/*
 * A map window: the child frame builds its map view on the document it holds and gives it the view
 * menu and icon. New Window makes another frame on the same shared document. A resize while the
 * Zoom tool waits resets that tool, and the view's destroy work runs before the frame goes.
 */
#include "app/map_window.h"

#include <QResizeEvent>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/zoom_dlg.h"
#include "resources/vx32/vx32_pictures.h"
#include "resources/vx32/vx32_resources.h"

CChildFrame::CChildFrame(std::shared_ptr<CVexmoorDoc> document)
    : document_(document ? std::move(document) : std::make_shared<CVexmoorDoc>()) {
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    auto* view = new CVexmoorView;
    view->SetDocument(document_.get());
    SetView(view);
    SetMenu(Vx32ViewMenu());
    OnCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    setWindowIcon(Vx32DocumentIcon());
}

CChildFrame::~CChildFrame() {
    if (CVexmoorView* view = MapView()) view->OnDestroy();
}

CVexmoorView* CChildFrame::MapView() const {
    return dynamic_cast<CVexmoorView*>(GetView());
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
    CMDIChildWnd::resizeEvent(event);
    if (g_ViewMode != kViewModeZoom || !g_MainFrame) return;
    if (CZoomDlg* zoom = g_MainFrame->ZoomDialog()) zoom->Reset();
}

void CChildFrame::OnWindowNew() {
    if (!g_MainFrame) return;
    auto* child = new CChildFrame(document_);
    g_MainFrame->AddChild(child);
    child->showMaximized();
}
