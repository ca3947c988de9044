// The real VX32 on a desktop with a window manager (Xvfb and openbox, tests/app/e2e/x_desktop.h),
// as a user meets it: no answer script, its boxes and dialogs shown for real, driven by command
// files in its input file. The window manager keeps its own stacking order of the program's
// windows, which the offscreen runs cannot show:
// - the travel report (the program's own text window, where no text display program is found)
//   shows in front of the maximised main window and stays in front of it while a dialog of the
//   main window (the remote @ADDRESS's "Zoom to show search results?") opens and after it
//   closes: the report names the main window as its owner (WM_TRANSIENT_FOR);
// - the report, closed and shown again, comes back where it was, and so does a dialog shown
//   again while the report shows beside it;
// - a click on the main window while its dialog runs modally leaves the dialog active, in front
//   and with the keyboard (XTEST clicks and presses keys as the user);
// - a dialog shown with no window manager comes back with the window itself where it was once
//   one frames it;
// - driven by its answer script, a help topic (Help, Contents) shows in front of the main
//   window, and stays there once the list of topics is closed;
// - driven by its answer script, a second map window (Window, New Window) is told apart by its
//   title, ":2" after the project's name, and the window list's entries (Window, 1 and 2)
//   activate the windows: the maximised window's title shows in the main window's.
#include <gtest/gtest.h>

#include <QRect>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_demo.h"
#include "tests/app/e2e/x_desktop.h"

namespace {

using testing_support::ReadFileText;
using testing_support::ReplyPosition;
using testing_support::XDesktop;
using testing_support::XManagedWindow;

constexpr const char* kMainTitle = "VX32";
// The report shows under the report file's name: the second temporary name of the start.
constexpr const char* kReportTitle = "VX000001.TMP";
constexpr const char* kZoomQuestion = "Zoom to show search results?";

// Two addresses across Prattville of the demo's TIGER ranges.
constexpr const char* kFrom = "151 Glenbrooke Ln\n36066\n";
constexpr const char* kTo = "1521 Kimberly Ln\n36066\n";

// "WxH+X+Y".
std::string Place(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

std::string Describe(const std::vector<XManagedWindow>& windows) {
    std::ostringstream text;
    text << "stacking, bottom to top:";
    for (const XManagedWindow& w : windows) {
        text << " \"" << w.title << "\" (0x" << std::hex << w.id << " owner 0x" << w.transientFor
             << std::dec << ")";
    }
    return text.str();
}

class Vx32WindowManager : public testing_support::Vx32Demo {
  protected:
    void SetUp() override {
        Vx32Demo::SetUp();
        ASSERT_TRUE(desktop_.Start(1024, 768)) << desktop_.Problem();
        qputenv("DISPLAY", QByteArray::fromStdString(desktop_.Display()));
        platform_ = "xcb";
        ASSERT_TRUE(BuildDemo());
        EnableCommandFiles();
    }

    // Starts VX32 without an answer script, its boxes and dialogs shown for real, and waits
    // until it is ready.
    void StartShown() {
        Start(Prog(), /*script=*/false);
        ASSERT_TRUE(WaitFor([&] { return TranscriptHas("status 0 Ready"); }))
            << ReadFileText(TranscriptPath());
    }

    void TearDown() override {
        for (auto& program : programs_) {
            if (program->state() != QProcess::NotRunning) Terminate(*program);
        }
        Vx32Demo::TearDown();
    }

    // The index in the stacking order of the window whose title starts with `title`, -1 when
    // the window manager lists none.
    static int IndexOf(const std::vector<XManagedWindow>& windows, const std::string& title) {
        for (size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].title.starts_with(title)) return static_cast<int>(i);
        }
        return -1;
    }

    // Waits until the window manager lists a window titled `title` and its place has
    // settled: the same frame in two looks a while apart.
    std::optional<XManagedWindow> WaitForWindow(const std::string& title) {
        std::optional<XManagedWindow> last;
        const bool done = WaitFor([&] {
            std::optional<XManagedWindow> now = desktop_.Find(title);
            const bool settled = now && last && now->frame == last->frame;
            last = now;
            if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return settled;
        });
        EXPECT_TRUE(done) << "no window " << title << "\n" << Describe(desktop_.Stacking());
        return last;
    }

