// The map view's printing (one page, on a printer, a PDF file or a preview), its copy to the
// clipboard, the Route and GPS commands and the drag target of a moved label.
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <memory>

#include "app/app_state.h"
#include "app/labels/labels_select_dlg.h"
#include "app/main_frame.h"
#include "app/message_loop.h"
#include "app/remote/real_time_dlg.h"
#include "app/vexmoor_app.h"
#include "app/view/print_geometry.h"
#include "app/view/vexmoor_view.h"
#include "draw/drawing_state.h"
#include "mapdata/fixed_text.h"
#include "platform/gui/print_preview.h"
#include "platform/gui/printing.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "platform/native_file.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "texts/user_texts.h"

namespace {

using platform::paint::CDC;
using platform::paint::CRect;

// The frame around the printed map: four solid lines of width 4 in colour 0 (black).
constexpr int kFrameWidth = 4;
// The drawing stays this many units inside the frame.
constexpr int kFrameInset = 5;
// The pointer square of a dragged label: half its side in pixels.
constexpr int16_t kDragBoxSize = 10;

// The PDF file beside the project: its name with ".pdf" in place of ".PJ1" (any case), or the
// program folder's "Vx32.pdf" while no project is loaded.
std::string PrintFileBesideProject() {
    std::string project = fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    if (project.empty()) return ProgramPath("Vx32.pdf");
    if (project.size() > 4) {
        std::string extension = project.substr(project.size() - 4);
        for (char& c : extension)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (extension == ".PJ1") project.resize(project.size() - 4);
    }
    return project + ".pdf";
}

// The printer chosen by Print Setup (none: the system's default printer).
platform::PrintChoice ChosenPrinter() {
    if (auto* app = dynamic_cast<CVexmoorApp*>(platform::gui::AfxGetApp())) {
        return app->PrintSetup();
    }
    return {};
}

// A choice that names neither a printer nor a file, on a system without printers, prints to
// the file beside the project; true when it does.
bool FallBackToFile(platform::PrintChoice& choice) {
    if (!choice.printerName.empty() || !choice.pdfFile.empty()) return false;
    if (!QPrinterInfo::availablePrinters().isEmpty()) return false;
    choice.pdfFile = PrintFileBesideProject();
    return true;
}

}  // namespace

void CVexmoorView::OnPrint(CDC& dc) {
    g_Printing = 1;
    g_RedrawTick = 0;
    PrepareMapDC(dc, 1);
    const CRect page{0, 0, dc.GetDeviceCaps(platform::paint::HORZRES),
                     dc.GetDeviceCaps(platform::paint::VERTRES)};
    const PrintGeometry g = ComputePrintGeometry(page, GetClientRect(), g_PrintSize,
                                                 dc.GetDeviceCaps(platform::paint::HORZSIZE),
                                                 dc.GetDeviceCaps(platform::paint::VERTSIZE));
    lastPrint_ = g;

    SyncExtents();
    dc.SetViewportOrg(g.viewport.left, g.viewport.top);
    transform_.SetViewport(
        static_cast<int16_t>(g.viewport.left), static_cast<int16_t>(g.viewport.top),
        static_cast<int16_t>(g.viewport.right), static_cast<int16_t>(g.viewport.bottom));
    const WindowF window = transform_.GetWindowF();
    transform_.SetWindow(window.x0, window.y0, window.x1, window.y1);
    lastRedrawWindow_ = transform_.GetWindow();

    const MapRect w = transform_.GetWindow();
    const ScreenPoint a = transform_.WorldToScreenFixed(w.x1, w.y2);
    const ScreenPoint b = transform_.WorldToScreenFixed(w.x2, w.y1);
    const CRect frame{a.x, a.y, b.x, b.y};
    {
        platform::paint::CPen pen(platform::paint::PS_SOLID, kFrameWidth, 0);
        platform::paint::CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(frame.left, frame.top);
        dc.LineTo(frame.right, frame.top);
        dc.LineTo(frame.right, frame.bottom);
        dc.LineTo(frame.left, frame.bottom);
        dc.LineTo(frame.left, frame.top);
        dc.SelectObject(old);
    }
    const CRect inside{frame.left + kFrameInset, frame.top + kFrameInset, frame.right - kFrameInset,
                       frame.bottom - kFrameInset};
    dc.SelectClipRect(inside);
    dc.FillSolidRect(inside, g_Settings.backgroundColor);

    DrawBackgroundBitmap(
        dc, fixed_text::Get(g_Project.backgroundBitmap, sizeof g_Project.backgroundBitmap));
    DrawBoundaries(nullptr, dc);
    DrawStreets(nullptr, dc);
    DrawOverlays(nullptr, dc, 1, 0);
    DrawHighlights(&dc);
    g_Printing = 0;
}

