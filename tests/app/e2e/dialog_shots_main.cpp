// vx_dialog_shots FOLDER: shows every dialog of the map program on the X screen named by
// DISPLAY, one at a time, and saves a picture of each into FOLDER (scripts/screenshot-dialogs.sh):
// "vx32-ID.png" for each dialog table built as the program builds it, "vx32-options-N.png" for
// each page of the Options sheet (initialised as the program opens them, on the default
// project), and "vx32-picklist.png" for a pick list of 300 items, first at its own size and then
// ("vx32-picklist-large.png") made larger; "vx32-font-style.png" and "vx32-font-color.png" for
// the two font dialogs opened on the default project's text styles; "vx32-import-points.png"
// for the Import Points dialog as the program opens it, nothing chosen yet.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>

#include "app/dialogs/pick_list_window.h"
#include "app/dialogs/shell_dialogs.h"
#include "app/edit/import_points_dlg.h"
#include "app/options/options_sheet.h"
#include "app/styles/font_style_dlg.h"
#include "picklist/pick_list_dlg.h"
#include "platform/locale_setup.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/support/window_shot.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vx_dialog_shots FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    platform::UseCLocale();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    RegisterVx32Dialogs();
    InstallShellDialogs();
    g_Project.Initialize();
    int failed = 0;
    {
        // The sheet registers the tables of its pages.
        COptionsPropertySheet sheet;
        sheet.OpenHidden();
        for (int page = 0; page < COptionsPropertySheet::kPageCount; ++page) {
            sheet.SetActivePage(page);
            failed += testing_support::SaveWindowShot(
                sheet, out.filePath(QString("vx32-options-%1.png").arg(page)));
        }
    }
    failed += testing_support::SaveRegisteredDialogShots(out, "vx32");
    {
        // The font dialogs as the program opens them on the default project's styles (face
        // "Arial"): the first street type's names and the first highway sign's text.
        TextStyleRecord street = g_Project.lineLabels[0].text;
        CFontStyleDlg fontStyle(&street);
        fontStyle.Create();
        failed += testing_support::SaveWindowShot(fontStyle, out.filePath("vx32-font-style.png"));
        TextStyleRecord sign = g_Project.highwaySigns[0].text;
        CFontColorDlg fontColor;
        fontColor.SetStyle(&sign);
        fontColor.Create();
        failed += testing_support::SaveWindowShot(fontColor, out.filePath("vx32-font-color.png"));
    }
    {
        // Its file and map buttons as they read before a choice.
        CImportPointsDlg importPoints;
        importPoints.Create();
        failed +=
            testing_support::SaveWindowShot(importPoints, out.filePath("vx32-import-points.png"));
    }
    CPickListDlg list;
    for (int i = 0; i < 300; ++i) {
        PickListItem item{};
        std::snprintf(item.text, sizeof item.text, "STREET NUMBER %03d RD", i);
        list.Add(&item);
    }
    PickListWindow window(list);
    window.Create();
    failed += testing_support::SaveWindowShot(window, out.filePath("vx32-picklist.png"));
    window.resize(window.width() * 2, window.height() * 3);
    failed += testing_support::SaveWindowShot(window, out.filePath("vx32-picklist-large.png"));
    return failed == 0 ? 0 : 1;
}
