/*
 * Connects the Edit menu's command ids to handlers on a command target. Most handlers build their
 * dialog on the stack and run it modally. The two point-editing commands first ask for a point by
 * name.
 */
#include "app/edit/edit_menu_commands.h"

#include "app/edit/autoplace_dlg.h"
#include "app/edit/edit_point_dlg.h"
#include "app/edit/export_dlgs.h"
#include "app/edit/import_lines_dlg.h"
#include "app/edit/import_points_dlg.h"
#include "app/edit/info_titles_dlg.h"
#include "app/search/search_dlgs.h"
#include "platform/gui/cmd_target.h"
#include "resources/vx32/vx32_resources.h"

namespace {

// Edit points... and Edit Lost Points...: the Edit Point dialog on the point the user finds.
void EditPointFoundByName(uint8_t lostOnly) {
    PickListItem item{};
    // A result of zero from FindPointByName means nothing was chosen, so no dialog opens.
    if (FindPointByName(item, lostOnly) == 0) return;
    // The item's tail record and slot name an existing point. The zero position and empty name are
    // unused, because OpenEditPointDialog calls SetNewPoint only for a negative record.
    OpenEditPointDialog(item.TailRecord(), static_cast<int16_t>(item.TailSlot()), 0, 0, "");
}

}  // namespace

void AddEditMenuCommands(platform::gui::CCmdTarget& target) {
    target.OnCommand(ID_IMPORT_POINTS, [] {
        CImportPointsDlg dialog;
        dialog.DoModal();
    });
    target.OnCommand(ID_EXPORT_POINTS, [] {
        CExportPointsDlg dialog;
        dialog.DoModal();
    });
    target.OnCommand(ID_AUTOPLACE, [] {
        CAutoplaceDlg dialog;
        dialog.DoModal();
    });
    target.OnCommand(ID_EDIT_POINTS, [] { EditPointFoundByName(0); });
    // A lostOnly value of 1 limits the search to lost points.
    target.OnCommand(ID_EDIT_LOST_POINTS, [] { EditPointFoundByName(1); });
    target.OnCommand(ID_EDIT_INFO_TITLES, [] {
        CInfoTitlesDlg dialog;
        dialog.DoModal();
    });
    target.OnCommand(ID_IMPORT_STREETS, [] {
        CImportLinesDlg dialog;
        dialog.DoModal();
    });
    target.OnCommand(ID_EXPORT_STREETS, [] {
        CExportLinesDlg dialog;
        dialog.DoModal();
    });
}
