#include "platform/gui/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/mdi_arrange.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"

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

// A child window's view goes after the child's own destructors, and what the view holds goes
// with it: a tool window that gives the menus back as it goes asks for every command's state.
// The route then no longer reaches the child or its view.
TEST_F(RoutingTest, AChildWindowThatIsGoingIsOutOfTheCommandRoute) {
    class AsksOnItsWay : public QObject {
      public:
        AsksOnItsWay(QObject* parent, CMDIFrameWnd& frame, std::vector<bool>& enabled)
            : QObject(parent), frame_(frame), enabled_(enabled) {}
        ~AsksOnItsWay() override { enabled_.push_back(frame_.CommandEnabled(1)); }

      private:
        CMDIFrameWnd& frame_;
        std::vector<bool>& enabled_;
    };
    std::vector<bool> enabled;
    new AsksOnItsWay(view_, frame_, enabled);
    frame_.show();
    delete child_;
    child_ = nullptr;
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_TRUE(enabled[0]) << "the frame and the application still handle it";
    EXPECT_EQ(frame_.MDIGetActive(), nullptr);
    EXPECT_TRUE(frame_.Children().empty());
}

// A document with a title, as a program's documents name their windows.
class TitledDocument : public CDocument {
  public:
    explicit TitledDocument(std::string title) : title_(std::move(title)) {}
    std::string GetTitle() const override { return title_; }

  private:
    std::string title_;
};

// An MDI frame with a Window menu and child windows on titled documents.
class WindowListTest : public testing::Test {
  protected:
    void SetUp() override {
        frame_.LoadMenu({{0, "&File"},
                         {1, "E&xit", 4},
                         {0, "&Window"},
                         {1, "&Cascade", ID_WINDOW_CASCADE},
                         {1, "&Tile", ID_WINDOW_TILE_HORZ},
                         {0, "&Help"},
                         {1, "&About", 3}});
    }

    CMDIChildWnd* AddWindow(CDocument& document) {
        auto* child = new CMDIChildWnd;
        auto* view = new CView;
        child->SetView(view);
        view->SetDocument(&document);
        frame_.AddChild(child);
        return child;
    }

    // Handles the events in hand: deferred deletions and the titles given after them.
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The Window menu's items after it was about to open: texts, and "*" before a checked
    // one.
    std::vector<std::string> WindowMenu() {
        QMenu* menu = frame_.menuBar()->actions()[1]->menu();
        emit menu->aboutToShow();
        std::vector<std::string> items;
        for (QAction* item : menu->actions()) {
            items.push_back(item->isSeparator()
                                ? std::string("-")
                                : (item->isChecked() ? "*" : "") + item->text().toStdString());
        }
        return items;
    }

    int appFirst_ = (testing_support::GuiTestApp(), 0);  // widgets below need it
    CWinApp app_;
    CMDIFrameWnd frame_;
    TitledDocument map_{"Default"};
    TitledDocument other_{"Fish & Chips"};
};

// Each window is titled by its document, numbered ":1", ":2" while the document has several;
// the Window menu lists them at its end in the order they were made, the active one checked,
// and choosing one activates it.
TEST_F(WindowListTest, TheWindowMenuListsTheWindowsByTitleAndActivatesTheOneChosen) {
    CMDIChildWnd* first = AddWindow(map_);
    CMDIChildWnd* second = AddWindow(map_);
    CMDIChildWnd* third = AddWindow(other_);
    Settle();
    EXPECT_EQ(first->windowTitle().toStdString(), "Default:1");
    EXPECT_EQ(second->windowTitle().toStdString(), "Default:2");
    EXPECT_EQ(third->windowTitle().toStdString(), "Fish & Chips");
    const std::vector<std::string> listed = {"&Cascade",     "&Tile",        "-",
                                             "&1 Default:1", "&2 Default:2", "*&3 Fish && Chips"};
    EXPECT_EQ(WindowMenu(), listed);
    EXPECT_EQ(WindowMenu(), listed) << "listed once, however often the menu opens";

    QMenu* menu = frame_.menuBar()->actions()[1]->menu();
    menu->actions()[3]->trigger();
    EXPECT_EQ(frame_.MDIGetActive(), first);
    EXPECT_EQ(WindowMenu()[3], "*&1 Default:1");
    EXPECT_EQ(WindowMenu()[5], "&3 Fish && Chips");
    // The ids of the framework's window list: the second window is 0xFF01.
    frame_.SendMessage(WM_COMMAND, static_cast<WPARAM>(AFX_IDM_FIRST_MDICHILD + 1));
    EXPECT_EQ(frame_.MDIGetActive(), second);
    EXPECT_TRUE(frame_.CommandEnabled(AFX_IDM_FIRST_MDICHILD + 2));
    EXPECT_FALSE(frame_.CommandEnabled(AFX_IDM_FIRST_MDICHILD + 3)) << "no fourth window";
}

