#include "platform/gui/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <string>
#include <vector>

#include "platform/gui/view.h"
#include "tests/platform/gui/gui_test_app.h"

namespace {

using namespace platform::gui;

// An MDI frame with one child window, its view and document, and the application; each
// handles some of the ids 1..5 and notes which one ran.
class RoutingTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        child_ = new CMDIChildWnd;
        view_ = new CView;
        child_->SetView(view_);
        view_->SetDocument(&document_);
        frame_.AddChild(child_);
        Handle(view_, "view", {1});
        Handle(&document_, "document", {1, 2});
        Handle(child_, "child", {1, 2, 3});
        Handle(&frame_, "frame", {1, 2, 3, 4});
        Handle(&app_, "app", {1, 2, 3, 4, 5});
    }
    void Handle(CCmdTarget* target, std::string name, std::vector<int> ids) {
        for (int id : ids) target->OnCommand(id, [this, name] { ran_.push_back(name); });
    }

    int appFirst_ = (testing_support::GuiTestApp(), 0);  // widgets below need it
    CWinApp app_;
    CMDIFrameWnd frame_;
    CDocument document_;
    CMDIChildWnd* child_ = nullptr;
    CView* view_ = nullptr;
    std::vector<std::string> ran_;
};

TEST_F(RoutingTest, ACommandGoesToTheFirstTargetOfTheFrameworksOrder) {
    EXPECT_EQ(frame_.MDIGetActive(), child_);
    EXPECT_EQ(frame_.GetActiveView(), view_);
    for (int id = 1; id <= 6; ++id) frame_.SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    EXPECT_EQ(ran_, (std::vector<std::string>{"view", "document", "child", "frame", "app"}));
}

TEST_F(RoutingTest, MenusFromTheirTableAreRoutedAndUpdated) {
    frame_.LoadMenu({{0, "&File"},
                     {1, "&Update\tAlt+U", 1},
                     {1, nullptr},
                     {1, "&Recent"},
                     {2, "&One", 5},
                     {0, "&Draw"},
                     {1, "Show &All", 4},
                     {1, "&Unhandled", 9},
                     {0, "&Help"},
                     {1, "&About", 3}});
    view_->OnUpdateCommand(4, [](CCmdUI& ui) { ui.SetCheck(1); });
    QAction* all = frame_.FindMenuItem(4);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text().toStdString(), "Show &All");
    QMenu* draw = frame_.menuBar()->actions()[1]->menu();
    ASSERT_NE(draw, nullptr);
    emit draw->aboutToShow();
    EXPECT_TRUE(all->isChecked());
    EXPECT_TRUE(all->isEnabled());
    EXPECT_FALSE(frame_.FindMenuItem(9)->isEnabled());  // nobody handles 9
    frame_.FindMenuItem(5)->trigger();
    frame_.FindMenuItem(4)->trigger();
    EXPECT_EQ(ran_, (std::vector<std::string>{"app", "frame"}));

    frame_.EnableMainMenus(false);
    const auto top = frame_.menuBar()->actions();
    EXPECT_FALSE(top[0]->isEnabled());
    EXPECT_FALSE(top[1]->isEnabled());
    EXPECT_TRUE(top[2]->isEnabled());  // Help stays
}

TEST_F(RoutingTest, AnActiveChildShowsItsOwnMenuWithCommandsOnTheBar) {
    frame_.LoadMenu({{0, "&File"}, {1, "E&xit", 4}, {0, "&Help"}, {1, "&About", 3}});
    auto* second = new CMDIChildWnd;
    second->SetView(new CView);
    second->SetMenu({{0, "&Draw"},
                     {1, "&Update", 1},
                     {0, "&Zoom", 2},
                     {0, "&Options", 9},
                     {0, "&Help"},
                     {1, "&About", 3}});
    frame_.AddChild(second);
    auto texts = [this] {
        std::vector<std::string> shown;
        for (QAction* action : frame_.menuBar()->actions()) {
            shown.push_back(action->text().toStdString());
        }
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"&Draw", "&Zoom", "&Options", "&Help"}));
    QAction* zoom = frame_.FindMenuItem(2);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->menu(), nullptr) << "a command on the bar itself";
    frame_.RefreshToolbar();
    EXPECT_TRUE(zoom->isEnabled()) << "the frame handles 2";
    EXPECT_FALSE(frame_.FindMenuItem(9)->isEnabled()) << "nobody handles 9";
    zoom->trigger();
    EXPECT_EQ(ran_, (std::vector<std::string>{"frame"})) << "the second child handles nothing";

    // Greyed menus keep their commands greyed, whatever the update handlers say.
    frame_.EnableMainMenus(false);
    frame_.RefreshToolbar();
    EXPECT_FALSE(zoom->isEnabled());
    EXPECT_TRUE(frame_.menuBar()->actions().back()->isEnabled());
    frame_.EnableMainMenus(true);
    EXPECT_TRUE(zoom->isEnabled());

    // The first child has no menu of its own: the frame's shows while it is active.
    frame_.MdiArea()->setActiveSubWindow(child_);
    EXPECT_EQ(texts(), (std::vector<std::string>{"&File", "&Help"}));
    frame_.MdiArea()->setActiveSubWindow(second);
    EXPECT_EQ(texts(), (std::vector<std::string>{"&Draw", "&Zoom", "&Options", "&Help"}));
    delete child_;
    child_ = nullptr;
    delete second;
    EXPECT_EQ(texts(), (std::vector<std::string>{"&File", "&Help"}));
}

TEST_F(RoutingTest, ToolbarButtonsFollowTheirUpdateHandlers) {
    bool enabled = false;
    frame_.OnUpdateCommand(4, [&](CCmdUI& ui) { ui.Enable(enabled); });
    QToolBar* bar = frame_.LoadToolBar({{4, "Draw"}, {0, nullptr}, {9, "None"}});
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_FALSE(bar->actions()[0]->isEnabled());
    enabled = true;
    frame_.RefreshToolbar();
    EXPECT_TRUE(bar->actions()[0]->isEnabled());
    EXPECT_FALSE(bar->actions()[2]->isEnabled());
}

TEST_F(RoutingTest, ToolbarButtonsFollowTheActiveChildAsSoonAsItIsActivated) {
    QToolBar* bar = frame_.LoadToolBar({{7, "Map only"}});
    QAction* button = bar->actions()[0];
    EXPECT_FALSE(button->isEnabled()) << "nobody handles 7 yet";
    auto* second = new CMDIChildWnd;
    auto* secondView = new CView;
    second->SetView(secondView);
    secondView->OnCommand(7, [] {});
    frame_.AddChild(second);
    frame_.MdiArea()->setActiveSubWindow(second);
    EXPECT_TRUE(button->isEnabled()) << "the new active child's view handles 7";
    frame_.MdiArea()->setActiveSubWindow(child_);
    EXPECT_FALSE(button->isEnabled());
    delete second;
}

}  // namespace