    // Closes the window as its close button does and waits until it is gone. The request is
    // made again while the window stays: a window manager that has only just taken the window
    // over may drop it.
    void CloseWindow(const XManagedWindow& window) {
        int asked = 0;
        const bool gone = WaitFor([&] {
            const std::optional<XManagedWindow> now = desktop_.Find(window.title);
            if (!now) return true;
            if (asked++ % 10 == 0) desktop_.Close(now->id);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return false;
        });
        EXPECT_TRUE(gone) << "still a window " << window.title << "\n"
                          << Describe(desktop_.Stacking());
    }

    // The report stands above the main window in the window manager's order, and is owned by
    // it.
    void ExpectReportInFront(const char* when) {
        const std::vector<XManagedWindow> windows = desktop_.Stacking();
        const int main = IndexOf(windows, kMainTitle);
        const int report = IndexOf(windows, kReportTitle);
        ASSERT_GE(main, 0) << when << ": " << Describe(windows);
        ASSERT_GE(report, 0) << when << ": " << Describe(windows);
        EXPECT_GT(report, main) << when << ": " << Describe(windows);
        EXPECT_EQ(windows[static_cast<size_t>(report)].transientFor,
                  windows[static_cast<size_t>(main)].id)
            << when << ": " << Describe(windows);
    }

    // A route between the two addresses, and its travel report shown (@GET_TRAVEL_REPORT 1).
    void ShowTravelReport() {
        const std::string log =
            RunCommands(std::string("@ADDRESS_XY\n") + kFrom + "@ADDRESS_XY\n" + kTo);
        const size_t split = log.find("@END");
        ASSERT_NE(split, std::string::npos) << log;
        int32_t xy[4] = {};
        ASSERT_TRUE(ReplyPosition(log.substr(0, split), xy[0], xy[1]) &&
                    ReplyPosition(log.substr(split), xy[2], xy[3]))
            << log;
        RunCommands("@ROUTE_CLEAR_ALL\n@SET_ROUTE_SEARCH_AREA 1\n@ADD_TO_ROUTE\n" +
                    std::to_string(xy[0]) + " " + std::to_string(xy[1]) + " A\n" +
                    std::to_string(xy[2]) + " " + std::to_string(xy[3]) +
                    " B\n@END\n@ROUTE_CALCULATE\n@GET_TRAVEL_REPORT 1\n");
        ASSERT_TRUE(WaitFor([&] { return TranscriptHas("text-window 30800 [VX000001.TMP]", 1); }))
            << ReadFileText(TranscriptPath());
    }

    // The transcript has at least `count` lines that start with `start`.
    bool TranscriptHas(const std::string& start, int count) const {
        std::istringstream lines(ReadFileText(TranscriptPath()));
        int found = 0;
        for (std::string line; std::getline(lines, line);) found += line.starts_with(start);
        return found >= count;
    }
    using Vx32Demo::TranscriptHas;

    XDesktop desktop_;
};

TEST_F(Vx32WindowManager, TheTravelReportStaysInFrontOfTheMainWindowAndItsDialogs) {
    StartShown();
    ShowTravelReport();
    ASSERT_TRUE(WaitForWindow(kReportTitle));
    ExpectReportInFront("the report shown");

    // A search from another program: its question is a dialog of the main window, run modally.
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    const std::optional<XManagedWindow> question = WaitForWindow(kZoomQuestion);
    ASSERT_TRUE(question);
    ExpectReportInFront("the question open");
    CloseWindow(*question);
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 167", 1); }))
        << ReadFileText(TranscriptPath());
    ExpectReportInFront("the question closed");
}

