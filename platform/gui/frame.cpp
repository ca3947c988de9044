#include "platform/gui/frame.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cstring>
#include <set>

#include "platform/gui/mdi_arrange.h"
#include "platform/gui/qt_seam.h"
#include "platform/gui/view.h"
#include "platform/paint/windows_text.h"

namespace platform::gui {

using paint::FromWindows1252;

namespace {

// What an update handler decided, shown on a menu item or toolbar button: enabled, checked
// (the action becomes checkable once checked) and, on a menu item, the text; a toolbar button
// keeps its tip, as under Windows.
void ApplyCmdUI(QAction* action, const CCmdUI& ui) {
    action->setEnabled(ui.enabled);
    if (ui.checked || action->isCheckable()) {
        action->setCheckable(true);
        action->setChecked(ui.checked != 0);
    }
    if (ui.hasText && !qobject_cast<QToolBar*>(action->parent())) {
        action->setText(FromWindows1252(ui.text));
    }
}

// The child frames whose own part is whole. Qt deletes a child frame's view, and the view its
// tool windows, after the child frame's destructors have run; whatever asks for the commands'
// route meanwhile (a tool window that gives the menus back as it goes) must not reach the child
// frame or its view: a child frame leaves this set as its destruction begins.
std::set<CMDIChildWnd*>& LiveChildren() {
    static std::set<CMDIChildWnd*> children;
    return children;
}

// The child frame that is `window`, while it is whole; else nullptr.
CMDIChildWnd* LiveChild(QMdiSubWindow* window) {
    if (!window) return nullptr;
    for (CMDIChildWnd* child : LiveChildren()) {
        if (static_cast<QMdiSubWindow*>(child) == window) return child;
    }
    return nullptr;
}

// How far each window of a cascade lies right of and below the one before: a title bar's
// height, so that every title shows.
int CascadeStep(const QMdiSubWindow* window) {
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
}

bool SameMenu(const std::vector<MenuItemTemplate>& a, const std::vector<MenuItemTemplate>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MenuItemTemplate& x, const MenuItemTemplate& y) {
                          const bool sameText =
                              x.text == y.text ||
                              (x.text && y.text && std::strcmp(x.text, y.text) == 0);
                          return x.depth == y.depth && x.id == y.id && sameText;
                      });
}

}  // namespace

CFrameWnd::CFrameWnd() {
    OnCommand(ID_VIEW_TOOLBAR, [this] {
        if (toolBar_) toolBar_->setVisible(!toolBar_->isVisibleTo(this));
    });
    OnUpdateCommand(ID_VIEW_TOOLBAR, [this](CCmdUI& ui) {
        ui.Enable(toolBar_ != nullptr);
        ui.SetCheck(toolBar_ && toolBar_->isVisibleTo(this) ? 1 : 0);
    });
    OnCommand(ID_VIEW_STATUS_BAR, [this] {
        if (hasStatusBar_) statusBar()->setVisible(!statusBar()->isVisibleTo(this));
    });
    OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI& ui) {
        ui.Enable(hasStatusBar_);
        ui.SetCheck(hasStatusBar_ && statusBar()->isVisibleTo(this) ? 1 : 0);
    });
}

QAction* CFrameWnd::MakeAction(const char* text, int id, QObject* parent) {
    auto* action = new QAction(FromWindows1252(text ? text : ""), parent);
    action->setData(id);  // the command id, for the update handlers
    QObject::connect(action, &QAction::triggered, this,
                     [this, id] { SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); });
    return action;
}

void CFrameWnd::LoadMenu(const std::vector<MenuItemTemplate>& items) {
    frameMenu_ = items;
    menuShown_ = false;
    ShowWantedMenu();
}

void CFrameWnd::ShowWantedMenu() {
    const std::vector<MenuItemTemplate>& wanted = WantedMenu();
    if (menuShown_ && SameMenu(wanted, shownMenu_)) return;
    // Copied first: the table may be the one that is replaced.
    const std::vector<MenuItemTemplate> items = wanted;
    BuildMenuBar(items);
    shownMenu_ = items;
    menuShown_ = true;
}