// A window that closes leaves its document's other window alone, no longer numbered; a
// minimised window chosen from the list comes back in its normal size.
TEST_F(WindowListTest, AClosedWindowLeavesTheListAndTheNumbersOfItsDocument) {
    CMDIChildWnd* first = AddWindow(map_);
    CMDIChildWnd* second = AddWindow(map_);
    frame_.show();
    Settle();
    ASSERT_EQ(second->windowTitle().toStdString(), "Default:2");
    second->close();
    Settle();
    EXPECT_EQ(first->windowTitle().toStdString(), "Default");
    EXPECT_EQ(WindowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "*&1 Default"}));

    CMDIChildWnd* again = AddWindow(other_);
    first->showMinimized();
    frame_.SendMessage(WM_COMMAND, static_cast<WPARAM>(AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(frame_.MDIGetActive(), first);
    EXPECT_FALSE(first->isMinimized());
    again->close();
    Settle();
    EXPECT_EQ(WindowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "*&1 Default"}));
}

// Menus without the framework's window commands get no list.
TEST_F(WindowListTest, OnlyTheWindowMenuListsTheWindows) {
    AddWindow(map_);
    Settle();
    QMenu* file = frame_.menuBar()->actions()[0]->menu();
    emit file->aboutToShow();
    EXPECT_EQ(file->actions().size(), 1);
}

// View, Toolbar and Status Bar hide and show their bar, checked while it shows; a frame
// without the bar has the command greyed.
TEST_F(RoutingTest, TheToolbarAndStatusBarSwitchesHideAndShowTheirBars) {
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        EXPECT_FALSE(frame_.CommandEnabled(id)) << id << ": the frame has no such bar yet";
    }
    QToolBar* bar = frame_.LoadToolBar({{4, "Draw"}});
    frame_.CreateStatusBar(2);
    frame_.show();
    const auto check = [this](int id) {
        CCmdUI ui(id);
        frame_.UpdateCommandUI(ui);
        return ui.enabled ? ui.checked : -1;
    };
    EXPECT_EQ(check(ID_VIEW_TOOLBAR), 1);
    EXPECT_EQ(check(ID_VIEW_STATUS_BAR), 1);
    frame_.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(check(ID_VIEW_TOOLBAR), 0);
    frame_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame_.statusBar()->isVisible());
    EXPECT_EQ(check(ID_VIEW_STATUS_BAR), 0);
    frame_.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    frame_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame_.statusBar()->isVisible());
    EXPECT_EQ(check(ID_VIEW_TOOLBAR), 1);
    platform::gui::RegisterStatusBar(nullptr);
}

// A child window made maximised before its frame showed (as the first map window is) and then
// shown in its normal size takes the place Window, Cascade gives it: the whole room for the
// one window, not the title bar that its view's size would give it. A place given to it after
// that is its own: maximised and restored again, it goes back there.
TEST_F(RoutingTest, AWindowFirstShownInItsNormalSizeTakesItsCascadePlace) {
    child_->showMaximized();
    frame_.resize(800, 600);
    frame_.show();
    QCoreApplication::processEvents();
    const QRect room = frame_.MdiArea()->viewport()->rect();
    child_->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(child_->geometry(), room);

    const QRect own(40, 30, 300, 200);
    child_->setGeometry(own);
    child_->showMaximized();
    QCoreApplication::processEvents();
    child_->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(child_->geometry(), own);
}

// A child window added to a frame that shows takes its cascade place at once: the second
// window lies a title bar's height right of and below the first.
TEST_F(RoutingTest, AWindowAddedToAShownFrameTakesItsCascadePlace) {
    frame_.resize(800, 600);
    frame_.show();
    QCoreApplication::processEvents();
    auto* second = new CMDIChildWnd;
    second->SetView(new CView);
    frame_.AddChild(second);
    QCoreApplication::processEvents();
    const QRect room = frame_.MdiArea()->viewport()->rect();
    const int step = second->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, second);
    EXPECT_EQ(second->geometry(), Cascade(2, room, step).back());
    EXPECT_GE(second->width(), room.width() / 2) << "a window to work in";
    EXPECT_GE(second->height(), room.height() / 2);
    delete second;
}

