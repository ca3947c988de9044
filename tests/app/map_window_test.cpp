#include "app/map_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/shell_dialogs.h"
#include "app/dialogs/text_input_dlg.h"
#include "app/main_frame.h"
#include "app/search/point_group_dlg.h"
#include "app/splash_wnd.h"
#include "app/view/scroll_dlg.h"
#include "app/view/zoom_dlg.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/map_view_fixture.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

// The main frame's input-file timer: a running timer of 1000 ms among the frame's own timers.
bool PollTimerRuns(const CMainFrame& frame) {
    for (const QTimer* timer : frame.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive() && timer->interval() == static_cast<int>(CMainFrame::kPollTimerMs)) {
            return true;
        }
    }
    return false;
}

class MapWindowTest : public testing_support::QtAppTest<> {
  protected:
    void TearDown() override {
        CSplashWnd::Enable(false);
        g_ViewMode = kViewModeNormal;
        QtAppTest::TearDown();
    }

    // Paints every map window of the frame now (their OnDraw on the screen picture).
    static void PaintViews(CMainFrame& frame) {
        for (QWidget* widget : frame.findChildren<QWidget*>()) {
            if (auto* view = dynamic_cast<CVexmoorView*>(widget)) {
                view->Invalidate();
                view->UpdateWindow();
            }
        }
        QApplication::processEvents();
    }
};

TEST_F(MapWindowTest, InputPollStartsAtTheFirstDrawingAfterTheSplashIsGone) {
    CSplashWnd::Enable(true);
    CMainFrame frame;
    CSplashWnd::Show(&frame);
    // The splash also goes by its own timer after half a second, and a loaded machine can take
    // that long to make the map window: the timer is stopped, so that the key below hides it.
    for (QWidget* widget : frame.findChildren<QWidget*>()) {
        if (auto* splash = dynamic_cast<CSplashWnd*>(widget))
            splash->KillTimer(CSplashWnd::kTimerId);
    }
    frame.OpenMapWindow();
    frame.show();
    g_ViewMode = kViewModeZoom;
    PaintViews(frame);
    EXPECT_FALSE(PollTimerRuns(frame)) << "no drawing is complete while the splash is up";
    EXPECT_EQ(g_ViewMode, kViewModeZoom);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    ASSERT_TRUE(CSplashWnd::HideOnInput(&key));
    PaintViews(frame);
    EXPECT_TRUE(PollTimerRuns(frame));
    EXPECT_EQ(g_ViewMode, kViewModeNormal) << "the first completed drawing ends any mouse mode";

    frame.StartUpDone();
    frame.close();
    EXPECT_FALSE(PollTimerRuns(frame)) << "the frame's destruction kills it";
}

TEST_F(MapWindowTest, WithoutSplashTheFirstDrawingStartsThePoll) {
    CMainFrame frame;
    CSplashWnd::Show(&frame);
    ASSERT_FALSE(CSplashWnd::IsUp());
    frame.OpenMapWindow();
    frame.show();
    PaintViews(frame);
    EXPECT_TRUE(PollTimerRuns(frame));
}

}  // namespace

namespace {

// A main frame made as at start-up (its tool dialogs, menus and keys), 1000 x 800, with one map
// window whose view shows a full redraw of the window 1,000,000 .. 1,800,000 wide.
class MapWindowFrameTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        testing_support::WriteFileText("Vx32.tok", "");
        g_Project.Initialize();  // as the program does before the frame
        frame_ = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame_->OnCreate());
        frame_->resize(1000, 800);
        frame_->show();
        frame_->OpenMapWindow();
        frame_->StartUpDone();
        Settle();
        view_ = GetActiveMapView();
        ASSERT_NE(view_, nullptr);
        ASSERT_FALSE(view_->FirstDrawingPending()) << view_->width() << "x" << view_->height();
        view_->Transform().SetWindow(1000000, 2000000, 1800000, 2600000);
        view_->SendMessage(kMsgRedrawMap);
    }
    void TearDown() override {
        frame_.reset();
        g_ViewMode = kViewModeNormal;
        QtAppTest::TearDown();
    }
    static void Settle() {
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    std::vector<std::string> MenuBarTexts() const {
        std::vector<std::string> texts;
        for (QAction* action : frame_->menuBar()->actions()) {
            texts.push_back(action->text().toStdString());
        }
        return texts;
    }

    testing_support::RecordingSeam seam_;
    std::unique_ptr<CMainFrame> frame_;
    CVexmoorView* view_ = nullptr;
};

