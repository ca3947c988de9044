/*
 * Runs the Autoplace geocoding pass. CAutoplaceDlg collects the map slot and the retest option,
 * then RunAutoplacePass opens CAutoplaceRunDlg. That dialog starts the pass only once its window
 * is shown, or at once when it is opened hidden. The pass uses an Autoplacer built from the
 * project, settings and report globals, shows the counts and closes the dialog with 1. The cancel
 * button sets a byte that the placer is given as a pointer.
 */
#include "app/edit/autoplace_dlg.h"

#include <cstdio>

#include "app/dialogs/notice_dlg.h"
#include "app/files/files_dlg.h"
#include "app/message_loop.h"
#include "app/vexmoor_doc.h"
#include "mapdata/map_set.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "search/address_search.h"
#include "search/autoplacer.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

namespace {

std::string Formatted(const char* format, int32_t value) {
    char text[96];
    // Output longer than 95 characters is cut by snprintf.
    std::snprintf(text, sizeof text, format, static_cast<long>(value));
    return text;
}

}  // namespace

// A fresh Autoplacer is built on each call from the current project and settings values.
Autoplacer MakeAutoplacer() {
    return Autoplacer(g_Project.autoSearch,
                      AddressSearch::AddressOffset(g_Settings.addressOffset, g_Settings.units),
                      g_ReportFile);
}

// ---- Running Autoplace... ----

CAutoplaceRunDlg::CAutoplaceRunDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_AUTOPLACE_RUN, parent) {
    // The posted message runs the pass and returns a zero of the message result's type.
    OnMessage(kMsgStartPass, [this](auto, auto) {
        OnStartPass();
        return decltype(SendMessage(0)){0};
    });
    // The click only sets the flag. The running pass sees it through the pointer given to Run.
    OnControl(IDC_AUTOPLACE_RUN_CANCEL, BN_CLICKED, [this] { cancel_ = 1; });
}

void CAutoplaceRunDlg::SetParams(int16_t slot, uint8_t retestAll) {
    slot_ = slot;
    retestAll_ = retestAll;
}

bool CAutoplaceRunDlg::OnInitDialog() {
    // Both flags are reset on every open, so the next show can start a pass again.
    started_ = 0;
    cancel_ = 0;
    return true;
}

int CAutoplaceRunDlg::RunShown() {
    // shown_ marks the shown path, so OpenHidden does not also start the pass.
    shown_ = true;
    return CDialog::RunShown();
}

void CAutoplaceRunDlg::OpenHidden() {
    CDialog::OpenHidden();
    // started_ is set before the pass, so a later showEvent does not start a second one.
    if (!shown_ && !IsEnded()) {
        started_ = 1;
        OnStartPass();
    }
}

void CAutoplaceRunDlg::showEvent(QShowEvent* event) {
    CDialog::showEvent(event);
    // The pass begins once the window is on the screen: from the event loop, right after this
    // first show.
    if (started_) return;
    // This guard keeps later show events, such as a hide followed by a show, from starting another
    // pass.
    started_ = 1;
    // The start is posted rather than called, so showEvent returns and the window appears before
    // the long pass runs.
    PostMessage(kMsgStartPass);
}

void CAutoplaceRunDlg::OnStartPass() {
    cancel_ = 0;
    g_MapSet.SelectMap(slot_);
    Autoplacer placer = MakeAutoplacer();
    placer.Init();
    // Run receives the cancel byte and a callback that reports a user abort. Only a nonzero result
    // leads to the notice.
    const int16_t ran = placer.Run(g_MapSet, &cancel_, retestAll_, [] { return UserAbort() == 1; });
    if (ran) {
        int32_t searched = 0;
        int32_t found = 0;
        placer.GetCounts(searched, found);
        // Remaining is searched minus located: 120 searched and 95 located give 25.
        ShowNotice(texts::kAutoplaceNoticeCaption, "",
                   Formatted(texts::kNoticeSearchedFormat, searched),
                   Formatted(texts::kNoticeLocatedFormat, found),
                   Formatted(texts::kNoticeRemainingFormat, searched - found), "",
                   texts::kNoticeLostPointsFix, texts::kNoticeUseEditLost);
    }
    // The dialog ends with 1 whether or not the pass ran to its end.
    EndDialog(1);
}

void RunAutoplacePass(int16_t slot, uint8_t retestAll) {
    CAutoplaceRunDlg run;
    run.SetParams(slot, retestAll);
    // The question is asked only when the dialog ended with 1.
    if (run.DoModal() == 1 && AskYesNo(texts::kViewSearchLog) == 1) {
        g_ReportFile.Show();
    }
}

// ---- Autoplace ----

CAutoplaceDlg::CAutoplaceDlg(platform::gui::CWnd* parent) : CDialog(IDD_AUTOPLACE, parent) {
    OnControl(IDC_AUTOPLACE_MAP, BN_CLICKED, [this] { OnChooseMap(); });
    OnControl(IDC_AUTOPLACE_START, BN_CLICKED, [this] { OnStart(); });
}

bool CAutoplaceDlg::OnInitDialog() {
    // The AutoSearch box writes straight into g_Project.autoSearch, while the retest box writes
    // into retest_.
    autoSearch_.SubclassDlgItem(IDC_AUTOPLACE_AUTOSEARCH, this);
    autoSearch_.Bind(&g_Project.autoSearch);
    retestCheck_.SubclassDlgItem(IDC_AUTOPLACE_RETEST, this);
    retestCheck_.Bind(&retest_);
    // The map button keeps its "..." until a choice.
    return true;
}

void CAutoplaceDlg::OnChooseMap() {
    std::string name;
    const int16_t slot = SelectMapInUse(name);
    // A negative slot means the choice was cancelled, and the previous choice is kept.
    if (slot < 0) return;
    mapName_ = name;
    slot_ = slot;
    SetDlgItemText(IDC_AUTOPLACE_MAP, mapName_);
}

void CAutoplaceDlg::OnStart() {
    // The project is saved before the map check, so the save happens even when the start is
    // refused.
    g_Project.Save();
    if (mapName_.empty()) {
        ErrorBox(texts::kSelectMapToEdit);
        return;
    }
    if (!g_MapSet.SelectMap(slot_)) return;
    RunAutoplacePass(slot_, retest_);
    // The dialog stays open after the pass, and only a view refresh is posted.
    CVexmoorDoc::PostRefresh(0);
}
