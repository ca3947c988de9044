// The map view's pictures on disk: its two temporary pictures, the screen picture slots of the
// project (WM_USER+1 saves one, WM_USER+2 restores one) and the bitmap reader that shows a
// picture file stretched into the window it was drawn for.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text_input_dlg.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/fixed_text.h"
#include "platform/messages.h"
#include "platform/modal_seam.h"
#include "platform/paint/bmp_file.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "texts/user_texts.h"

namespace {

// Beside each file that is replaced, while its new content is being written.
constexpr const char* kCopySuffix = ".copy";

// A whole copy of `from` as `to`; false when anything fails (`to` is then removed).
[[nodiscard]] bool CopyWholeFile(const std::string& from, const std::string& to) {
    platform::StdioPtr in(platform::OpenStdio(from, "rb"));
    if (!in) return false;
    bool copied = false;
    {
        platform::StdioPtr out(platform::OpenStdio(to, "wb"));
        if (!out) return false;
        std::vector<char> buffer(64 * 1024);
        copied = true;
        for (;;) {
            const size_t read = std::fread(buffer.data(), 1, buffer.size(), in.get());
            if (read > 0 && std::fwrite(buffer.data(), 1, read, out.get()) != read) {
                copied = false;
                break;
            }
            if (read < buffer.size()) {
                copied = std::ferror(in.get()) == 0;
                break;
            }
        }
        if (std::fflush(out.get()) != 0) copied = false;
        if (std::fclose(out.release()) != 0) copied = false;
    }
    if (!copied) platform::RemoveFile(to);
    return copied;
}

// Writes new contents over the two files of a pair (".bmp1", ".bmp2"): `write(i, path)` makes
// picture i whole at `path` beside its target, and only when both are made are they renamed
// over their targets, so that a write that fails (a missing or unreadable picture, a full disk)
// leaves both old files as they were; false then.
[[nodiscard]] bool ReplacePicturePair(
    const std::array<std::string, 2>& to,
    const std::function<bool(size_t i, const std::string& path)>& write) {
    std::array<std::string, 2> copies;
    for (size_t i = 0; i < 2; ++i) {
        copies[i] = to[i] + kCopySuffix;
        if (!write(i, copies[i])) {
            for (size_t j = 0; j <= i; ++j) {
                if (platform::PathExists(copies[j])) platform::RemoveFile(copies[j]);
            }
            return false;
        }
    }
    bool replaced = true;
    for (size_t i = 0; i < 2; ++i) {
        if (!platform::ReplaceFile(copies[i], to[i])) {
            platform::RemoveFile(copies[i]);
            replaced = false;
        }
    }
    return replaced;
}

// Copies the two pictures of a pair over the two files of another pair, all or nothing.
[[nodiscard]] bool CopyPicturePair(const std::array<std::string, 2>& from,
                                   const std::array<std::string, 2>& to) {
    return ReplacePicturePair(
        to, [&from](size_t i, const std::string& path) { return CopyWholeFile(from[i], path); });
}

std::array<std::string, 2> SlotPictureNames(int slot) {
    std::array<std::string, 2> names;
    PictureFileNames(slot, names[0], names[1]);
    return names;
}

}  // namespace

std::string CVexmoorView::GetTempPictureName(int which) const {
    return ProgramPath("Temp" + std::to_string(windowNumber_) + (which == 0 ? ".bmp1" : ".bmp2"));
}

void CVexmoorView::SaveTempPicture(int which) {
    if (!hasPicture_) return;
    platform::paint::WriteBmp(&picture_, GetTempPictureName(which));
}

void CVexmoorView::LoadTempPicture(CDC& dc, int which) {
    if (!hasPicture_) return;
    LoadPictureFile(dc, GetTempPictureName(which), 0);
}

void CVexmoorView::SavePictureToFile(std::string_view fileName) {
    if (!hasPicture_) return;
    platform::paint::WriteBmp(&picture_, fileName);
}

int32_t CVexmoorView::LoadPictureFile(CDC& dc, std::string_view fileName, int capture) {
    if (platform::PathExists(fileName)) return ReadBmp(*this, dc, fileName, capture);
    EraseBackground(dc);
    return 0;
}

platform::gui::CMDIChildWnd* CVexmoorView::ChildFrame() const {
    return dynamic_cast<platform::gui::CMDIChildWnd*>(parentWidget());
}

