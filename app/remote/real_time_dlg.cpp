#include "app/remote/real_time_dlg.h"

#include <cstring>

#include "app/vexmoor_doc.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"

CRealTimeDlg::CRealTimeDlg(platform::gui::CWnd* parent) : CDialog(IDD_REAL_TIME, parent) {
    remote_.SetDefaults();
    using platform::gui::BN_CLICKED;
    OnControl(IDC_REAL_TIME_SINGLE_TAIL, BN_CLICKED, [this] { remote_.DisplayMode = 1; });
    OnControl(IDC_REAL_TIME_MULTIPLE, BN_CLICKED, [this] { remote_.DisplayMode = 2; });
    OnControl(IDC_REAL_TIME_CLEAR_DATA, BN_CLICKED, [this] { OnClearData(); });
}

bool CRealTimeDlg::OnInitDialog() {
    std::memcpy(&remote_, &g_Project.remote, sizeof remote_);
    CheckRadioButton(IDC_REAL_TIME_SINGLE_TAIL, IDC_REAL_TIME_MULTIPLE,
                     remote_.DisplayMode == 1 ? IDC_REAL_TIME_SINGLE_TAIL : IDC_REAL_TIME_MULTIPLE);
    itemName_.SubclassDlgItem(IDC_REAL_TIME_ITEM_NAME, this);
    itemName_.Bind(remote_.ItemName, sizeof remote_.ItemName - 1);
    return true;
}

void CRealTimeDlg::OnClearData() {
    // Acts at once, whatever OK or Cancel does later. A street map that the map list put into
    // slot 11 keeps its lines, names and points (EmptyGpsMap leaves a map with lines alone).
    remote_.ClearGpsData(g_MapSet);
    CVexmoorDoc::PostRefresh(1);
}

void CRealTimeDlg::OnOK() {
    remote_.ItemName[sizeof remote_.ItemName - 1] = '\0';
    Tools::RemoveSpaces(remote_.ItemName);
    if (remote_.ItemName[0] == '\0') {
        remote_.ItemX = 0;
        remote_.ItemY = 0;
    }
    std::memcpy(&g_Project.remote, &remote_, sizeof remote_);
    g_Project.Save();
    CDialog::OnOK();
}
