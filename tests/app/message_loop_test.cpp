/*
 * Tests the message loop's Esc check, popup choice and mouse polling against a seam that each test
 * sets up. LoopSeam answers with values the case sets (escape, answer) and records what the loop
 * asked of it (polls, shownItems, polledWindow). MessageLoopTest owns one LoopSeam as a member, so
 * it is installed for the whole case and then removed.
 */
#include "app/message_loop.h"

#include <gtest/gtest.h>

#include "draw/drawing_state.h"
#include "platform/gui/wnd.h"
#include "platform/modal_seam.h"
#include "platform/stop_request.h"
#include "tests/app/qt_app_test.h"

namespace {

// A seam whose event loop holds an Esc key, a popup answer and a mouse event.
class LoopSeam : public platform::ModalSeam {
  public:
    // The constructor installs this object as the seam and the destructor clears it, so no case
    // leaves a dangling seam behind.
    LoopSeam() { platform::SetSeam(this); }
    ~LoopSeam() override { platform::SetSeam(nullptr); }
    int MessageBox(std::string_view, std::string_view, uint32_t) override { return 0; }
    void SetStatusText(int, std::string_view) override {}
    // Counting calls lets a case tell whether the loop looked at input at all, not just what it
    // returned.
    int UserAbort() override {
        ++polls;
        return escape;
    }
    int PopupChoose(const std::vector<std::string>& items) override {
        // Only the count is kept, which is enough to see how many items reached the seam.
        shownItems = items.size();
        return answer;
    }
    int PollMouse(platform::gui::CWnd* window, int& x, int& y, int& event) override {
        polledWindow = window;
        x = 12;
        y = 34;
        // With escape set it reports event 0 and returns 0; otherwise it reports event 2 at (12,
        // 34) and returns 1.
        event = escape ? 0 : 2;
        return escape ? 0 : 1;
    }

    int escape = 0;
    int polls = 0;
    int answer = -1;
    size_t shownItems = 0;
    platform::gui::CWnd* polledWindow = nullptr;
};

class MessageLoopTest : public testing_support::QtAppTest<> {
  protected:
    // g_Printing and the stop request are globals, so they are reset here to keep them from
    // carrying into later cases.
    void TearDown() override {
        g_Printing = 0;
        platform::ClearStopRequest();
        QtAppTest::TearDown();
    }
    LoopSeam seam_;
};

// A request to end the program (SIGTERM, SIGINT) stops every loop that polls for Esc, printing
// included, without waiting on the event loop: the close it asks for comes once the loop has
// returned.
TEST_F(MessageLoopTest, UserAbortReportsARequestToEndTheProgram) {
    platform::RequestStop();
    EXPECT_EQ(UserAbort(), 1);
    g_Printing = 1;
    EXPECT_EQ(UserAbort(), 1);
    EXPECT_EQ(seam_.polls, 0) << "no round of the event loop";
    platform::ClearStopRequest();
    EXPECT_EQ(UserAbort(), 0);
}

TEST_F(MessageLoopTest, UserAbortReportsEscExceptWhilePrinting) {
    EXPECT_EQ(UserAbort(), 0);
    seam_.escape = 1;
    EXPECT_EQ(UserAbort(), 1);
    g_Printing = 1;
    // Taking the count here means only the call made while printing is compared.
    const int polls = seam_.polls;
    EXPECT_EQ(UserAbort(), 0);
    EXPECT_EQ(seam_.polls, polls) << "the input is not looked at while printing";
}

TEST_F(MessageLoopTest, PopupChooseShowsAtMostTwentyItems) {
    std::vector<std::string> items;
    for (int i = 0; i < 25; ++i) items.push_back("item " + std::to_string(i));
    // Index 19 is the last of the twenty items that are shown out of the 25.
    seam_.answer = 19;
    EXPECT_EQ(PopupChoose(items), 19);
    EXPECT_EQ(seam_.shownItems, 20u);
    seam_.answer = -1;
    EXPECT_EQ(PopupChoose(items), -1);
}

TEST_F(MessageLoopTest, PollMouseGivesTheEventAndStopsOnEsc) {
    int x = 0, y = 0, event = 0;
    platform::gui::CWndOn<QWidget> window;
    platform::gui::CWnd* const view = &window;
    EXPECT_EQ(PollMouse(view, x, y, event), 1);
    EXPECT_EQ(seam_.polledWindow, view);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(event, 2);
    seam_.escape = 1;
    EXPECT_EQ(PollMouse(view, x, y, event), 0);
    EXPECT_EQ(event, 0);
}

}  // namespace
