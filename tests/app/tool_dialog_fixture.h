// The main frame after its start-up with one map window whose view is 400 x 300 pixels and
// shows the map window (1,000,000, 1,000,000)..(1,400,000, 1,300,000): one map unit per
// 1/1000 pixel, so the tool dialogs' results can be worked out by hand. Miles, scale 5.0.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace testing_support {

template <class Base = testing::Test>
class ToolDialogTest : public QtAppTest<Base> {
  protected:
    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 300;

    void SetUp() override {
        QtAppTest<Base>::SetUp();
        RegisterVx32Dialogs();
        WriteFileText("Vx32.tok", "");
        savedUnits_ = g_Settings.units;
        g_Settings.units = Units{};
        frame_ = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame_->OnCreate());
        frame_->OpenMapWindow();
        frame_->show();
        frame_->StartUpDone();
        view_ = GetActiveMapView();
        ASSERT_NE(view_, nullptr);
        view_->setFixedSize(kViewWidth, kViewHeight);
        QApplication::processEvents();
        ASSERT_EQ(view_->width(), kViewWidth);
        ASSERT_EQ(view_->height(), kViewHeight);
        view_->Transform().SetViewport(0, 0, kViewWidth, kViewHeight);
        view_->Transform().SetWindow(1000000.0, 1000000.0, 1400000.0, 1300000.0);
        ASSERT_EQ(view_->Transform().GetWindow(), (MapRect{1000000, 1000000, 1400000, 1300000}));
        // The redraws the tools ask for are counted here instead of drawn.
        view_->OnMessage(kMsgRedrawMap, [this](platform::gui::WPARAM, platform::gui::LPARAM) {
            ++redraws_;
            return platform::gui::LRESULT{0};
        });
    }
    void TearDown() override {
        frame_.reset();
        g_Settings.units = savedUnits_;
        g_ViewMode = kViewModeNormal;
        QtAppTest<Base>::TearDown();
    }

    // Every drop-down menu of the menu bar but Help is enabled (the commands on the bar itself
    // follow their own update handlers).
    bool MainMenusEnabled() const {
        const QList<QAction*> bar = frame_->menuBar()->actions();
        int menus = 0;
        for (qsizetype i = 0; i + 1 < bar.size(); ++i) {
            if (!bar[i]->menu()) continue;
            ++menus;
            if (!bar[i]->isEnabled()) return false;
        }
        return menus > 0;
    }

    RecordingSeam seam_;
    std::unique_ptr<CMainFrame> frame_;
    CVexmoorView* view_ = nullptr;
    int redraws_ = 0;
    Units savedUnits_;
};

}  // namespace testing_support