void CFrameWnd::BuildMenuBar(const std::vector<MenuItemTemplate>& items) {
    // The old menus may be running the command that changed the menu (a new window): they go
    // once it has returned.
    for (QAction* action : menuBar()->actions()) {
        if (QMenu* menu = action->menu()) menu->deleteLater();
    }
    for (QAction* action : barCommands_) action->deleteLater();
    menuBar()->clear();
    menuActions_.clear();
    barCommands_.clear();
    std::vector<QMenu*> open;  // open[d] is the menu of the items with depth d + 1
    for (const MenuItemTemplate& item : items) {
        open.resize(static_cast<size_t>(item.depth));
        if (item.depth == 0) {
            if (item.id != 0) {
                QAction* action = MakeAction(item.text, item.id, menuBar());
                menuBar()->addAction(action);
                menuActions_.emplace(item.id, action);
                barCommands_.push_back(action);
                continue;
            }
            QMenu* menu = menuBar()->addMenu(FromWindows1252(item.text ? item.text : ""));
            QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
            open.push_back(menu);
            continue;
        }
        if (open.empty()) continue;  // an item without a menu above it
        QMenu* parent = open.back();
        if (!item.text) {
            parent->addSeparator();
        } else if (item.id == 0) {
            QMenu* sub = parent->addMenu(FromWindows1252(item.text));
            QObject::connect(sub, &QMenu::aboutToShow, this, [this, sub] { UpdateMenu(sub); });
            open.push_back(sub);
        } else {
            QAction* action = MakeAction(item.text, item.id, parent);
            parent->addAction(action);
            menuActions_.emplace(item.id, action);
        }
    }
    EnableMainMenus(mainMenusEnabled_);
}

void CFrameWnd::LoadAccelerators(const std::vector<AcceleratorTemplate>& keys) {
    for (const AcceleratorTemplate& key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.keys)), this);
        const int id = key.id;
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] {
            if (CommandEnabled(id)) SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        });
    }
}

