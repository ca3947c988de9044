// Every dialog table of the map program built as the program builds it (offscreen, in the font
// the dialogs use): each control's text fits inside it, no two controls overlap but a group
// frame and what it holds, every control lies inside the dialog, and drop-down lists drop.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "app/options/options_sheet.h"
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

}  // namespace