void CVexmoorView::PrintOn(QPrinter& printer) {
    CDC dc;
    dc.AttachPrinter(&printer);
    if (!dc.StartDoc()) return;
    dc.StartPage();
    OnPrint(dc);
    dc.EndPage();
    dc.EndDoc();
}

void CVexmoorView::OnFilePrint(bool withDialog) {
    platform::PrintChoice choice = ChosenPrinter();
    if (withDialog && platform::Seam().PrintDialog(choice) != platform::IDOK) return;
    const bool toFile = FallBackToFile(choice);
    // Qt's PDF writer would open a pipe and wait for its reader for ever.
    if (platform::IsPipeOrSocket(choice.pdfFile)) {
        ErrorBox(platform::RefusedFileMessage(platform::FileError::PipeOrSocket, choice.pdfFile));
        return;
    }
    const std::unique_ptr<QPrinter> printer = platform::gui::MakePrinter(choice);
    PrintOn(*printer);
    // The user is told where the page went.
    if (toFile) InfoBox(texts::PrintedToFile(choice.pdfFile));
}

int CVexmoorView::OnFilePrintPreview() {
    platform::PrintChoice choice = ChosenPrinter();
    const std::unique_ptr<QPrinter> printer = platform::gui::MakePrinter(choice);
    int pages = 0;
    bool print = false;
    {
        platform::gui::CPrintPreviewWnd preview(
            *printer, [this](QPrinter& target) { PrintOn(target); }, this);
        print = preview.DoModal() == platform::gui::CPrintPreviewWnd::kPrint;
        pages = preview.PageCount();
    }
    // The preview's Print prints as the Print command does, with its dialog.
    if (print) OnFilePrint(true);
    return pages;
}

void CVexmoorView::OnEditCopy() {
    if (g_MainFrame) {
        if (g_MainFrame->isMinimized()) {
            g_MainFrame->showNormal();
        } else {
            g_MainFrame->show();
        }
        g_MainFrame->raise();
    }
    raise();
    // The view is painted at once, then its client area goes to the clipboard as a picture.
    Invalidate();
    UpdateWindow();
    const CRect client = GetClientRect();
    const QImage picture = ScreenImage().copy(0, 0, client.Width(), client.Height());
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setImage(picture);
    }
}

void CVexmoorView::OnRoute() {
    if (!g_MainFrame) return;
    if (CTravelRouteDlg* dialog = g_MainFrame->TravelRouteDialog()) {
        dialog->RefreshStops();
        dialog->ShowWindow(platform::gui::SW_SHOW);
    }
}

void CVexmoorView::OnGps() {
    g_TimerWorkEnabled = 0;
    CRealTimeDlg dialog(this);
    dialog.DoModal();
    g_TimerWorkEnabled = 1;
}

int16_t CVexmoorView::TrackDragTarget(int32_t x, int32_t y, int32_t& targetX, int32_t& targetY) {
    CLabelsSelectDlg* box = g_MainFrame ? g_MainFrame->LabelsSelectDialog() : nullptr;
    if (box) {
        box->ResetMoveBox();
        box->SetMoveLine({x, y, x, y});
        box->SetMoveBoxSize(kDragBoxSize);
    }
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    MapPoint anchor{x, y};
    int16_t result = 0;
    for (;;) {
        int px = 0;
        int py = 0;
        int event = 0;
        if (PollMouse(this, px, py, event) == 0) break;  // Esc: the label stays where it was
        if (event == 0) continue;
        char status[48];
        std::snprintf(status, sizeof status, texts::kDragTrackFormat, px, py, event);
        SetStatusText(status, 0);
        const MapPoint at = ClientToMap({px, py});
        if (event == 1) {
            anchor = at;
        } else if (event == 2) {
            if (box) {
                box->SetMoveLine({anchor.x, anchor.y, at.x, at.y});
                box->UpdateMoveBox(dc);
            }
        } else if (event == 3) {
            targetX = at.x;
            targetY = at.y;
            result = 1;
            break;
        }
    }
    // The rubber box goes from the screen.
    if (box) {
        box->SetMoveLine({});
        box->UpdateMoveBox(dc);
    }
    return result;
}
