/*
 * Edits the info titles of a map in use. The titles are read from the map's info lines into fixed
 * buffers, edited in bound edits, and written back to the map's .MP5 text when the dialog closes
 * either way.
 */
#include "app/edit/info_titles_dlg.h"

#include <cstring>
#include <vector>

#include "app/files/files_dlg.h"
#include "mapdata/info_entry_rewrite.h"
#include "mapdata/info_reader.h"
#include "mapdata/tools.h"
#include "platform/gui/win_types.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

CInfoTitlesDlg::CInfoTitlesDlg(platform::gui::CWnd* parent) : CDialog(IDD_INFO_TITLES, parent) {
    OnControl(IDC_INFO_TITLES_PRESET, BN_CLICKED, [this] { OnPreset(); });
}

bool CInfoTitlesDlg::OnInitDialog() {
    for (int i = 0; i < kInfoTitles; ++i) edits_[i].SubclassDlgItem(IDC_INFO_TITLE_FIRST + i, this);
    // A cancelled map choice closes the dialog with mapName_ emptied, so a later WriteTitles
    // returns without writing.
    if (SelectMapInUse(mapName_) < 0) {
        mapName_.clear();
        EndDialog(platform::IDCANCEL);
        return true;
    }
    // The titles start zeroed. Each line read fills the next title, cut to 15 characters, and the
    // titles after the last line stay empty.
    for (auto& title : titles_) title.fill('\0');
    InfoReader info;
    if (info.Open(mapName_.c_str(), true)) {
        int32_t counter = -1;
        char line[TextFile::kLimit + 1];
        for (int n = 0; n < kInfoTitles && info.NextLine(counter, line); ++n) {
            Tools::CopyN(titles_[n].data(), line, kTitleSize - 1);
        }
    }
    BindTitles();
    return true;
}

void CInfoTitlesDlg::BindTitles() {
    for (int i = 0; i < kInfoTitles; ++i) edits_[i].Bind(titles_[i].data(), kTitleSize - 1);
}

void CInfoTitlesDlg::OnPreset() {
    // Works as a toggle. With the first title empty, the four address presets fill titles 0 to 3;
    // otherwise every title is cleared.
    const bool firstEmpty = titles_[0][0] == '\0';
    for (auto& title : titles_) title.fill('\0');
    if (firstEmpty) {
        const std::string_view presets[] = {texts::kTitleAddress, texts::kTitleCity,
                                            texts::kTitleState, texts::kTitleZip};
        for (size_t i = 0; i < 4; ++i) {
            std::memcpy(titles_[i].data(), presets[i].data(), presets[i].size());
        }
    }
    BindTitles();
}

void CInfoTitlesDlg::WriteTitles() {
    if (mapName_.empty()) return;
    std::string base = mapName_;
    // The added terminator lets StripMapExtension edit the characters in place. Resizing to strlen
    // then drops whatever it cut off.
    base.push_back('\0');
    Tools::StripMapExtension(base.data());
    base.resize(std::strlen(base.c_str()));
    std::vector<std::string> titles;
    for (const auto& title : titles_)
        titles.emplace_back(title.data(), strnlen(title.data(), kTitleSize - 1));
    // The .MP5 text is rewritten with the .BAK name as its backup.
    info_entry_rewrite::WriteTitles(base + ".MP5", base + ".BAK", titles);
}

// Save and Cancel both write the titles; only the dialog result differs.
void CInfoTitlesDlg::OnOK() {
    WriteTitles();
    EndDialog(platform::IDOK);
}

void CInfoTitlesDlg::OnCancel() {
    WriteTitles();
    EndDialog(platform::IDCANCEL);
}