TEST_F(MapWindowFrameTest, TheMapWindowsMenuShowsWhileOneIsActive) {
    EXPECT_EQ(MenuBarTexts(),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Draw", "&Options", "S&croll",
                                        "&Id", "&Search", "&Route", "&GPS", "&Labels", "&Zoom",
                                        "&Window", "&@Clear", "&Help"}));
    // Commands without a handler (Edit, Undo) are greyed; the view's own are not.
    frame_->RefreshToolbar();
    EXPECT_TRUE(frame_->FindMenuItem(ID_OPTIONS)->isEnabled());
    EXPECT_TRUE(frame_->FindMenuItem(ID_ROUTE)->isEnabled());
    EXPECT_TRUE(frame_->FindMenuItem(ID_ZOOM)->isEnabled());
    EXPECT_TRUE(frame_->FindMenuItem(ID_SCROLL_TOOL)->isEnabled());
    EXPECT_TRUE(frame_->CommandEnabled(ID_DRAW_OVERALL_MAP));
    EXPECT_TRUE(frame_->CommandEnabled(ID_WINDOW_NEW));
    EXPECT_TRUE(frame_->CommandEnabled(ID_SEARCH_STREET_NAME));
    EXPECT_FALSE(frame_->CommandEnabled(ID_EDIT_UNDO));
    EXPECT_TRUE(frame_->CommandEnabled(ID_SAVE_PICTURE[1]));

    for (auto* child : frame_->Children()) delete child;
    Settle();
    EXPECT_EQ(MenuBarTexts(), (std::vector<std::string>{"&File", "&Help"}));
    EXPECT_FALSE(frame_->CommandEnabled(ID_DRAW_OVERALL_MAP));
    EXPECT_EQ(GetActiveMapView(), nullptr);
}