bool CVexmoorView::SizeFrameToClient(int width, int height) {
    platform::gui::CMDIChildWnd* frame = ChildFrame();
    if (!frame || width <= 0 || height <= 0) return false;
    // A client area larger than the MDI area cannot be shown (a damaged project may hold
    // anything): the window keeps its size.
    if (QMdiArea* area = frame->mdiArea()) {
        const QSize room = area->viewport()->size();
        if (width > room.width() || height > room.height()) return false;
    }
    // A maximised window fills the MDI area whatever its saved size.
    if (frame->isMaximized()) return true;
    // The frame's borders and caption as the subwindow draws them now.
    const QSize decoration = frame->size() - size();
    frame->resize(width + decoration.width(), height + decoration.height());
    // The view gets its new size now, while the restore says that no redraw is wanted.
    QCoreApplication::sendPostedEvents(frame, QEvent::LayoutRequest);
    return true;
}

platform::gui::LRESULT CVexmoorView::OnSavePictureSlot(platform::gui::WPARAM slot) {
    if (slot >= static_cast<platform::gui::WPARAM>(ProjectRecord::kPictureSlots)) return 0;
    const int n = static_cast<int>(slot);
    // A slot keeps its pictures and its window together: when the pictures cannot be copied, it
    // stays as it was.
    if (!CopyPicturePair({GetTempPictureName(0), GetTempPictureName(1)}, SlotPictureNames(n))) {
        return 0;
    }
    ScreenPictureSlot& record = g_Project.pictures[n];
    record.x0 = lastRedrawWindow_.x1;
    record.y0 = lastRedrawWindow_.y1;
    record.x1 = lastRedrawWindow_.x2;
    record.y1 = lastRedrawWindow_.y2;
    const CRect client = GetClientRect();
    record.clientLeft = client.left;
    record.clientTop = client.top;
    record.clientRight = client.right;
    record.clientBottom = client.bottom;
    const platform::gui::CMDIChildWnd* frame = ChildFrame();
    record.zoomed = (frame ? frame->isMaximized() : isMaximized()) ? 1u : 0u;
    g_Project.Save();
    return 0;
}

