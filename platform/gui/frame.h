// Frame windows with menus, accelerators and toolbars built from tables, and the routing of
// commands. A command (menu item, accelerator, toolbar button, WM_COMMAND, a script's
// `command <id>`) goes through the targets in the framework's order until one handles it:
// the active view, its document, the child frame (MDI), the main frame, the application.
// Before a menu opens, and after every command for the toolbar and the commands on the menu
// bar itself, the update handlers of each item's id run along the same route; an id that no
// target handles is disabled. An MDI child may bring a menu of its own (its document's menu):
// the main frame shows it while that child is active and its own menu otherwise.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>
#include <string_view>
#include <vector>

#include "platform/gui/wnd.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace platform::gui {

class CDocument;
class CView;

// The framework's own commands, which the frames handle themselves: View, Toolbar and Status Bar
// show or hide the bar (checked while it shows); Window, Cascade, Tile and Arrange Icons lay out
// an MDI frame's child windows (enabled while there is one).
inline constexpr int ID_WINDOW_ARRANGE = 57649;
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;
// The framework's Window menu is the menu that holds its window commands (New Window 0xE130 to
// 0xE13F); an MDI frame lists its child windows at its end, the first with this id, the next
// with the id after it, and so on; choosing one activates that window.
inline constexpr int ID_WINDOW_FIRST = 0xE130;
inline constexpr int ID_WINDOW_LAST = 0xE13F;
inline constexpr int AFX_IDM_FIRST_MDICHILD = 0xFF00;
inline constexpr int AFX_IDM_LAST_MDICHILD = 0xFFFF;

// One menu item of a flat menu table: depth 0 is the menu bar; an item with text and id 0 opens
// a submenu of the items below it with depth + 1; text nullptr is a separator. An item of
// depth 0 with an id is a command on the menu bar itself ("&Zoom").
struct MenuItemTemplate {
    int depth;
    const char* text;  // "&Print...\tCtrl+P": the text after the tab shows the key
    int id = 0;
};

// A key ("Ctrl+C", "Alt+Up", "Shift+Ins", "F6") and its command.
struct AcceleratorTemplate {
    const char* keys;
    int id;
};

// A toolbar button (id 0: a gap); `image` indexes the button strip, -1 for none.
struct ToolbarButtonTemplate {
    int id;
    const char* tip;
    int image = -1;
};

class CFrameWnd : public CWndOn<QMainWindow> {
  public:
    CFrameWnd();

    // The frame's own menu (the table is copied).
    void LoadMenu(const std::vector<MenuItemTemplate>& items);
    void LoadAccelerators(const std::vector<AcceleratorTemplate>& keys);
    // `strip` is an image of buttons `buttonWidth` pixels wide side by side (may be empty); with
    // one, the buttons show their pictures at their own size and no text. The toolbar switch
    // (ID_VIEW_TOOLBAR) shows and hides it.
    QToolBar* LoadToolBar(const std::vector<ToolbarButtonTemplate>& buttons,
                          std::string_view stripPath = {}, int buttonWidth = 16);
    // A status bar of `panes` panes (pane 0 the wide message pane), registered for the seam's
    // SetStatusText. The status bar switch (ID_VIEW_STATUS_BAR) shows and hides it.
    void CreateStatusBar(int panes);

    // The route of commands from this frame.
    virtual std::vector<CCmdTarget*> CommandRoute();
    bool OnCommandMessage(int id) override;
    void UpdateCommandUI(CCmdUI& ui);
    // Whether the update handlers leave the command enabled (what a menu item or key checks).
    bool CommandEnabled(int id);
    // Runs the update handlers of the toolbar's buttons and of the commands on the menu bar.
    void RefreshToolbar();