// Slot K (11) from the Draw menu: Save asks for the description and copies the view's two
// temporary pictures; Restore shows the saved picture again; Delete asks first.
TEST_F(MapWindowFrameTest, PictureSlotsAreSavedRestoredAndDeletedFromTheDrawMenu) {
    constexpr int kSlot = 11;
    std::string saved1;
    std::string saved2;
    PictureFileNames(kSlot, saved1, saved2);
    const auto menuTexts = [&] {
        std::vector<std::string> v;
        for (int id : {32845, 32851, 32867}) {
            QAction* item = frame_->FindMenuItem(id);
            v.push_back(item ? item->text().toStdString() : "(none)");
        }
        return v;
    };
    const QRgb shown = view_->ScreenImage().pixel(10, 10);
    InstallShellDialogs();  // as the program does at start-up

    std::string caption;
    seam_.AnswerDialog([&](platform::ModalDialog& d) {
        d.OpenHidden();
        caption = d.DialogCaption();
        EXPECT_EQ(d.SetControlText(CTextInputDlg::kEditControl, "north yard"), 1);
        EXPECT_EQ(d.PressButton(platform::IDOK), 1);
        return d.EndCode();
    });
    ASSERT_TRUE(frame_->OnCommandMessage(32845));
    Settle();
    EXPECT_EQ(caption, "Save Screen Picture");
    const std::vector<uint8_t> temp1 = testing_support::ReadFileBytes(view_->GetTempPictureName(0));
    const std::vector<uint8_t> temp2 = testing_support::ReadFileBytes(view_->GetTempPictureName(1));
    ASSERT_FALSE(temp2.empty());
    EXPECT_EQ(testing_support::ReadFileBytes(saved1), temp1);
    EXPECT_EQ(testing_support::ReadFileBytes(saved2), temp2);
    const ScreenPictureSlot& record = g_Project.pictures[kSlot];
    EXPECT_STREQ(record.description, "north yard");
    const MapRect window = view_->LastRedrawWindow();
    EXPECT_EQ((MapRect{record.x0, record.y0, record.x1, record.y1}), window);
    const auto client = view_->GetClientRect();
    EXPECT_EQ(record.clientRight - record.clientLeft, client.Width());
    EXPECT_EQ(record.clientBottom - record.clientTop, client.Height());
    EXPECT_EQ(record.zoomed, view_->parentWidget()->isMaximized() ? 1u : 0u);
    EXPECT_EQ(menuTexts(), std::vector<std::string>(3, "&K. north yard"));

    // Another picture on the screen, then the slot's again.
    g_Settings.backgroundColor = 0x00332211;
    view_->SendMessage(kMsgRedrawMap);
    ASSERT_NE(view_->ScreenImage().pixel(10, 10), shown);
    ASSERT_TRUE(frame_->OnCommandMessage(32851));
    Settle();
    EXPECT_EQ(view_->ScreenImage().pixel(10, 10), shown);

    // No keeps everything.
    seam_.TakeBoxTexts();
    seam_.Answer(platform::IDNO);
    ASSERT_TRUE(frame_->OnCommandMessage(32867));
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"Do you want to delete picture \"north yard\"?"});
    EXPECT_EQ(testing_support::ReadFileBytes(saved2), temp2);
    EXPECT_STREQ(record.description, "north yard");
    EXPECT_EQ(menuTexts(), std::vector<std::string>(3, "&K. north yard"));

    seam_.Answer(platform::IDYES);
    ASSERT_TRUE(frame_->OnCommandMessage(32867));
    EXPECT_EQ(seam_.TakeBoxTexts().size(), 1u);
    EXPECT_FALSE(platform::PathExists(saved1));
    EXPECT_FALSE(platform::PathExists(saved2));
    EXPECT_EQ(menuTexts(), std::vector<std::string>(3, "&K. "));
    ASSERT_TRUE(frame_->OnCommandMessage(32851));
    Settle();
    EXPECT_EQ(seam_.Status(0), "Picture file not found");
}

// A paint of the view, here asked for by InvalidateActiveView, brings the slot items up to date.
TEST_F(MapWindowFrameTest, EveryPaintShowsTheSlotDescriptionsInTheDrawMenu) {
    std::strcpy(g_Project.pictures[2].description, "harbour");
    ASSERT_NE(frame_->FindMenuItem(ID_RESTORE_PICTURE[2]), nullptr);
    EXPECT_EQ(frame_->FindMenuItem(ID_RESTORE_PICTURE[2])->text().toStdString(), "&B. ");
    InvalidateActiveView();
    Settle();
    for (int id : {ID_SAVE_PICTURE[2], ID_RESTORE_PICTURE[2], ID_DELETE_PICTURE[2]}) {
        EXPECT_EQ(frame_->FindMenuItem(id)->text().toStdString(), "&B. harbour") << id;
    }
}

TEST_F(MapWindowFrameTest, TheKeysReachTheMapView) {
    std::map<std::string, QShortcut*> keys;
    for (QShortcut* shortcut : frame_->findChildren<QShortcut*>()) {
        keys[shortcut->key().toString().toStdString()] = shortcut;
    }
    for (const char* key : {"Alt+M", "Alt+U", "Alt+P", "Alt+Up", "Alt+Down", "Alt+Left",
                            "Alt+Right", "Ctrl+C", "Ctrl+Ins", "Ctrl+P", "Ctrl+N"}) {
        EXPECT_EQ(keys.count(key), 1u) << key;
    }
    ASSERT_EQ(keys.count("Alt+M"), 1u);
    emit keys["Alt+M"]->activated();  // Draw Overall Map without a map: 15,000,000 ..
    const MapRect window = view_->Transform().GetWindow();
    EXPECT_LE(window.x1, 15000000);
    EXPECT_GE(window.x2, 20000000);
    Settle();
    EXPECT_EQ(view_->LastRedrawWindow(), window);

    ASSERT_EQ(keys.count("Alt+Right"), 1u);
    g_Project.halfStepScroll = 0;
    emit keys["Alt+Right"]->activated();
    EXPECT_EQ(view_->Transform().GetWindow().x1, window.x2);
}

