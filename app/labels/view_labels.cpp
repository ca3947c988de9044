// Label editing on the map view: the Labels command, the click of each label mode, picking the
// labels under the cursor, and editing or moving one. An automatic label (.PJ2) that is edited
// or moved becomes a user label (.PJ3): the changed copy is appended to .PJ3 and the automatic
// record is kept, marked deleted, so that the next automatic pass leaves the name alone while
// the user label is visible.
#include <cmath>
#include <cstring>

#include "app/app_state.h"
#include "app/labels/label_editor_dlg.h"
#include "app/main_frame.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "labels/label_record.h"
#include "mapdata/fixed_text.h"
#include "picklist/pick_list_dlg.h"
#include "platform/messages.h"
#include "texts/user_texts.h"

namespace {

// The file of a picked label: 0 the automatic labels, 1 the user labels.
constexpr uint16_t kAutoKind = 0;
constexpr uint16_t kUserKind = 1;

LabelFile& FileOfKind(uint16_t kind) {
    return kind == kUserKind ? g_UserLabelFile : g_AutoLabelFile;
}

void RepaintLabelsSelect() {
    if (!g_MainFrame) return;
    if (CLabelsSelectDlg* dialog = g_MainFrame->LabelsSelectDialog()) {
        dialog->ShowCounts();
        dialog->Invalidate();
    }
}

double DistanceTo(int32_t x, int32_t y, int32_t px, int32_t py) {
    return std::hypot(static_cast<double>(px) - x, static_cast<double>(py) - y);
}

}  // namespace

void CVexmoorView::OnLabels() {
    if (g_MainFrame) {
        if (CLabelsSelectDlg* dialog = g_MainFrame->LabelsSelectDialog()) {
            dialog->ShowWindow(platform::gui::SW_SHOW);
        }
    }
    EnableMainMenus(false);
    g_ViewMode = kViewModeLabels;
    CVexmoorDoc::PostRefresh(1);
}

void CVexmoorView::OnLabelClick(platform::paint::CPoint point) {
    const MapPoint at = ClientToMap(point);
    switch (g_LabelMode) {
        case kLabelModeAdd:
            g_UserLabelFile.AddLabelAt(at.x, at.y, "");
            RepaintLabelsSelect();
            break;
        case kLabelModeEdit: {
            uint32_t index = 0;
            uint16_t kind = 0;
            if (PickLabel(at.x, at.y, index, kind) == 1) EditLabel(at.x, at.y, index, kind);
            break;
        }
        default: {
            // The label is picked, then the mouse is followed to its new place; Esc leaves it.
            uint32_t index = 0;
            uint16_t kind = 0;
            if (PickLabel(at.x, at.y, index, kind) != 1) break;
            int32_t newX = 0;
            int32_t newY = 0;
            if (TrackDragTarget(at.x, at.y, newX, newY) != 1) break;
            MoveLabel(at.x, at.y, newX, newY, index, kind,
                      g_LabelMode == kLabelModeMoveSingle ? 1 : 0);
            break;
        }
    }
}

int32_t CVexmoorView::CollectLabelsAt(int32_t x, int32_t y, CPickListDlg& list) {
    const MapRect window = transform_.GetWindow();
    const auto d = static_cast<int32_t>(
        std::trunc(kPickFraction * (static_cast<double>(window.x2) - window.x1)));
    for (const uint16_t kind : {kAutoKind, kUserKind}) {
        LabelFile& file = FileOfKind(kind);
        for (const int32_t i : FindLabelsNear(file, x, y, d)) {
            LabelRecord label;
            if (!file.ReadBuffered(i, &label)) continue;
            PickListItem item{};
            fixed_text::Set(item.text, sizeof item.text, label.Text(), sizeof item.text - 1);
            item.x = i;
            item.y = kind;
            list.Add(&item);
        }
    }
    return list.Count();
}

uint32_t CVexmoorView::PickLabel(int32_t x, int32_t y, uint32_t& index, uint16_t& kind) {
    CPickListDlg list;
    const int32_t count = CollectLabelsAt(x, y, list);
    if (count == 0) {
        ErrorBox(texts::kLabelNotFound);
        return 0;
    }
    if (count > 1) list.SetTitle(texts::kLabelSelectTitle);
    PickListItem item{};
    if (list.Choose(&item) != 1) return 0;
    index = static_cast<uint32_t>(item.x);
    kind = static_cast<uint16_t>(item.y);
    return 1;
}

void CVexmoorView::EditLabel(int32_t, int32_t, uint32_t index, uint16_t kind) {
    LabelRecord label;
    if (!FileOfKind(kind).ReadBuffered(static_cast<int32_t>(index), &label)) return;
    CLabelEditorDlg editor;
    editor.SetLabel(&label);
    if (editor.DoModal() != platform::IDOK) return;
    StoreChangedLabel(label, index, kind);
}

void CVexmoorView::MoveLabel(int32_t x, int32_t y, int32_t newX, int32_t newY, uint32_t index,
                             uint16_t kind, int16_t single) {
    LabelRecord label;
    if (!FileOfKind(kind).ReadBuffered(static_cast<int32_t>(index), &label)) return;
    const bool moveText = single == 0 || IsNearerToText(x, y, label) == 1;
    const bool moveSymbol = single == 0 || !moveText;
    if (moveText) {
        label.text.x = newX;
        label.text.y = newY;
    }
    if (moveSymbol) {
        label.token.x = newX;
        label.token.y = newY;
    }
    StoreChangedLabel(label, index, kind);
}

uint16_t CVexmoorView::IsNearerToText(int32_t x, int32_t y, const LabelRecord& label) {
    return DistanceTo(x, y, label.token.x, label.token.y) >=
                   DistanceTo(x, y, label.text.x, label.text.y)
               ? 1
               : 0;
}

void CVexmoorView::StoreChangedLabel(LabelRecord& label, uint32_t index, uint16_t kind) {
    const auto i = static_cast<int32_t>(index);
    if (kind == kUserKind) {
        g_UserLabelFile.WriteLabel(i, label);
    } else {
        g_UserLabelFile.AppendLabel(label);
        label.deleted = 1;
        g_AutoLabelFile.WriteLabel(i, label);
    }
    CVexmoorDoc::PostRefresh(1);
    RepaintLabelsSelect();
}
