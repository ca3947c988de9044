// kvthost's window offscreen: its texts read whole, and a port that cannot be opened is named in
// the box that says so.
#include "serialhost/dialer_form.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLayout>
#include <string>
#include <vector>

#include "platform/modal_seam.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/dialog_layout_check.h"
#include "tests/support/recording_seam.h"

namespace {

// The layout is activated first so that sizes are settled before LayoutFaults looks for controls
// that do not show their text whole.
TEST(DialerFormTest, EveryControlReadsWhole) {
    testing_support::GuiTestApp();
    DialerForm form(QStringLiteral("/dev/ttyS0"));
    form.layout()->activate();
    EXPECT_EQ(testing_support::LayoutFaults(form), std::vector<std::string>{});
}

// A path under the current folder that does not exist makes Start fail and name the port.
TEST(DialerFormTest, APortThatCannotBeOpenedIsNamed) {
    testing_support::GuiTestApp();
    testing_support::RecordingSeam seam;
    const std::string port = QDir::currentPath().toStdString() + "/no-such-port";
    DialerForm form(QString::fromStdString(port));
    form.RunCommand(kCommandStart);
    EXPECT_EQ(seam.TakeBoxTexts(),
              std::vector<std::string>{
                  port + ": not available. Start kvthost with the port of the GPS receiver: "
                         "kvthost PORT"});
    // After the failure the form is back in its stopped state: Start is enabled and Stop is not.
    EXPECT_TRUE(form.CommandEnabled(kCommandStart)) << "Start comes back";
    EXPECT_FALSE(form.CommandEnabled(kCommandStop));
}

}  // namespace
