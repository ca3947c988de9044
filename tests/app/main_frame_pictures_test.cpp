// The map program's own pictures on its windows: the toolbar's buttons, the window icons, the
// splash picture and the Scroll tool's arrows, each found in what the windows draw.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <optional>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/map_window.h"
#include "app/splash_wnd.h"
#include "app/view/scroll_dlg.h"
#include "resources/vx32/vx32_pictures.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/picture_search.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace {

using testing_support::FindPicture;

// Ten passes of the event loop, so that events posted while handling earlier ones are also
// delivered before the case looks at the windows.
void Settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// The pictures of the toolbar's strip, one per button.
std::vector<QImage> StripPictures() {
    // The strip is cut left to right into pieces of one button's width. Anything left at the right
    // end that is narrower than a button is dropped.
    const QImage strip(QString::fromLatin1(kVx32ToolbarStrip));
    std::vector<QImage> pictures;
    for (int x = 0; x + kVx32ToolbarButtonWidth <= strip.width(); x += kVx32ToolbarButtonWidth)
        pictures.push_back(strip.copy(x, 0, kVx32ToolbarButtonWidth, strip.height()));
    return pictures;
}

class MainFramePicturesTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        testing_support::WriteFileText("Vx32.tok", "");
    }

    testing_support::RecordingSeam seam_;
};

// The buttons in the order of the table, a gap written as "".
const std::vector<std::string> kToolbarOrder = {"Open Map Files",
                                                "New Window",
                                                "",
                                                "Copy",
                                                "",
                                                "Print",
                                                "About",
                                                "Zoom",
                                                "Scroll Up",
                                                "Scroll Down",
                                                "Scroll Left",
                                                "Scroll Right",
                                                "Draw Overall Map",
                                                "Update Screen",
                                                "Update Screen Labels"};

// Of the 15 entries, 2 are gaps, so the strip must give 13 pictures. Each one is 17 by 18 pixels
// and no two are alike.
TEST_F(MainFramePicturesTest, TheToolbarShowsThirteenDifferentPicturesAndTwoGapsWithoutTexts) {
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    frame.OpenMapWindow();
    frame.resize(900, 600);
    frame.show();
    frame.StartUpDone();
    Settle();
    auto* bar = frame.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    const QImage shot = bar->grab().toImage();
    const std::vector<QImage> pictures = StripPictures();
    ASSERT_EQ(pictures.size(), 13u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].size(), QSize(17, 18));
        for (size_t j = 0; j < i; ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
    }

    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(static_cast<size_t>(actions.size()), kToolbarOrder.size());
    int lastRight = -1;
    size_t picture = 0;
    // Each entry must lie to the right of the one before. A gap is a separator that takes room. A
    // button shows only its picture, and its tooltip is its name from the table.
    for (size_t i = 0; i < kToolbarOrder.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        QWidget* widget = bar->widgetForAction(action);
        ASSERT_NE(widget, nullptr) << i;
        const QRect place = widget->geometry();
        EXPECT_GT(place.left(), lastRight) << "left to right in the table's order, item " << i;
        lastRight = place.right();
        if (kToolbarOrder[i].empty()) {
            EXPECT_TRUE(action->isSeparator()) << i;
            EXPECT_GT(place.width(), 0) << "a gap takes room";
            continue;
        }
        ASSERT_FALSE(action->isSeparator()) << kToolbarOrder[i];
        EXPECT_EQ(action->toolTip().toStdString(), kToolbarOrder[i]);
        auto* button = qobject_cast<QToolButton*>(widget);
        ASSERT_NE(button, nullptr) << kToolbarOrder[i];
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << kToolbarOrder[i];

        // The button's own picture at its size (greyed while its command is disabled: here the
        // commands of the application and of printing, which this frame alone does not have).
        EXPECT_EQ(action->icon()
                      .pixmap(pictures[picture].size())
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32),
                  pictures[picture].convertToFormat(QImage::Format_ARGB32))
            << kToolbarOrder[i];
        // A disabled button shows its icon's disabled rendering, so that rendering is what is
        // searched for on its face.
        const QImage shown =
            action->isEnabled()
                ? pictures[picture]
                : action->icon().pixmap(pictures[picture].size(), QIcon::Disabled).toImage();
        const QImage face = shot.copy(place);
        const std::optional<QPoint> at = FindPicture(face, shown);
        ASSERT_TRUE(at.has_value()) << kToolbarOrder[i] << " does not show its picture";
        // No other button's picture may appear on this face either.
        for (size_t other = 0; other < pictures.size(); ++other) {
            if (other == picture) continue;
            EXPECT_FALSE(FindPicture(face, pictures[other]).has_value()) << kToolbarOrder[i];
        }
        // Around the picture nothing but the toolbar's face (a gradient from top to bottom, as
        // at the bar's empty end): no text.
        const QRect drawn(*at, shown.size());
        int marks = 0;
        for (int y = 0; y < face.height(); ++y) {
            // The toolbar's face changes from row to row, so each row is compared with the same
            // row 2 pixels in from the bar's right end, where the bar is empty.
            const QRgb background = shot.pixel(shot.width() - 2, place.top() + y);
            for (int x = 0; x < face.width(); ++x) {
                if (!drawn.contains(x, y) && face.pixel(x, y) != background) ++marks;
            }
        }
        EXPECT_EQ(marks, 0) << kToolbarOrder[i] << ": something beside the picture";
        // Only buttons advance through the pictures. Gaps skip this step, so the counter ends at
        // 13 if every button was matched.
        ++picture;
    }
    EXPECT_EQ(picture, pictures.size());
}

