/*
 * Builds the six Options pages in tab order and owns them, and tracks the open sheet in
 * g_OptionsSheet. RunOptionsSheet stops timer work while the sheet runs modally and saves the
 * project afterwards.
 */
#include "app/options/options_sheet.h"

#include "app/app_state.h"
#include "app/options/options_other_pages.h"
#include "app/options/options_page_points.h"
#include "app/options/options_page_streets.h"
#include "project/project_record.h"

COptionsPropertySheet* g_OptionsSheet = nullptr;

namespace {

constexpr int kOptionsSheetId = 124;
constexpr const char* kOptionsCaption = "Options Menu";

}  // namespace

COptionsPropertySheet::COptionsPropertySheet(platform::gui::CWnd* parent)
    : CPropertySheet(kOptionsCaption, parent, kOptionsSheetId) {
    pages_.push_back(std::make_unique<COptionsPoints>());
    pages_.push_back(std::make_unique<COptionsLine>());
    pages_.push_back(std::make_unique<COptionsBoundaries>());
    pages_.push_back(MakeHighwaySignsPage());
    pages_.push_back(MakeOtherFeaturesPage());
    pages_.push_back(MakeMiscPage());
    for (const auto& page : pages_) AddPage(page.get());
}

COptionsPropertySheet::~COptionsPropertySheet() {
    // The pages are detached before the base sheet is destroyed; the sheet owns them through
    // pages_.
    drawingContext_ = false;
    // The pages go before the tab control: taking them out of it must not switch tabs (which
    // would initialise pages on the way out).
    if (QWidget* tabs = GetDlgItem(platform::gui::AFX_IDC_TAB_CONTROL)) tabs->blockSignals(true);
    for (const auto& page : pages_) {
        page->SetDrawingContext(false);
        page->setParent(nullptr);
    }
    // Cleared only if it still points at this sheet.
    if (g_OptionsSheet == this) g_OptionsSheet = nullptr;
}

COptionsPage* COptionsPropertySheet::Page(int index) const {
    // Out-of-range indexes, negative ones included, give nullptr.
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

void COptionsPropertySheet::OnInitSheet() {
    g_OptionsSheet = this;
    drawingContext_ = true;
    for (const auto& page : pages_) page->SetDrawingContext(true);
}

void RunOptionsSheet(platform::gui::CWnd* parent) {
    g_TimerWorkEnabled = 0;
    {
        COptionsPropertySheet sheet(parent);
        sheet.DoModal();
    }
    g_Project.Save();
    g_TimerWorkEnabled = 1;
}