// The main window's title names the program, "VX32", whatever the map window's state: while
// the map window is maximised, its title follows in brackets, as multi-document programs show
// it: the name of the project (the start's "Default.PJ1").
TEST_F(MapWindowFrameTest, TheTitleNamesTheProgramWhetherTheMapWindowIsMaximisedOrNot) {
    auto* child = dynamic_cast<CChildFrame*>(frame_->MDIGetActive());
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->isMaximized()) << "a new map window opens maximised";
    EXPECT_EQ(frame_->windowTitle().toStdString(), "VX32 - [Default]");
    child->showNormal();
    Settle();
    EXPECT_EQ(frame_->windowTitle().toStdString(), "VX32");
    child->showMaximized();
    Settle();
    EXPECT_EQ(frame_->windowTitle().toStdString(), "VX32 - [Default]");
    delete child;
    Settle();
    EXPECT_EQ(frame_->windowTitle().toStdString(), "VX32") << "no map window";
}

TEST_F(MapWindowFrameTest, NewWindowOpensAnotherViewOfTheSameDocument) {
    CVexmoorDoc* doc = g_Doc;
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(frame_->OnCommandMessage(ID_WINDOW_NEW));
    Settle();
    ASSERT_EQ(frame_->Children().size(), 2u);
    EXPECT_EQ(g_Doc, doc);
    EXPECT_EQ(doc->Views().size(), 2u);
    EXPECT_NE(GetActiveMapView(), view_) << "the new window is active";
    // Told apart by their titles: the project's name and the window's number.
    EXPECT_EQ(frame_->Children()[0]->windowTitle().toStdString(), "Default:1");
    EXPECT_EQ(frame_->Children()[1]->windowTitle().toStdString(), "Default:2");
    EXPECT_EQ(frame_->windowTitle().toStdString(), "VX32 - [Default:2]");

    const int refreshed = testing_support::CountStatus(seam_, "Ready");
    CVexmoorDoc::PostRefresh(1);
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Ready"), refreshed + 2);

    delete frame_->Children().front();
    EXPECT_EQ(g_Doc, doc) << "the other window keeps the document";
    delete frame_->Children().front();
    EXPECT_EQ(g_Doc, nullptr);

    // A position list with no map window refreshes nothing.
    frame_->SetInputPoll([] { return int16_t{1}; });
    frame_->OnTimer(CMainFrame::kPollTimerId);
    Settle();

    EXPECT_TRUE(frame_->OnCommandMessage(ID_NEW_MAP_WINDOW));
    ASSERT_EQ(frame_->Children().size(), 1u);
    auto* child = dynamic_cast<CChildFrame*>(frame_->Children().front());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(g_Doc, child->Document().get());
}

TEST_F(MapWindowFrameTest, ZoomChosenTwiceEndsTheToolAndRepaintsWithoutARedraw) {
    Settle();
    const QImage shown = view_->ScreenImage().copy();
    const int redraws = testing_support::CountStatus(seam_, "Drawing streets...");
    CZoomDlg* zoom = frame_->ZoomDialog();
    ASSERT_NE(zoom, nullptr);

    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    EXPECT_EQ(g_ViewMode, kViewModeZoom);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->BoundView(), view_);
    EXPECT_NE(view_->ScreenImage(), shown) << "the rubber box is drawn";
    EXPECT_FALSE(frame_->menuBar()->actions().front()->isEnabled());

    EXPECT_TRUE(frame_->OnCommandMessage(ID_TOOL_ZOOM));
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_EQ(view_->ScreenImage(), shown) << "the picture covers the rubber box";
    EXPECT_TRUE(frame_->menuBar()->actions().front()->isEnabled());
    Settle();
    EXPECT_EQ(testing_support::CountStatus(seam_, "Drawing streets..."), redraws);
}