QToolBar* CFrameWnd::LoadToolBar(const std::vector<ToolbarButtonTemplate>& buttons,
                                 std::string_view stripPath, int buttonWidth) {
    auto* bar = addToolBar(QString());
    bar->setMovable(true);
    QImage strip;
    if (!stripPath.empty())
        strip.load(QString::fromUtf8(stripPath.data(), static_cast<qsizetype>(stripPath.size())));
    // Buttons as large as their pictures: a picture is never scaled, and only the tool tips
    // name the buttons.
    if (!strip.isNull()) {
        bar->setIconSize(QSize(buttonWidth, strip.height()));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    for (const ToolbarButtonTemplate& button : buttons) {
        if (button.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = MakeAction(button.tip, button.id, bar);
        action->setToolTip(FromWindows1252(button.tip ? button.tip : ""));
        if (!strip.isNull() && button.image >= 0) {
            action->setIcon(QPixmap::fromImage(
                strip.copy(button.image * buttonWidth, 0, buttonWidth, strip.height())));
        }
        bar->addAction(action);
        toolActions_.emplace(button.id, action);
    }
    toolBar_ = bar;
    RefreshToolbar();
    return bar;
}

void CFrameWnd::CreateStatusBar(int panes) {
    hasStatusBar_ = true;
    RegisterStatusBar(statusBar());
    for (int pane = 0; pane < panes; ++pane) Seam().SetStatusText(pane, "");
}

std::vector<CCmdTarget*> CFrameWnd::CommandRoute() {
    CView* view = GetActiveView();
    return {view, view ? view->GetDocument() : nullptr, this, AfxGetApp()};
}

bool CFrameWnd::OnCommandMessage(int id) {
    const bool handled = RouteCommandThrough(CommandRoute(), id);
    QTimer::singleShot(0, this, [this] { RefreshToolbar(); });
    return handled;
}

void CFrameWnd::UpdateCommandUI(CCmdUI& ui) {
    RouteUpdateThrough(CommandRoute(), ui);
}

bool CFrameWnd::CommandEnabled(int id) {
    CCmdUI ui(id);
    UpdateCommandUI(ui);
    return ui.enabled;
}

void CFrameWnd::UpdateMenu(QMenu* menu) {
    OnInitMenuPopup(menu);
    for (QAction* action : menu->actions()) {
        const int id = action->data().toInt();
        if (action->isSeparator() || action->menu() || id == 0) continue;
        CCmdUI ui(id);
        UpdateCommandUI(ui);
        ApplyCmdUI(action, ui);
    }
}

void CFrameWnd::RefreshToolbar() {
    for (const auto& [id, action] : toolActions_) {
        CCmdUI ui(id);
        UpdateCommandUI(ui);
        ApplyCmdUI(action, ui);
    }
    RefreshMenuBarCommands();
}

void CFrameWnd::RefreshMenuBarCommands() {
    const QList<QAction*> top = menuBar()->actions();
    for (QAction* action : barCommands_) {
        CCmdUI ui(action->data().toInt());
        UpdateCommandUI(ui);
        ApplyCmdUI(action, ui);
        // Greyed menus stay greyed whatever the command's own state (Help is never greyed).
        if (!mainMenusEnabled_ && !top.isEmpty() && action != top.back()) {
            action->setEnabled(false);
        }
    }
}

void CFrameWnd::EnableMainMenus(bool enable) {
    mainMenusEnabled_ = enable;
    const QList<QAction*> top = menuBar()->actions();
    for (qsizetype i = 0; i + 1 < top.size(); ++i) top[i]->setEnabled(enable);
    // A tool mode begins or ends (a tool window shows or closes, without a command): the
    // buttons follow it as the menus do.
    RefreshToolbar();
    menuBar()->update();
}

QAction* CFrameWnd::FindMenuItem(int id) const {
    auto it = menuActions_.find(id);
    return it == menuActions_.end() ? nullptr : it->second;
}

CMDIChildWnd::CMDIChildWnd() {
    setAttribute(Qt::WA_DeleteOnClose);
    LiveChildren().insert(this);
}

CMDIChildWnd::~CMDIChildWnd() {
    LiveChildren().erase(this);
}

void CMDIChildWnd::SetView(CView* view) {
    view_ = view;
    setWidget(view);
}

void CMDIChildWnd::PlaceByDefault() {
    // An area that does not show yet has no size of its own (its frame is not laid out).
    QMdiArea* area = mdiArea();
    if (!area || !area->isVisible() || area->viewport()->rect().isEmpty()) return;
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    const qsizetype index = windows.indexOf(this);
    if (index < 0) return;
    const std::vector<QRect> places =
        Cascade(static_cast<int>(windows.size()), area->viewport()->rect(), CascadeStep(this));
    setGeometry(places[static_cast<size_t>(index)]);
    placed_ = true;
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    CDocument* document = view_ ? view_->GetDocument() : nullptr;
    if (!document) return;
    QString title = FromWindows1252(document->GetTitle());
    const std::vector<CView*>& views = document->Views();
    const auto at = std::find(views.begin(), views.end(), view_);
    if (views.size() > 1 && at != views.end()) {
        title += QStringLiteral(":%1").arg(at - views.begin() + 1);
    }
    if (windowTitle() != title) setWindowTitle(title);
}

void CMDIChildWnd::changeEvent(QEvent* event) {
    CWndOn<QMdiSubWindow>::changeEvent(event);
    if (placed_ || event->type() != QEvent::WindowStateChange) return;
    // From maximised or minimised to the normal size (a change of activation alone is a state
    // change too). Once only: a place that the window was given since (Cascade, Tile, a
    // restored size, the user's hand) is its own.
    const Qt::WindowStates sized = Qt::WindowMinimized | Qt::WindowMaximized;
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    if ((change->oldState() & sized) && !(windowState() & sized)) PlaceByDefault();
}

CMDIFrameWnd::CMDIFrameWnd() : area_(new QMdiArea(this)) {
    setCentralWidget(area_);
    OnCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { MDIIconArrange(); });
    for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(MDIGetActive() != nullptr); });
    }
    // Another active child routes the commands elsewhere: its menu shows and the toolbar's
    // buttons follow its handlers at once, not only after the next command.
    QObject::connect(area_, &QMdiArea::subWindowActivated, this, [this] {
        ShowWantedMenu();
        RefreshToolbar();
        UpdateFrameTitles();
    });
    OnCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD, [this](int id) {
        CMDIChildWnd* child = ListedChild(id);
        if (!child) return;
        if (child->isMinimized()) child->showNormal();
        area_->setActiveSubWindow(child);
    });
}