TEST_F(Vx32WindowManager, TheTravelReportComesBackWhereItWasClosed) {
    StartShown();
    ShowTravelReport();
    std::optional<XManagedWindow> first = WaitForWindow(kReportTitle);
    ASSERT_TRUE(first);
    for (int showing = 2; showing <= 3; ++showing) {
        CloseWindow(*first);
        HandOverCommands("@GET_TRAVEL_REPORT 1\n");
        ASSERT_TRUE(WaitFor([&] { return TranscriptHas("text-window 30800 [", showing); }))
            << ReadFileText(TranscriptPath());
        const std::optional<XManagedWindow> again = WaitForWindow(kReportTitle);
        ASSERT_TRUE(again);
        EXPECT_EQ(Place(again->frame), Place(first->frame)) << "showing " << showing;
        EXPECT_EQ(Place(again->client), Place(first->client)) << "showing " << showing;
    }
}

// Qt placed each new dialog by the frames of the windows then shown: with the report beside it,
// the question came 9 pixels further right and 20 further down than before.
TEST_F(Vx32WindowManager, ADialogComesBackWhereItWasWhileTheReportShows) {
    StartShown();
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    const std::optional<XManagedWindow> first = WaitForWindow(kZoomQuestion);
    ASSERT_TRUE(first);
    CloseWindow(*first);
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 167", 1); }))
        << ReadFileText(TranscriptPath());

    ShowTravelReport();
    ASSERT_TRUE(WaitForWindow(kReportTitle));
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    const std::optional<XManagedWindow> again = WaitForWindow(kZoomQuestion);
    ASSERT_TRUE(again);
    EXPECT_EQ(Place(again->frame), Place(first->frame));
    CloseWindow(*again);
}

// Qt knows the frame around a window only once the window manager has framed it and told Qt its
// margins; a dialog closed before then (soon after it showed) has no frame to Qt. Its place is
// its own, not a frame's: read as the frame's (the window's place less no margins) and taken for
// the frame's at the next showing, it came back lower and further right by the frame's margins
// (in 1 of 5 runs of eight quick showings). With the window manager ended for one showing, that
// dialog has no frame at all, every time, and the next shows in one.
TEST_F(Vx32WindowManager, ADialogShownWithNoFrameComesBackWhereItWasInAFrame) {
    StartShown();
    desktop_.StopManager();
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    std::optional<XManagedWindow> unframed;
    ASSERT_TRUE(WaitFor([&] {
        unframed = desktop_.FindUnmanaged(kZoomQuestion);
        return unframed.has_value();
    })) << ReadFileText(TranscriptPath());
    int asked = 0;
    ASSERT_TRUE(WaitFor([&] {
        if (asked++ % 50 == 0) desktop_.AskToClose(unframed->id);
        return TranscriptHas("dialog-end 167", 1);
    })) << ReadFileText(TranscriptPath());

    ASSERT_TRUE(desktop_.StartManager()) << desktop_.Problem();
    ASSERT_TRUE(WaitForWindow(kMainTitle));
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    const std::optional<XManagedWindow> framed = WaitForWindow(kZoomQuestion);
    ASSERT_TRUE(framed);
    EXPECT_NE(Place(framed->frame), Place(framed->client)) << "the dialog shows in no frame";
    EXPECT_EQ(Place(framed->client), Place(unframed->client));
    CloseWindow(*framed);
}