TEST_F(MapWindowFrameTest, TheZoomRectangleGoesWhenTheMapWindowIsResizedInZoomMode) {
    CZoomDlg* zoom = frame_->ZoomDialog();
    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    ASSERT_EQ(zoom->BoundView(), view_);
    auto* child = frame_->MDIGetActive();
    child->showNormal();
    child->resize(500, 400);
    EXPECT_EQ(zoom->BoundView(), nullptr);
    EXPECT_EQ(zoom->Rect(), MapRect{});
}

TEST_F(MapWindowFrameTest, TheZoomRectangleGoesWhenTheProgramIsDeactivatedInZoomMode) {
    CZoomDlg* zoom = frame_->ZoomDialog();
    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    frame_->OnActivateApp(true);
    EXPECT_EQ(zoom->BoundView(), view_);
    frame_->OnActivateApp(false);
    EXPECT_EQ(zoom->BoundView(), nullptr);

    // Outside zoom mode the tool keeps its state.
    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    ASSERT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    EXPECT_EQ(zoom->BoundView(), view_);
    EXPECT_TRUE(frame_->OnCommandMessage(ID_ZOOM));
    ASSERT_EQ(g_ViewMode, kViewModeNormal);
    frame_->OnActivateApp(false);
    EXPECT_EQ(zoom->BoundView(), view_);
}

TEST_F(MapWindowFrameTest, ScrollToolRecentresOnAClickUntilTheDialogEndsIt) {
    EXPECT_TRUE(frame_->OnCommandMessage(ID_SCROLL_TOOL));
    EXPECT_EQ(g_ViewMode, kViewModeScroll);
    EXPECT_TRUE(frame_->ScrollDialog()->isVisible());
    EXPECT_FALSE(frame_->menuBar()->actions().front()->isEnabled());
    const MapPoint target = view_->Transform().ScreenToWorld(30, 40);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), QPointF(30, 40), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &press);
    EXPECT_EQ(view_->Transform().GetCenter(), target);
    EXPECT_FALSE(frame_->ScrollDialog()->isVisible());
    EXPECT_TRUE(frame_->menuBar()->actions().front()->isEnabled());
    EXPECT_EQ(g_ViewMode, kViewModeScroll);
    Settle();
    EXPECT_EQ(view_->LastRedrawWindow(), view_->Transform().GetWindow()) << "redrawn";
    // The redraw's paint shows the dialog again for the next click.
    view_->Invalidate();
    view_->UpdateWindow();
    EXPECT_TRUE(frame_->ScrollDialog()->isVisible());
}

}  // namespace

// The Point Group Search window greys the main menus while it is open; they come back when it
// is closed, and also when its map window goes first (the window goes with it).
TEST_F(MapWindowFrameTest, ThePointGroupWindowGreysTheMenusUntilItOrItsViewCloses) {
    EXPECT_TRUE(frame_->OnCommandMessage(ID_SEARCH_POINT_GROUP));
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    EXPECT_TRUE(g_PointGroupSearchDlg->isVisible());
    EXPECT_FALSE(frame_->menuBar()->actions().front()->isEnabled());
    EXPECT_EQ(g_PointGroupSearchDlg->PressButton(platform::IDCANCEL), 1);
    EXPECT_EQ(g_PointGroupSearchDlg, nullptr);
    EXPECT_TRUE(frame_->menuBar()->actions().front()->isEnabled());
    Settle();

    EXPECT_TRUE(frame_->OnCommandMessage(ID_SEARCH_POINT_GROUP));
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    EXPECT_FALSE(frame_->menuBar()->actions().front()->isEnabled());
    for (auto* child : frame_->Children()) delete child;
    Settle();
    EXPECT_EQ(g_PointGroupSearchDlg, nullptr);
    EXPECT_TRUE(frame_->menuBar()->actions().front()->isEnabled());
}