    virtual CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view) { activeView_ = view; }

    // Enables or greys every top-level menu except the last (Help); the toolbar's buttons and
    // the commands on the menu bar follow their update handlers again.
    void EnableMainMenus(bool enable);
    // The menu item of a command id (the first one), or nullptr.
    QAction* FindMenuItem(int id) const;

  protected:
    // The menu the bar is to show now: the frame's own.
    virtual const std::vector<MenuItemTemplate>& WantedMenu() const { return frameMenu_; }
    // Builds the menu bar from WantedMenu when it is not the one shown.
    void ShowWantedMenu();
    // A menu is about to open, before its items' update handlers run: a frame may add items.
    virtual void OnInitMenuPopup(QMenu*) {}
    // A menu item (Windows-1252 text) that sends the command `id` to this frame.
    QAction* MakeAction(const char* text, int id, QObject* parent);

  private:
    void BuildMenuBar(const std::vector<MenuItemTemplate>& items);
    void UpdateMenu(QMenu* menu);
    void RefreshMenuBarCommands();

    std::vector<MenuItemTemplate> frameMenu_;
    std::vector<MenuItemTemplate> shownMenu_;
    bool menuShown_ = false;
    bool mainMenusEnabled_ = true;
    std::vector<QAction*> barCommands_;  // the commands on the menu bar itself
    std::multimap<int, QAction*> menuActions_;
    std::multimap<int, QAction*> toolActions_;
    QToolBar* toolBar_ = nullptr;
    bool hasStatusBar_ = false;
    CView* activeView_ = nullptr;
};

// The frame of one MDI map window; it holds one view.
class CMDIChildWnd : public CWndOn<QMdiSubWindow> {
  public:
    CMDIChildWnd();
    // From here on the frame's commands never reach this child or its view (they go with it).
    ~CMDIChildWnd() override;
    void SetView(CView* view);
    CView* GetView() const { return view_; }
    // The menu the main frame shows while this child is active (the table is copied); none:
    // the main frame's own.
    void SetMenu(const std::vector<MenuItemTemplate>& items) { menu_ = items; }
    const std::vector<MenuItemTemplate>& Menu() const { return menu_; }
    // Gives the window its default place in its frame's area, where Window, Cascade puts it
    // among the windows before it, as a desktop's multi-document frame places a new window;
    // nothing while the area does not show yet (it has no size of its own then).
    void PlaceByDefault();
    // The title of its document, with ":n" for the nth window of a document that has several
    // windows ("Default:2"); a window without a document keeps the title it was given.
    void OnUpdateFrameTitle();

  protected:
    // The first time the window shows in its normal size without a place (it was made
    // maximised before the frame had a size), it takes its default place: a window to work in,
    // not the title bar that its view's size would give it.
    void changeEvent(QEvent* event) override;

  private:
    CView* view_ = nullptr;
    std::vector<MenuItemTemplate> menu_;
    bool placed_ = false;
};

class CMDIFrameWnd : public CFrameWnd {
  public:
    CMDIFrameWnd();
    // The children that go with the frame change no menu and no title.
    ~CMDIFrameWnd() override;
    void AddChild(CMDIChildWnd* child);
    // The active child frame (the last one activated, also while the program is in the
    // background), or nullptr.
    CMDIChildWnd* MDIGetActive() const;
    std::vector<CMDIChildWnd*> Children() const;
    CView* GetActiveView() const override;
    std::vector<CCmdTarget*> CommandRoute() override;
    QMdiArea* MdiArea() const { return area_; }

    // Window, Cascade: the child windows that are not minimised, in a cascade from the top-left
    // corner, each a title bar's height right of and below the one before (Cascade), the
    // window in front last.
    void MDICascade();
    // Window, Tile: the same windows cover the area without overlapping (TileHorizontally),
    // above the row of minimised ones.
    void MDITile();
    // Window, Arrange Icons: the minimised windows in a row along the bottom (ArrangeIcons).
    void MDIIconArrange();
    // Gives every child window its title (OnUpdateFrameTitle) once the events in hand are
    // handled: after a command, a window made, activated or closed.
    void UpdateFrameTitles();

    bool OnCommandMessage(int id) override;
    // The window list's entries are enabled while their window exists; the active one is
    // checked.
    bool OnUpdateCmdMsg(CCmdUI& ui) override;

  protected:
    // The active child's menu when it has one, else the frame's own.
    const std::vector<MenuItemTemplate>& WantedMenu() const override;
    // The Window menu ends with the list of the child windows: a separator, then "&1 title",
    // "&2 title" ... in the order they were made.
    void OnInitMenuPopup(QMenu* menu) override;

  private:
    // The child window that the window list's entry `id` names, or nullptr.
    CMDIChildWnd* ListedChild(int id) const;

    QMdiArea* area_;
    std::vector<QPointer<QAction>> windowList_;  // the Window menu's list, and its separator
    bool titlesPending_ = false;
};

// The frame that holds `widget`, or nullptr.
CFrameWnd* GetParentFrame(QWidget* widget);

}  // namespace platform::gui
