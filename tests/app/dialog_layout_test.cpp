// Every dialog table of the map program built as the program builds it (offscreen, in the font
// the dialogs use): each control's text fits inside it, no two controls overlap but a group
// frame and what it holds, every control lies inside the dialog, and drop-down lists drop. The
// dialogs with buttons that choose a file or a map, opened as the program opens them, show
// "..." on those buttons until something is chosen.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "app/edit/autoplace_dlg.h"
#include "app/edit/export_dlgs.h"
#include "app/edit/import_lines_dlg.h"
#include "app/edit/import_points_dlg.h"
#include "app/options/options_sheet.h"
#include "app/search/search_dlgs.h"
#include "platform/gui/dialog.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/case_name.h"
#include "tests/support/dialog_layout_check.h"

namespace {

struct DialogCase {
    const char* name;
    int id;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<DialogCase>& DialogCases() {
    static const std::vector<DialogCase> cases = {
        {"About", 100},
        {"OptionsStreetsLines", 125},
        {"OptionsPoints", 126},
        {"OptionsBoundaries", 127},
        {"Files", 130},
        {"OptionsHighwaySigns", 133},
        {"OptionsOtherFeatures", 135},
        {"OptionsMisc", 137},
        {"FontStyle", 138},
        {"LineStyle", 140},
        {"TokenSelect", 143},
        {"TokenEdit", 144},
        {"WideStreets", 147},
        {"FontColor", 148},
        {"Zoom", 152},
        {"Scroll", 154},
        {"TextInput", 163},
        {"PickList", 164},
        {"NameSearch", 165},
        {"AddressSearch", 166},
        {"SearchZoom", 167},
        {"PointSearch", 168},
        {"LabelEditor", 171},
        {"TravelRoute", 172},
        {"TravelReport", 173},
        {"PrintSize", 174},
        {"RealTime", 175},
        {"LabelsSelect", 178},
        {"PointGroupSearch", 179},
        {"ImportPoints", 187},
        {"AutoplaceRun", 189},
        {"Autoplace", 190},
        {"Notice", 191},
        {"EditPoint", 192},
        {"ExportPoints", 194},
        {"InfoTitles", 195},
        {"ZipSearch", 196},
        {"ExportLines", 197},
        {"ImportLines", 198},
        {"PointInfoSearch", 199},
        {"LatLongSearch", 200},
        {"MapParameters", 201},
    };
    return cases;
}

// The map program's tables registered as at its start, and those of the Options sheet's pages.
template <class Base>
class Vx32DialogsTest : public testing_support::QtAppTest<Base> {
  protected:
    void SetUp() override {
        testing_support::QtAppTest<Base>::SetUp();
        RegisterVx32Dialogs();
        InstallShellDialogs();
        g_Project.Initialize();
        // As at the program's start: no map chosen yet for the point information search.
        g_InfoSearchSlot = -1;
        // The sheet registers the tables of its pages.
        COptionsPropertySheet sheet;
    }
};

using DialogLayoutTest = Vx32DialogsTest<testing::TestWithParam<DialogCase>>;
using EveryDialogTest = Vx32DialogsTest<testing::Test>;

TEST_P(DialogLayoutTest, EveryControlReadsWhole) {
    platform::gui::CDialog dialog(GetParam().id);
    ASSERT_TRUE(dialog.Create());
    ASSERT_FALSE(dialog.Controls().empty() && dialog.children().empty());
    EXPECT_EQ(testing_support::LayoutFaults(dialog), std::vector<std::string>{});
}

// A static text's "&" ("&Size", "Enter &Latitude:") marks the mnemonic of the control after it:
// it is never shown as itself.
TEST_P(DialogLayoutTest, StaticTextsMarkTheMnemonicOfTheirControl) {
    platform::gui::CDialog dialog(GetParam().id);
    ASSERT_TRUE(dialog.Create());
    for (const QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->text().contains('&')) continue;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Vx32, DialogLayoutTest, testing::ValuesIn(DialogCases()),
                         testing_support::CaseName());

// A new dialog table cannot be left out of the cases above.
TEST_F(EveryDialogTest, EveryRegisteredTableHasACase) {
    std::vector<int> cases;
    for (const DialogCase& c : DialogCases()) cases.push_back(c.id);
    EXPECT_EQ(platform::gui::RegisteredDialogIds(), cases);
}

// A dialog opened as the program opens it, and its buttons that choose a file or a map.
struct ChooserCase {
    const char* name;
    std::function<std::unique_ptr<platform::gui::CDialog>()> make;
    std::vector<int> buttons;
};

void PrintTo(const ChooserCase& c, std::ostream* out) {
    *out << c.name;
}

template <class Dialog>
std::unique_ptr<platform::gui::CDialog> Make() {
    return std::make_unique<Dialog>();
}

const std::vector<ChooserCase>& ChooserCases() {
    static const std::vector<ChooserCase> cases = {
        {"ImportPoints", Make<CImportPointsDlg>, {IDC_IMPORT_FILE, IDC_IMPORT_MAP}},
        {"ImportLines", Make<CImportLinesDlg>, {IDC_LINES_IMPORT_FILE, IDC_LINES_IMPORT_MAP}},
        {"ExportPoints", Make<CExportPointsDlg>, {IDC_EXPORT_MAP, IDC_EXPORT_FILE}},
        {"ExportLines", Make<CExportLinesDlg>, {IDC_EXPORT_MAP, IDC_EXPORT_FILE}},
        {"Autoplace", Make<CAutoplaceDlg>, {IDC_AUTOPLACE_MAP}},
        {"PointInfoSearch", Make<CPointInfoSearchDlg>, {IDC_INFO_FILE}},
    };
    return cases;
}

std::vector<const QWidget*> Buttons(platform::gui::CDialog& dialog, const std::vector<int>& ids) {
    std::vector<const QWidget*> buttons;
    for (int id : ids) buttons.push_back(dialog.GetDlgItem(id));
    return buttons;
}

using FileAndMapButtonTest = Vx32DialogsTest<testing::TestWithParam<ChooserCase>>;

TEST_P(FileAndMapButtonTest, ShowsDotsUntilSomethingIsChosen) {
    const std::unique_ptr<platform::gui::CDialog> dialog = GetParam().make();
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(testing_support::UnchosenButtonFaults(Buttons(*dialog, GetParam().buttons)),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Vx32, FileAndMapButtonTest, testing::ValuesIn(ChooserCases()),
                         testing_support::CaseName());

// "&@Clear" forgets the import file and the map: their buttons read as before a choice.
TEST_F(EveryDialogTest, ImportPointsClearedShowsDotsAgain) {
    CImportPointsDlg dialog;
    ASSERT_TRUE(dialog.Create());
    // The buttons as a choice of a file and a map leaves them.
    dialog.SetDlgItemText(IDC_IMPORT_FILE, "/home/dispatch/points.txt");
    dialog.SetDlgItemText(IDC_IMPORT_MAP, "Demo");
    EXPECT_EQ(dialog.PressButton(IDC_IMPORT_CLEAR), 1);
    EXPECT_EQ(
        testing_support::UnchosenButtonFaults(Buttons(dialog, {IDC_IMPORT_FILE, IDC_IMPORT_MAP})),
        std::vector<std::string>{});
}

}  // namespace