// The toolbar's Open Map Files is greyed while the Point Group Search window exists, and a
// scripted or keyed use of it runs nothing meanwhile.
TEST_F(MapWindowFrameTest, OpenMapFilesIsGreyedWhileThePointGroupWindowExists) {
    const auto button = [this] {
        for (QAction* action : frame_->findChildren<QAction*>()) {
            if (action->data().toInt() == ID_TOOL_OPEN_MAP_FILES &&
                qobject_cast<QToolBar*>(action->parent())) {
                return action;
            }
        }
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(button(), nullptr);
    frame_->RefreshToolbar();
    EXPECT_TRUE(button()->isEnabled());
    EXPECT_TRUE(frame_->OnCommandMessage(ID_SEARCH_POINT_GROUP));
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    frame_->RefreshToolbar();
    EXPECT_FALSE(frame_->CommandEnabled(ID_TOOL_OPEN_MAP_FILES));
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_EQ(g_PointGroupSearchDlg->PressButton(platform::IDCANCEL), 1);
    Settle();
    EXPECT_TRUE(frame_->CommandEnabled(ID_TOOL_OPEN_MAP_FILES));
    EXPECT_TRUE(button()->isEnabled());
}

namespace {

struct ToolWindowCase {
    const char* name;
    int command;  // the command that opens it
};

// A map window closed by its close box while one of the tool windows is open and has the focus,
// with a text typed into its first edit: the window goes, the tool window with it or hidden, and
// the menus, the mouse mode and the tool windows are as with no tool open.
class MapWindowClosedWithAToolTest : public MapWindowFrameTest,
                                     public testing::WithParamInterface<ToolWindowCase> {};

TEST_P(MapWindowClosedWithAToolTest, TheMapWindowGoesAndTheProgramIsBackToNormal) {
    ASSERT_TRUE(frame_->OnCommandMessage(GetParam().command));
    Settle();
    QDialog* tool = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
            tool = dialog;
        }
    }
    ASSERT_NE(tool, nullptr) << "the tool window shows";
    QApplication::setActiveWindow(tool);
    Settle();
    if (auto* edit = tool->findChild<QLineEdit*>()) {
        edit->setFocus();
        Settle();
        edit->insert("7");
    }
    auto* child = frame_->MDIGetActive();
    ASSERT_NE(child, nullptr);
    child->close();  // as the close box does: the window is deleted from the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_TRUE(frame_->Children().empty());
    EXPECT_EQ(g_PointGroupSearchDlg, nullptr);
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(frame_->menuBar()->actions().front()->isEnabled());
    for (QDialog* dialog : frame_->findChildren<QDialog*>()) {
        EXPECT_FALSE(dialog->isVisible()) << dialog->windowTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, MapWindowClosedWithAToolTest,
                         testing::Values(ToolWindowCase{"PointGroupSearch", ID_SEARCH_POINT_GROUP},
                                         ToolWindowCase{"TravelRoute", ID_ROUTE},
                                         ToolWindowCase{"LabelsSelect", ID_LABELS},
                                         ToolWindowCase{"Zoom", ID_ZOOM},
                                         ToolWindowCase{"Scroll", ID_SCROLL_TOOL}),
                         testing_support::CaseName());

}  // namespace

// A Travel Route dialog that goes while it shows with the focus in its stop list: the list
// loses the focus as Qt deletes the dialog, and its drag watcher must not reach the dialog, whose
// own part is gone by then.
TEST_F(MapWindowFrameTest, ATravelRouteDialogGoesWhileItsListHasTheFocus) {
    auto* route = new CTravelRouteDlg(frame_.get());
    ASSERT_TRUE(route->Create());
    route->ShowWindow(platform::gui::SW_SHOW);
    QApplication::setActiveWindow(route);
    QListWidget* list = route->StopList();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), list);
    delete route;
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == nullptr || focus->window() == frame_.get());
}
