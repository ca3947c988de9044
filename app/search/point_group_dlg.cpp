/*
 * Runs the modeless point group search window. Its criteria live in globals (name, type, map slot,
 * circle centre and radius, boundary name, record and slot) and in the engine's name pattern, so
 * they outlast the window. Refresh copies the criteria into the controls and Store copies them
 * back, and every action that uses them calls Store first. Continue searches into the report file
 * and then offers to list, highlight or route the results; Clear resets the criteria; the boundary
 * button picks a boundary through a name search.
 */
#include "app/search/point_group_dlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "app/dialogs/text_input_dlg.h"
#include "app/main_frame.h"
#include "app/message_loop.h"
#include "app/vexmoor_doc.h"
#include "app/view/vexmoor_view.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/gui/wait_cursor.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "search/highlight_list.h"
#include "search/name_search.h"
#include "texts/user_texts.h"

CPointGroupSearchDlg* g_PointGroupSearchDlg = nullptr;

namespace {

using platform::gui::BN_CLICKED;

constexpr int kNameLimit = 49;
constexpr int kTypeLimit = 8;
constexpr int kBoundaryInput = 49;  // 48 characters and the NUL
constexpr int kPointDisplayTypes = 64;
// The map list checks slots 0 to 10 and skips the unused ones; the type list reads the first 64
// label entries.
constexpr int16_t kMapSlots = 11;

}  // namespace

CPointGroupSearchDlg::CPointGroupSearchDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_POINT_GROUP_SEARCH, parent), engine_(g_MapSet) {
    // The engine works on g_MapSet and is set up before any handler can run a search.
    engine_.Init();
    OnControl(IDC_GROUP_CONTINUE, BN_CLICKED, [this] { OnContinue(); });
    OnControl(IDC_GROUP_CLEAR, BN_CLICKED, [this] { OnClear(); });
    OnControl(IDC_GROUP_BOUNDARY, BN_CLICKED, [this] { OnSelectBoundary(); });
}

CPointGroupSearchDlg::~CPointGroupSearchDlg() {
    // The check stops a window that OnCancel already unregistered, or that another window has
    // replaced, from clearing the registration or enabling the menus a second time.
    if (g_PointGroupSearchDlg == this) {
        g_PointGroupSearchDlg = nullptr;
        EnableMainMenus(true);
    }
}

bool CPointGroupSearchDlg::OnInitDialog() {
    // The type box is editable so any type can be typed, up to 8 characters. strnlen bounds each
    // name because a name can fill its whole field without a NUL; empty names are skipped and the
    // list is sorted.
    if (auto* type = qobject_cast<QComboBox*>(GetDlgItem(IDC_GROUP_TYPE))) {
        type->setEditable(true);
        if (type->lineEdit()) type->lineEdit()->setMaxLength(kTypeLimit);
        for (int i = 0; i < kPointDisplayTypes; ++i) {
            const TypeLabelEntry& entry = g_Project.pointLabels[i];
            const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
            if (!name.empty()) type->addItem(QString::fromLatin1(name.c_str()));
        }
        type->model()->sort(0);
    }
    if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(IDC_GROUP_NAME))) {
        name->setMaxLength(kNameLimit);
    }
    // The radius edit must be subclassed before Refresh binds it to g_GroupCircleRadius.
    radiusEdit_.SubclassDlgItem(IDC_GROUP_RADIUS, this);
    Refresh();
    return true;
}

void CPointGroupSearchDlg::Refresh() {
    SetDlgItemText(IDC_GROUP_BOUNDARY, g_GroupBoundaryName);
    SetDlgItemText(IDC_GROUP_NAME, g_GroupPointName);
    CheckDlgButton(IDC_GROUP_PARTIAL, engine_.namePattern.IsPartial());
    CheckDlgButton(IDC_GROUP_MIDDLE, engine_.namePattern.IsMiddleOfWord());
    CheckDlgButton(IDC_GROUP_SPELLING, engine_.namePattern.IsSpellingInsensitive());
    radiusEdit_.Bind(&g_GroupCircleRadius);
    // The list is rebuilt with one entry per used slot, holding the slot as its data. A stored
    // slot of -1, or one whose map is no longer open (findData gives -1), selects nothing, and
    // Store then sets the slot back to -1.
    if (auto* maps = qobject_cast<QComboBox*>(GetDlgItem(IDC_GROUP_MAP))) {
        maps->clear();
        for (int16_t slot = 0; slot < kMapSlots; ++slot) {
            if (g_MapSet.Names().IsUsed(slot) == 0) continue;
            maps->addItem(
                QString::fromLatin1(platform::FileTitle(g_MapSet.Names().Name(slot)).c_str()),
                QVariant(static_cast<int>(slot)));
        }
        maps->setCurrentIndex(g_GroupMapSlot < 0 ? -1 : maps->findData(g_GroupMapSlot));
    }
    if (auto* type = qobject_cast<QComboBox*>(GetDlgItem(IDC_GROUP_TYPE))) {
        type->setEditText(QString::fromLatin1(g_GroupPointType));
    }
    ShowCenter();
    update();
}

