// Every page of the Options sheet as the sheet shows it, its rows bound to the default project:
// each control's text (10000.00 in a range edit included) fits inside it, no two controls
// overlap but a group frame and what it holds, and every control lies inside the page.
#include "tests/app/options/options_fixture.h"
#include "tests/support/dialog_layout_check.h"

namespace testing_support {
namespace {

struct PageCase {
    const char* name;
    const char* tab;
};

class OptionsLayoutTest : public OptionsSheetTest, public testing::WithParamInterface<PageCase> {};

TEST_P(OptionsLayoutTest, EveryControlReadsWhole) {
    std::vector<std::string> faults{"not run"};
    Run(
        [&faults](COptionsPropertySheet& sheet) {
            ShowTab(sheet, GetParam().tab);
            faults = LayoutFaults(*sheet.GetActivePage());
        },
        platform::IDCANCEL);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OptionsLayoutTest,
    testing::Values(PageCase{"Points", "Points"}, PageCase{"StreetsLines", "Streets/Lines"},
                    PageCase{"Boundaries", "Boundaries"}, PageCase{"HighwaySigns", "Highway Signs"},
                    PageCase{"OtherFeatures", "Other Features"}, PageCase{"Misc", "Misc."}),
    CaseName());

}  // namespace
}  // namespace testing_support