// A click on the main window while it runs a dialog modally (the user reaching for the map)
// made it the active window under the window manager: the keyboard went to the window the
// dialog blocks, and Esc and Tab did nothing until the user clicked on the dialog. The dialog
// takes the activation back: it is the active window, in front, and has the keyboard again, so
// that Esc ends it.
TEST_F(Vx32WindowManager, AClickOnTheMainWindowBehindAModalDialogLeavesTheDialogTheKeyboard) {
    StartShown();
    HandOverCommands(std::string("@ADDRESS\n") + kFrom);
    const std::optional<XManagedWindow> question = WaitForWindow(kZoomQuestion);
    ASSERT_TRUE(question);
    const std::optional<XManagedWindow> main = desktop_.Find(kMainTitle);
    ASSERT_TRUE(main);
    const auto dialogHasTheKeyboard = [&] {
        return desktop_.ActiveWindow() == question->id && desktop_.KeyboardWindow() == question->id;
    };
    ASSERT_TRUE(WaitFor(dialogHasTheKeyboard))
        << "active 0x" << std::hex << desktop_.ActiveWindow() << ", keyboard 0x"
        << desktop_.KeyboardWindow() << ", dialog 0x" << question->id;

    for (int click = 1; click <= 2; ++click) {
        desktop_.ActiveWindowChanges();
        // On the map, away from the dialog in the middle.
        desktop_.Click(main->client.left() + 100, main->client.bottom() - 100);
        // The window manager has made the main window the active one.
        ASSERT_TRUE(WaitFor([&] { return desktop_.ActiveWindowChanges() > 0; }))
            << "click " << click;
        ASSERT_TRUE(WaitFor(dialogHasTheKeyboard))
            << "click " << click << ": active 0x" << std::hex << desktop_.ActiveWindow()
            << ", keyboard 0x" << desktop_.KeyboardWindow() << ", dialog 0x" << question->id
            << ", main window 0x" << main->id;
        const std::vector<XManagedWindow> windows = desktop_.Stacking();
        EXPECT_GT(IndexOf(windows, kZoomQuestion), IndexOf(windows, kMainTitle))
            << "click " << click << ": " << Describe(windows);
    }
    // Esc reaches the dialog: it ends as its Cancel button ends it.
    constexpr uint32_t kEscape = 0xff1b;
    ASSERT_TRUE(desktop_.PressKey(kEscape));
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 167 2", 1); }))
        << ReadFileText(TranscriptPath());
}

// Help, Contents, a topic: the topic shows in the program's text window in front of the
// maximised main window, and stays in front once the list of topics is closed.
TEST_F(Vx32WindowManager, AHelpTopicShowsInFrontOfTheMainWindow) {
    Answer(
        "wait 1000\n"
        "command 32899\n"
        "set 1290 How to search\n"
        "press OK\n"
        "press CANCEL\n");
    Start(Prog());
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("text-window 30800 [", 1); }))
        << ReadFileText(TranscriptPath());
    ASSERT_TRUE(WaitForWindow(kReportTitle));
    ExpectReportInFront("the topic shown");
    // The list shows again after a topic; its Cancel closes it.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHas("dialog-end 164 2", 1); }))
        << ReadFileText(TranscriptPath());
    ASSERT_TRUE(WaitFor([&] { return IndexOf(desktop_.Stacking(), "--- Help") < 0; }))
        << Describe(desktop_.Stacking());
    ExpectReportInFront("the list of topics closed");
}

TEST_F(Vx32WindowManager, TheWindowMenuListsTheMapWindowsByTitleAndActivatesThem) {
    // Window, New Window; Window, 1; Window, 2; Window, 3 (there is none); a while between
    // them to read the title.
    Answer(
        "wait 1000\n"
        "command 57648\n"
        "wait 3000\n"
        "command 65280\n"
        "wait 3000\n"
        "command 65281\n"
        "wait 3000\n"
        "command 65282\n");
    Start(Prog());
    std::vector<std::string> titles;
    ASSERT_TRUE(WaitFor([&] {
        // The titles with a maximised map window's, each once in a row.
        const std::optional<XManagedWindow> main = desktop_.Find(kMainTitle);
        if (main && main->title.find('[') != std::string::npos &&
            (titles.empty() || titles.back() != main->title)) {
            titles.push_back(main->title);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return TranscriptHas("command 65282 disabled");
    })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(titles, (std::vector<std::string>{"VX32 - [Default]", "VX32 - [Default:2]",
                                                "VX32 - [Default:1]", "VX32 - [Default:2]"}));
    EXPECT_TRUE(TranscriptHas("command 65280"));
    EXPECT_TRUE(TranscriptHas("command 65281"));
}

}  // namespace