CMDIFrameWnd::~CMDIFrameWnd() {
    QObject::disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow* child : area_->subWindowList()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

const std::vector<MenuItemTemplate>& CMDIFrameWnd::WantedMenu() const {
    CMDIChildWnd* child = MDIGetActive();
    return child && !child->Menu().empty() ? child->Menu() : CFrameWnd::WantedMenu();
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child) {
    area_->addSubWindow(child);
    // A window that closes leaves the others of its document fewer to count.
    QObject::connect(child, &QObject::destroyed, this, [this] { UpdateFrameTitles(); });
    child->OnUpdateFrameTitle();
    child->PlaceByDefault();
    child->show();
    area_->setActiveSubWindow(child);
    UpdateFrameTitles();
}

void CMDIFrameWnd::UpdateFrameTitles() {
    // Later: a closing window's view leaves its document only after the window's own
    // destructors have run.
    if (titlesPending_) return;
    titlesPending_ = true;
    QTimer::singleShot(0, this, [this] {
        titlesPending_ = false;
        for (CMDIChildWnd* child : Children()) child->OnUpdateFrameTitle();
    });
}

bool CMDIFrameWnd::OnCommandMessage(int id) {
    const bool handled = CFrameWnd::OnCommandMessage(id);
    UpdateFrameTitles();
    return handled;
}

bool CMDIFrameWnd::OnUpdateCmdMsg(CCmdUI& ui) {
    if (ui.m_nID < AFX_IDM_FIRST_MDICHILD || ui.m_nID > AFX_IDM_LAST_MDICHILD) {
        return CFrameWnd::OnUpdateCmdMsg(ui);
    }
    CMDIChildWnd* child = ListedChild(ui.m_nID);
    ui.Enable(child != nullptr);
    ui.SetCheck(child && child == MDIGetActive() ? 1 : 0);
    return true;
}

CMDIChildWnd* CMDIFrameWnd::ListedChild(int id) const {
    const std::vector<CMDIChildWnd*> children = Children();
    const auto index = static_cast<size_t>(id - AFX_IDM_FIRST_MDICHILD);
    return index < children.size() ? children[index] : nullptr;
}

void CMDIFrameWnd::OnInitMenuPopup(QMenu* menu) {
    const QList<QAction*> items = menu->actions();
    const bool windowMenu = std::any_of(items.begin(), items.end(), [](const QAction* item) {
        const int id = item->data().toInt();
        return id >= ID_WINDOW_FIRST && id <= ID_WINDOW_LAST;
    });
    if (!windowMenu) return;
    for (const QPointer<QAction>& item : windowList_) delete item.data();
    windowList_.clear();
    const std::vector<CMDIChildWnd*> children = Children();
    if (children.empty()) return;
    windowList_.emplace_back(menu->addSeparator());
    for (size_t i = 0; i < children.size(); ++i) {
        QAction* item = MakeAction("", AFX_IDM_FIRST_MDICHILD + static_cast<int>(i), menu);
        children[i]->OnUpdateFrameTitle();
        QString title = children[i]->windowTitle();
        title.replace(QChar('&'), QStringLiteral("&&"));
        // The first nine are chosen by their digit, as the framework numbers them.
        item->setText(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title)
                            : QStringLiteral("%1 %2").arg(i + 1).arg(title));
        menu->addAction(item);
        windowList_.emplace_back(item);
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return LiveChild(area_->currentSubWindow());
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::Children() const {
    std::vector<CMDIChildWnd*> children;
    for (QMdiSubWindow* w : area_->subWindowList()) {
        if (CMDIChildWnd* child = LiveChild(w)) children.push_back(child);
    }
    return children;
}

CView* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetView() : nullptr;
}

std::vector<CCmdTarget*> CMDIFrameWnd::CommandRoute() {
    CMDIChildWnd* child = MDIGetActive();
    CView* view = child ? child->GetView() : nullptr;
    return {view, view ? view->GetDocument() : nullptr, child, this, AfxGetApp()};
}

void CMDIFrameWnd::MDICascade() {
    // Bottom to top: the window in front stays in front, last and furthest down.
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isHidden() && !window->isMinimized()) windows.push_back(window);
    }
    if (windows.empty()) return;
    const std::vector<QRect> places = Cascade(
        static_cast<int>(windows.size()), area_->viewport()->rect(), CascadeStep(windows.front()));
    for (size_t i = 0; i < places.size(); ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
        windows[i]->raise();
    }
}

void CMDIFrameWnd::MDITile() {
    MDIIconArrange();
    std::vector<QMdiSubWindow*> windows;
    QRect room = area_->viewport()->rect();
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (window->isHidden()) continue;
        if (window->isMinimized()) {
            room.setBottom(std::min(room.bottom(), window->geometry().top() - 1));
        } else {
            windows.push_back(window);
        }
    }
    const std::vector<QRect> places = TileHorizontally(static_cast<int>(windows.size()), room);
    for (size_t i = 0; i < places.size(); ++i) {
        if (windows[i]->isMaximized()) windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void CMDIFrameWnd::MDIIconArrange() {
    std::vector<QMdiSubWindow*> icons;
    std::vector<QSize> sizes;
    for (QMdiSubWindow* window : area_->subWindowList()) {
        if (window->isHidden() || !window->isMinimized()) continue;
        icons.push_back(window);
        sizes.push_back(window->size());
    }
    const std::vector<QPoint> places = ArrangeIcons(sizes, area_->viewport()->rect());
    for (size_t i = 0; i < places.size(); ++i) icons[i]->move(places[i]);
}

CFrameWnd* GetParentFrame(QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) return frame;
    }
    return nullptr;
}

}  // namespace platform::gui
