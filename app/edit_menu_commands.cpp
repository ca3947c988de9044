/*
 * Registers the Edit menu's commands on a command target. Each command id gets a handler that
 * builds its dialog on the stack and runs it modally, so no dialog object outlives one use.
 */
#include "app/edit_menu_commands.h"

#include "app/autoplace_dlg.h"
#include "app/export_dlgs.h"
#include "app/import_lines_dlg.h"
#include "app/import_points_dlg.h"
#include "app/info_titles_dlg.h"
#include "platform/gui/cmd_target.h"
#include "resources/vx32/vx32_resources.h"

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