// Window, Cascade, Tile and Arrange Icons on three child windows, the first maximised as a new
// map window is.
TEST_F(RoutingTest, TheWindowCommandsCascadeTileAndArrangeTheChildWindows) {
    auto* second = new CMDIChildWnd;
    second->SetView(new CView);
    frame_.AddChild(second);
    auto* third = new CMDIChildWnd;
    third->SetView(new CView);
    frame_.AddChild(third);
    frame_.resize(800, 600);
    frame_.show();
    child_->showMaximized();
    QCoreApplication::processEvents();
    const QRect room = frame_.MdiArea()->viewport()->rect();
    const std::vector<CMDIChildWnd*> windows = {child_, second, third};

    ASSERT_TRUE(frame_.CommandEnabled(ID_WINDOW_CASCADE));
    frame_.SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    // From the back to the front; the window in front (the maximised one) stays in front.
    const QList<QMdiSubWindow*> stack = frame_.MdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.back(), child_);
    for (qsizetype i = 0; i < stack.size(); ++i) {
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_TRUE(room.contains(stack[i]->geometry())) << i;
        EXPECT_GE(stack[i]->width(), room.width() / 2) << i << " a window to work in";
        EXPECT_GE(stack[i]->height(), room.height() / 2) << i;
        if (i == 0) continue;
        EXPECT_GT(stack[i]->x(), stack[i - 1]->x()) << i << " right of the one behind";
        EXPECT_GT(stack[i]->y(), stack[i - 1]->y()) << i << " below the one behind";
    }

    ASSERT_TRUE(frame_.CommandEnabled(ID_WINDOW_TILE_HORZ));
    frame_.SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    QRegion covered;
    int height = 0;
    for (CMDIChildWnd* window : windows) {
        EXPECT_EQ(window->width(), room.width()) << "one above the other, at full width";
        EXPECT_TRUE(covered.intersected(window->geometry()).isEmpty()) << "no overlap";
        covered += window->geometry();
        height += window->height();
    }
    EXPECT_EQ(height, room.height());

    // Two windows minimised, left where they happen to be; Arrange Icons lines them up along
    // the bottom, and Tile then shares the room above them.
    second->showMinimized();
    third->showMinimized();
    second->move(300, 40);
    third->move(10, 200);
    ASSERT_TRUE(frame_.CommandEnabled(ID_WINDOW_ARRANGE));
    frame_.SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE);
    EXPECT_EQ(second->geometry().bottom(), room.bottom());
    EXPECT_EQ(third->geometry().bottom(), room.bottom());
    EXPECT_EQ(std::min(second->x(), third->x()), 0);
    EXPECT_EQ(std::max(second->x(), third->x()), std::min(second->width(), third->width()));
    frame_.SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(child_->geometry(), QRect(0, 0, room.width(), std::min(second->y(), third->y())));

    delete second;
    delete third;
    delete child_;
    QCoreApplication::processEvents();
    for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
        EXPECT_FALSE(frame_.CommandEnabled(id)) << id << ": no window to lay out";
    }
}

}  // namespace

namespace {

using platform::gui::ArrangeIcons;
using platform::gui::TileHorizontally;

struct TileCase {
    const char* name;
    int count;
    std::vector<QRect> rects;
};

class TileTest : public testing::TestWithParam<TileCase> {};

// Tiles in an area of 800 x 600 from (10, 20).
TEST_P(TileTest, WindowsCoverTheAreaInColumns) {
    EXPECT_EQ(TileHorizontally(GetParam().count, QRect(10, 20, 800, 600)), GetParam().rects);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TileTest,
    testing::Values(
        TileCase{"None", 0, {}}, TileCase{"One", 1, {QRect(10, 20, 800, 600)}},
        TileCase{"TwoOneAboveTheOther", 2, {QRect(10, 20, 800, 300), QRect(10, 320, 800, 300)}},
        TileCase{"Three",
                 3,
                 {QRect(10, 20, 800, 200), QRect(10, 220, 800, 200), QRect(10, 420, 800, 200)}},
        TileCase{"FourInTwoColumns",
                 4,
                 {QRect(10, 20, 400, 300), QRect(10, 320, 400, 300), QRect(410, 20, 400, 300),
                  QRect(410, 320, 400, 300)}},
        TileCase{"FiveTheLastColumnTakesOneMore",
                 5,
                 {QRect(10, 20, 400, 300), QRect(10, 320, 400, 300), QRect(410, 20, 400, 200),
                  QRect(410, 220, 400, 200), QRect(410, 420, 400, 200)}}),
    testing_support::CaseName());

// Three windows cascade in steps of 20 in an area of 400 x 300 from (10, 20), each 360 x 260;
// eight go back to the corner once a window would be smaller than half the area (7 steps of 20
// fit in 150, the half of 300).
TEST(CascadeTest, WindowsStepDownFromTheCornerAndBeginAgainBelowHalfTheArea) {
    EXPECT_EQ(platform::gui::Cascade(3, QRect(10, 20, 400, 300), 20),
              (std::vector<QRect>{QRect(10, 20, 360, 260), QRect(30, 40, 360, 260),
                                  QRect(50, 60, 360, 260)}));
    const std::vector<QRect> many = platform::gui::Cascade(9, QRect(0, 0, 400, 300), 20);
    ASSERT_EQ(many.size(), 9u);
    EXPECT_EQ(many[7], QRect(140, 140, 260, 160));
    EXPECT_EQ(many[8], QRect(0, 0, 260, 160));
}

// Icons of 160 x 30 in an area 400 wide: two to a row along the bottom, the third above.
TEST(ArrangeIconsTest, IconsLineUpAlongTheBottomInRowsUpwards) {
    const std::vector<QSize> sizes(3, QSize(160, 30));
    EXPECT_EQ(ArrangeIcons(sizes, QRect(0, 0, 400, 300)),
              (std::vector<QPoint>{QPoint(0, 270), QPoint(160, 270), QPoint(0, 240)}));
}

}  // namespace
