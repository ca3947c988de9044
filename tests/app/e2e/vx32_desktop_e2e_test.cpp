// The real VX32 on a virtual X screen, as a person sees it: scripts/screenshot-vx32.sh starts it
// through its answer script (Draw Overall Map) once under the window manager openbox and once on
// a bare X screen, and takes a screenshot each time. The toolbar's pictures must be on the
// screen in the table's order with its two gaps; the frame is maximised by the window manager,
// and fills the screen without one; its title names the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/picture_search.h"
#include "tests/support/byte_writer.h"

namespace {

namespace fs = std::filesystem;

const int kButtonWidth = 17;
const int kButtons = 13;

class Vx32DesktopTest : public testing::Test {
  protected:
    void SetUp() override {
        // For the greyed look of a disabled button's picture, made by the same style.
        app_ = std::make_unique<QApplication>(argc_, argv_);
        out_ = fs::current_path() / "shots";
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start("bash", {QString(VX_SOURCE_DIR) + "/scripts/screenshot-vx32.sh", "--empty",
                              QString(VX_BUILD_DIR), QString::fromStdString(out_.string())});
        ASSERT_TRUE(script.waitForStarted());
        // Generous: two starts of a sanitizer build on a shared machine.
        ASSERT_TRUE(script.waitForFinished(300000)) << "the screenshot script did not end";
        output_ = script.readAll().toStdString();
        ASSERT_EQ(script.exitCode(), 0) << output_;
        std::istringstream lines(testing_support::ReadFileText((out_ / "state.txt").string()));
        for (std::string line; std::getline(lines, line);) {
            const size_t blank = line.find(' ');
            if (blank != std::string::npos) state_[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }

    void TearDown() override { app_.reset(); }

    // Checks that the screenshot shows the toolbar's thirteen pictures side by side on one row,
    // with the gaps after the second and the third. A button whose command is disabled (Copy,
    // until the map can be copied) shows its picture greyed.
    void ExpectToolbar(const fs::path& shot) {
        const QImage screen(QString::fromStdString(shot.string()));
        ASSERT_FALSE(screen.isNull()) << shot;
        const QImage strip(QString(VX_SOURCE_DIR) + "/resources/vx32/pictures/toolbar.png");
        ASSERT_EQ(strip.width(), kButtons * kButtonWidth);
        // The toolbar lies under the title and the menu bar.
        const QImage top = screen.copy(0, 0, screen.width(), 160);
        std::vector<QPoint> places;
        for (int i = 0; i < kButtons; ++i) {
            const QImage picture = strip.copy(i * kButtonWidth, 0, kButtonWidth, strip.height());
            std::optional<QPoint> at = testing_support::FindPicture(top, picture);
            if (!at) {
                const QImage greyed = QIcon(QPixmap::fromImage(picture))
                                          .pixmap(picture.size(), QIcon::Disabled)
                                          .toImage();
                at = testing_support::FindPicture(top, greyed);
            }
            ASSERT_TRUE(at.has_value()) << "button " << i << " not on the screen " << shot;
            places.push_back(*at);
        }
        const int step = places[1].x() - places[0].x();
        EXPECT_GE(step, kButtonWidth);
        for (int i = 1; i < kButtons; ++i) {
            EXPECT_EQ(places[i].y(), places[0].y()) << i;
            const int distance = places[i].x() - places[i - 1].x();
            if (i == 2 || i == 3) {
                EXPECT_GT(distance, step) << "a gap before button " << i;
            } else {
                EXPECT_EQ(distance, step) << "no gap before button " << i;
            }
        }
    }

    int argc_ = 1;
    char arg0_[8] = "test";
    char* argv_[1] = {arg0_};
    std::unique_ptr<QApplication> app_;
    fs::path out_;
    std::string output_;
    std::map<std::string, std::string> state_;
};

TEST_F(Vx32DesktopTest, TheToolbarsPicturesAreOnTheScreenAndTheFrameTakesTheWholeScreen) {
    EXPECT_EQ(state_["ready-wm"], "1") << output_;
    EXPECT_EQ(state_["ready-no-wm"], "1") << output_;
    ExpectToolbar(out_ / "vx32.png");
    ExpectToolbar(out_ / "vx32-no-wm.png");

    const std::string wmState = state_["wm-state"];
    EXPECT_NE(wmState.find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos) << wmState;
    EXPECT_NE(wmState.find("_NET_WM_STATE_MAXIMIZED_HORZ"), std::string::npos) << wmState;
    EXPECT_EQ(state_["screen"], "1024x768");
    EXPECT_EQ(state_["no-wm-geometry"], "1024x768+0+0") << output_;
    // The title names the program, "VX32", and the maximised map window's title follows in
    // brackets, as multi-document programs show it: the project's name (a new "Default.PJ1").
    EXPECT_EQ(state_["title-wm"], "VX32 - [Default]") << output_;
    EXPECT_EQ(state_["title-no-wm"], "VX32 - [Default]") << output_;
}

}  // namespace