platform::gui::LRESULT CVexmoorView::OnRestorePictureSlot(platform::gui::WPARAM slot,
                                                          platform::gui::LPARAM capture) {
    if (slot >= static_cast<platform::gui::WPARAM>(ProjectRecord::kPictureSlots)) return 0;
    const int n = static_cast<int>(slot);
    platform::gui::CMDIChildWnd* frame = ChildFrame();
    if (frame ? frame->isMinimized() : isMinimized()) return 0;
    const ScreenPictureSlot record = g_Project.pictures[n];

    g_RestoringPicture = 1;
    if (frame) {
        if (record.zoomed == 1) {
            frame->showMaximized();
        } else {
            frame->showNormal();
        }
    }
    if (record.x0 != 0 || record.y0 != 0 || record.x1 != 0 || record.y1 != 0) {
        const int64_t width = int64_t{record.clientRight} - record.clientLeft;
        const int64_t height = int64_t{record.clientBottom} - record.clientTop;
        if (width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
            SizeFrameToClient(static_cast<int>(width), static_cast<int>(height))) {
            transform_.SetViewport(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
        }
    }
    g_RestoringPicture = 0;

    const MapRect window{record.x0, record.y0, record.x1, record.y1};
    lastRedrawWindow_ = window;
    transform_.FitRect(record.x0, record.y0, record.x1, record.y1);
    transform_.SetWindow(record.x0, record.y0, record.x1, record.y1);

    const std::array<std::string, 2> files = SlotPictureNames(n);
    platform::gui::CClientDC dc(this);
    PrepareMapDC(dc, 1);
    platform::paint::CBitmap picture;
    if (!platform::PathExists(files[1]) ||
        platform::paint::ReadBmpFile(files[1], picture.Image()) != 1) {
        EraseBackground(dc);
        SetStatusText(texts::kPictureFileNotFound, 0);
        return 0;
    }
    // A map window that could not be given the picture's size (maximised, or the picture
    // larger than the room) never stretches the picture: its texts and signs would no longer
    // read. A picture larger than the client area on either axis would be cut, so the whole
    // saved window is drawn anew for the client area, its signs and texts as the drawing makes
    // them; a smaller one shows at its own size.
    const QSize pictureSize = picture.Image().size();
    const CRect client = GetClientRect();
    if (pictureSize.width() > client.Width() || pictureSize.height() > client.Height()) {
        // PrepareMapDC gave the transform the client's viewport, but kept the window's width
        // only: the saved window whole again.
        transform_.SetWindow(record.x0, record.y0, record.x1, record.y1);
        RedrawMap(dc);
        return 0;
    }
    const bool ownSize = pictureSize != QSize(client.Width(), client.Height());
    if (ownSize) TakePictureScale(window, pictureSize);
    ShowPicture(dc, picture, window);
    if (capture == 1) CaptureScreenPicture(dc);
    ShowRange();
    // The slot's pictures become the view's cache, for the next overlay redraw; a copy that
    // fails leaves the cache as it was.
    const std::array<std::string, 2> cache{GetTempPictureName(0), GetTempPictureName(1)};
    if (!ownSize) {
        (void)CopyPicturePair(files, cache);
        return 0;
    }
    // The cache is of the client's size, as a redraw leaves it: the pictures as shown now.
    if (ReplacePicturePair(cache, [&](size_t i, const std::string& path) {
            return WritePlacedPicture(files[i], window, path);
        })) {
        lastRedrawWindow_ = transform_.GetWindow();
    }
    return 0;
}

void CVexmoorView::TakePictureScale(const MapRect& window, QSize size) {
    const CRect client = GetClientRect();
    if (size.isEmpty() || client.Width() <= 0 || client.Height() <= 0 || window.Width() <= 0) {
        return;
    }
    const double perPixel = static_cast<double>(window.Width()) / size.width();
    const int left = (client.Width() - size.width()) / 2;
    const int top = (client.Height() - size.height()) / 2;
    const double width = client.Width() * perPixel;
    const double height = client.Height() * perPixel;
    // The client area's north-west corner in map units, from the picture's.
    const double west = window.x1 - left * perPixel;
    const double north = window.y2 + top * perPixel;
    transform_.SetWindowByWidth(width, west + width / 2, north - height / 2);
}

bool CVexmoorView::WritePlacedPicture(const std::string& from, const MapRect& window,
                                      const std::string& to) {
    platform::paint::CBitmap source;
    if (!platform::PathExists(from) || platform::paint::ReadBmpFile(from, source.Image()) != 1) {
        return false;
    }
    const CRect client = GetClientRect();
    platform::paint::CBitmap placed;
    if (!placed.CreateBitmap(std::max(client.right, 1), std::max(client.bottom, 1))) return false;
    {
        CDC target;
        target.CreateCompatibleDC(nullptr);
        target.SelectObject(&placed);
        PrepareMapDC(target, 1);
        ShowPicture(target, source, window);
        target.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    }
    return platform::paint::WriteBmp(&placed, to) == 1;
}

void CVexmoorView::ShowPicture(CDC& dc, platform::paint::CBitmap& picture, const MapRect& window) {
    platform::paint::CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SelectObject(&picture);
    PrepareMapDC(memory, 1);
    EraseBackground(dc);
    const QImage& image = picture.Image();
    StretchWindowPicture(dc, memory, {0, 0, image.width(), image.height()}, window);
    memory.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
}

int32_t ReadBmp(CVexmoorView& view, platform::paint::CDC& dc, std::string_view fileName,
                int capture) {
    platform::paint::CBitmap bitmap;
    if (platform::paint::ReadBmpFile(fileName, bitmap.Image()) != 1) return 0;
    // The whole picture, whatever client size it was saved at, into its window.
    view.ShowPicture(dc, bitmap, view.LastRedrawWindow());
    if (capture == 1) view.CaptureScreenPicture(dc);
    return 1;
}

void CVexmoorView::SaveScreenPicture(int slot) {
    if (slot < 1 || slot >= ProjectRecord::kPictureSlots) return;
    ScreenPictureSlot& record = g_Project.pictures[slot];
    CTextInputDlg dialog(texts::kSaveScreenPictureTitle, texts::kEnterPictureDescription,
                         record.description, sizeof record.description, 0);
    if (dialog.DoModal() != platform::IDOK) return;
    UpdatePictureMenus();
    PostMessage(kMsgSavePictureSlot, static_cast<platform::gui::WPARAM>(slot), 0);
    g_Project.Save();
}

void CVexmoorView::DeleteScreenPicture(int slot) {
    if (slot < 1 || slot >= ProjectRecord::kPictureSlots) return;
    ScreenPictureSlot& record = g_Project.pictures[slot];
    const std::string description = fixed_text::Get(record.description, sizeof record.description);
    if (AskYesNo(texts::DeletePictureQuestion(description)) != 1) return;
    for (const std::string& file : SlotPictureNames(slot)) {
        if (platform::PathExists(file)) platform::RemoveFile(file);
    }
    record.Clear();
    UpdatePictureMenus();
}

void CVexmoorView::UpdatePictureMenus() {
    if (!g_MainFrame) return;
    for (int slot = 1; slot < ProjectRecord::kPictureSlots; ++slot) {
        const ScreenPictureSlot& record = g_Project.pictures[slot];
        const QString text = QString::fromStdString(
            texts::PictureMenuText(static_cast<char>('@' + slot),
                                   fixed_text::Get(record.description, sizeof record.description)));
        for (int id : {ID_SAVE_PICTURE[slot], ID_RESTORE_PICTURE[slot], ID_DELETE_PICTURE[slot]}) {
            if (QAction* item = g_MainFrame->FindMenuItem(id)) item->setText(text);
        }
    }
}

void InvalidateActiveView() {
    if (CVexmoorView* view = GetActiveMapView()) view->Invalidate();
}
