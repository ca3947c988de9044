// Every dialog table of the position server built as the program builds it (offscreen, in the
// font the dialogs use): each control's text fits inside it, no two controls overlap but a group
// frame and what it holds, every control lies inside the dialog, and each dialog has its title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/dialog.h"
#include "resources/fleetor/fleetor_resources.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"
#include "tests/support/dialog_layout_check.h"

namespace {

struct DialogCase {
    const char* name;
    int id;
    const char* title;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<DialogCase>& DialogCases() {
    static const std::vector<DialogCase> cases = {
        {"About", IDD_ABOUTBOX, "About Fleetor"},
        {"Port", IDD_PORT, "Enter Port"},
        {"ServerSetup", IDD_SERVER_SETUP, "Server Setup Parameters"},
        {"VexmoorSetup", IDD_VEXMOOR_SETUP, "Vexmoor Setup"},
        {"VehicleList", IDD_VEHICLE_LIST, "Update Request"},
    };
    return cases;
}

class FleetorDialogTest : public testing::TestWithParam<DialogCase> {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        RegisterFleetorDialogs();
    }
};

TEST_P(FleetorDialogTest, EveryControlReadsWhole) {
    platform::gui::CDialog dialog(GetParam().id);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(testing_support::LayoutFaults(dialog), std::vector<std::string>{});
}

TEST_P(FleetorDialogTest, IsTitledForWhatItDoes) {
    platform::gui::CDialog dialog(GetParam().id);
    EXPECT_EQ(dialog.DialogCaption(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Fleetor, FleetorDialogTest, testing::ValuesIn(DialogCases()),
                         testing_support::CaseName());

// A new dialog table cannot be left out of the cases above.
TEST(FleetorDialogsTest, EveryRegisteredTableHasACase) {
    testing_support::GuiTestApp();
    RegisterFleetorDialogs();
    std::vector<int> cases;
    for (const DialogCase& c : DialogCases()) cases.push_back(c.id);
    EXPECT_EQ(platform::gui::RegisteredDialogIds(), cases);
}

}  // namespace
