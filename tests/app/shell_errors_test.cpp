/*
 * Runs ReportShellExecuteError over a table of codes and checks two things for each: the value it
 * returns and the message-box texts recorded while it ran. Every case expects the call to return
 * its input code unchanged, whether or not it shows a box.
 */
#include "app/shell_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

struct ShellErrorCase {
    const char* name;
    int code;
    // Box texts expected in order of appearance; an empty list means the code raises no box, as
    // for 1 and 33.
    std::vector<std::string> boxes;
};

class ShellErrorTest : public testing::TestWithParam<ShellErrorCase> {};

TEST_P(ShellErrorTest, ReportsTheTextOfTheCode) {
    const ShellErrorCase& c = GetParam();
    // Built before the call so that any box the call raises is recorded here rather than shown.
    testing_support::RecordingSeam seam;
    EXPECT_EQ(ReportShellExecuteError(c.code), c.code);
    EXPECT_EQ(seam.TakeBoxTexts(), c.boxes);
}

// The DLL case's expected text ends in a blank, so a trimmed message would fail it; each case's
// name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellErrorTest,
    testing::Values(
        ShellErrorCase{
            "OutOfResources", 0, {"* The operating system is out of memory or resources."}},
        ShellErrorCase{"NoTextForCode1", 1, {}},
        ShellErrorCase{"FileNotFound", 2, {"* The specified file was not found."}},
        ShellErrorCase{
            "AccessDenied", 5, {"* The operating system denied access to the specified file."}},
        ShellErrorCase{"DdeBusy",
                       30,
                       {"* The DDE transaction could not be completed because other DDE "
                        "transactions were being processed."}},
        ShellErrorCase{"NoAssociation",
                       kShellNoAssociation,
                       {"* There is no application associated with the given filename "
                        "extension."}},
        ShellErrorCase{"DllNotFoundKeepsItsBlank",
                       32,
                       {"* The specified dynamic-link library was not found. "}},
        ShellErrorCase{"SuccessSaysNothing", 33, {}}),
    testing_support::CaseName());

}  // namespace