TEST_F(MainFramePicturesTest, AMapCommandsButtonIsGreyedWhileNoMapWindowIsOpen) {
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    frame.resize(900, 600);
    frame.show();
    frame.StartUpDone();
    Settle();
    auto* bar = frame.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* zoom = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->toolTip() == "Zoom") zoom = action;
    }
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->isEnabled());
    const QImage greyed = bar->widgetForAction(zoom)->grab().toImage();
    // With the gaps left out, Zoom is the sixth button (Open, New, Copy, Print, About, Zoom), so
    // its picture is piece 5 of the strip.
    const QImage picture = StripPictures()[5];
    EXPECT_FALSE(FindPicture(greyed, picture).has_value()) << "the disabled look, not the picture";

    // Once a map window is open and the toolbar is refreshed, Zoom is enabled and its own picture
    // shows.
    frame.OpenMapWindow();
    frame.RefreshToolbar();
    Settle();
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_TRUE(FindPicture(bar->widgetForAction(zoom)->grab().toImage(), picture).has_value());
}

TEST_F(MainFramePicturesTest, TheWindowsShowTheProgramsIconsAtTheDesktopsSizes) {
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    frame.OpenMapWindow();
    const std::vector<platform::gui::CMDIChildWnd*> children = frame.Children();
    ASSERT_EQ(children.size(), 1u);
    struct Expected {
        QIcon icon;
        const char* stem;
    };
    for (const Expected& expected : {Expected{frame.windowIcon(), ":/vx32/vx32"},
                                     Expected{children.front()->windowIcon(), ":/vx32/document"}}) {
        // For each size the icon must match the PNG named from the stem and the size, such as
        // ":/vx32/document-48.png". Both images are converted to premultiplied ARGB so that a
        // difference in image format alone does not fail the match.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage want(QString("%1-%2.png").arg(expected.stem).arg(size));
            ASSERT_FALSE(want.isNull()) << expected.stem << " " << size;
            EXPECT_EQ(expected.icon.pixmap(size, size)
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      want.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << expected.stem << " at " << size;
        }
    }
    // The frame and the map window must not show the same icon.
    EXPECT_NE(frame.windowIcon().pixmap(32).toImage(),
              children.front()->windowIcon().pixmap(32).toImage());
}

TEST_F(MainFramePicturesTest, TheSplashShowsItsPictureAtThePicturesSize) {
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    CSplashWnd::Enable(true);
    CSplashWnd::Show(&owner);
    auto* splash = owner.findChild<CSplashWnd*>();
    ASSERT_NE(splash, nullptr);
    const QImage picture = Vx32SplashPicture().toImage();
    ASSERT_FALSE(picture.isNull());
    // The splash window is exactly as big as its picture.
    EXPECT_EQ(splash->size(), picture.size());
    // The name is in the picture's upper part; the texts go over its lower band.
    const QImage shown = splash->grab().toImage().convertToFormat(picture.format());
    // Only the top 70 percent is compared with the picture, since text is drawn over the band
    // below. For a picture 300 high, that is rows 0 to 209.
    const int upper = picture.height() * 7 / 10;
    EXPECT_EQ(shown.copy(0, 0, picture.width(), upper), picture.copy(0, 0, picture.width(), upper));
    EXPECT_NE(shown, picture) << "the version and the maker's line are drawn over it";
    // Splash display is switched off again and the splash is deleted before its owner goes out of
    // scope.
    CSplashWnd::Enable(false);
    delete splash;
}

TEST_F(MainFramePicturesTest, TheScrollToolsArrowsArePicturesWithoutText) {
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    CScrollDlg* scroll = frame.ScrollDialog();
    ASSERT_NE(scroll, nullptr);
    scroll->show();
    Settle();
    std::vector<QImage> shown;
    for (int id : {CScrollDlg::kUp, CScrollDlg::kDown, CScrollDlg::kLeft, CScrollDlg::kRight}) {
        auto* button = qobject_cast<QAbstractButton*>(scroll->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->text().isEmpty()) << id;
        // The arrow's icon id is IDI_SCROLL_UP moved by the same distance as the button's id is
        // from kUp.
        const QImage arrow =
            Vx32ScrollArrowIcon(IDI_SCROLL_UP + (id - CScrollDlg::kUp)).pixmap(17, 17).toImage();
        ASSERT_FALSE(arrow.isNull()) << id;
        EXPECT_TRUE(FindPicture(button->grab().toImage(), arrow).has_value()) << id;
        // Each arrow must differ from every arrow checked before it, so the four buttons show four
        // different pictures.
        for (const QImage& other : shown) EXPECT_NE(arrow, other) << id;
        shown.push_back(arrow);
    }
}

}  // namespace