void CPointGroupSearchDlg::Store() {
    // CopyN with kNameLimit + 1 = 50 bytes keeps at most 49 characters, the edit's own limit. Any
    // check state other than 1 stores 0.
    Tools::CopyN(g_GroupPointName, GetDlgItemText(IDC_GROUP_NAME).c_str(), kNameLimit + 1);
    engine_.namePattern.SetPartial(IsDlgButtonChecked(IDC_GROUP_PARTIAL) == 1 ? 1 : 0);
    engine_.namePattern.SetMiddleOfWord(IsDlgButtonChecked(IDC_GROUP_MIDDLE) == 1 ? 1 : 0);
    engine_.namePattern.SetSpellingInsensitive(IsDlgButtonChecked(IDC_GROUP_SPELLING) == 1 ? 1 : 0);
    engine_.partial = engine_.namePattern.IsPartial();
    g_GroupMapSlot = -1;
    if (auto* maps = qobject_cast<QComboBox*>(GetDlgItem(IDC_GROUP_MAP))) {
        if (maps->currentIndex() >= 0) {
            g_GroupMapSlot = static_cast<int16_t>(maps->currentData().toInt());
        }
    }
    if (auto* type = qobject_cast<QComboBox*>(GetDlgItem(IDC_GROUP_TYPE))) {
        // The type is cut to 8 characters before it is copied, which fits the 9 bytes given to
        // CopyN.
        Tools::CopyN(g_GroupPointType, type->currentText().left(kTypeLimit).toLatin1().constData(),
                     kTypeLimit + 1);
    }
}

void CPointGroupSearchDlg::ShowCenter() {
    SetDlgItemText(IDC_GROUP_CENTER_X, std::to_string(g_GroupCircleX));
    SetDlgItemText(IDC_GROUP_CENTER_Y, std::to_string(g_GroupCircleY));
}

void CPointGroupSearchDlg::SetCircleCenter(int32_t x, int32_t y) {
    g_GroupCircleX = x;
    g_GroupCircleY = y;
    ShowCenter();
    update();
}

void CPointGroupSearchDlg::OnContinue() {
    Store();
    // The wait cursor's scope ends before the popup, so the user makes the choice with the normal
    // cursor. A search that finds nothing returns without a popup.
    int16_t found = 0;
    {
        platform::gui::CWaitCursor wait;
        found = engine_.Search(g_ReportFile);
    }
    if (found == 0) return;
    const int16_t chosen =
        PopupChoose({std::string(texts::kListResults), std::string(texts::kDisplayResults),
                     std::string(texts::kAddResultsToRoute)});
    // 0 lists the results in the report file, 1 highlights them and repaints the active view, 2
    // adds them as route stops and posts a document refresh; a cancelled popup does nothing.
    switch (chosen) {
        case 0:
            engine_.ListResults(g_ReportFile);
            break;
        case 1:
            engine_.HighlightResults(g_HighlightList);
            InvalidateActiveView();
            break;
        case 2:
            engine_.AddResultsAsStops();
            CVexmoorDoc::PostRefresh(1);
            break;
        default:
            break;
    }
}

void CPointGroupSearchDlg::OnClear() {
    // Because Store runs first, any criterion that ClearCriteria leaves alone keeps what its
    // control holds. The pattern is then reset to partial matching, and engine_.partial is set to
    // match it.
    Store();
    engine_.namePattern.Init();
    engine_.namePattern.SetPartial(1);
    engine_.partial = 1;
    PointGroupSearch::ClearCriteria();
    Refresh();
}

void CPointGroupSearchDlg::OnSelectBoundary() {
    SetDlgItemText(IDC_GROUP_BOUNDARY, g_GroupBoundaryName);
    char typed[kBoundaryInput] = {};
    CTextInputDlg input(texts::kBoundarySelectCaption, texts::kBoundarySelectPrompt, typed,
                        sizeof typed, 1, this);
    if (input.DoModal() != platform::IDOK) return;
    if (typed[0] == '\0') {
        // A blank text takes the limit off, whatever is chosen from the list of every boundary.
        g_GroupBoundaryName[0] = '\0';
        SetDlgItemText(IDC_GROUP_BOUNDARY, g_GroupBoundaryName);
    }
    // The boundary search matches partially but not in the middle of words, with exact spelling,
    // among boundaries only, and without zip or water.
    NameSearch search(g_MapSet);
    SetNameSearchTexts(typed, "");
    search.namePattern.SetPartial(1);
    search.namePattern.SetMiddleOfWord(0);
    search.namePattern.SetSpellingInsensitive(0);
    search.withZip = 0;
    search.nameKind = NameSearch::kBoundariesOnly;
    search.includeWater = 0;
    search.Search();
    if (search.results.Count() == 0) {
        // The earlier choice stays whole: a name kept without its record would limit the
        // search to whatever boundary that record now names.
        ErrorBox(texts::NameNotFound(typed));
        return;
    }
    // If the list is cancelled, the earlier choice stays. A pick stores the name, record and slot
    // together.
    if (search.Choose() == 0) return;
    Tools::CopyN(g_GroupBoundaryName, search.chosen.item.text, sizeof g_GroupBoundaryName);
    g_GroupBoundaryRecord = search.chosen.record;
    g_GroupBoundarySlot = static_cast<int16_t>(search.chosen.slot);
    SetDlgItemText(IDC_GROUP_BOUNDARY, g_GroupBoundaryName);
}

void CPointGroupSearchDlg::OnCancel() {
    // closing_ turns a second Esc or close during the same closing into a no-op. deleteLater
    // leaves the delete to the event loop, and the destructor then finds the registration already
    // cleared.
    if (closing_) return;
    closing_ = true;
    Store();
    ShowWindow(platform::gui::SW_HIDE);
    g_PointGroupSearchDlg = nullptr;
    EnableMainMenus(true);
    deleteLater();
}
