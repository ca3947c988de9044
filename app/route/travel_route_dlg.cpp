/*
 * Runs the modeless Travel Route dialog over one TravelRoute member whose files stay closed
 * between actions. Every handler creates a RouteUse, opens the route and returns early if that
 * fails. When the outermost RouteUse ends, the files close. The stop list is rebuilt from the stop
 * file by RefreshStops, and each line remembers its stop index. A drag is written back only when
 * the list loses the focus, through ApplyListOrder. Actions that change stops or the path refill
 * the list and ask the document to redraw with PostRefresh(1).
 */
#include "app/route/travel_route_dlg.h"

#include <QEvent>
#include <QListWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/text_input_dlg.h"
#include "app/message_loop.h"
#include "app/route/travel_report_dlg.h"
#include "app/vexmoor_doc.h"
#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "platform/gui/wait_cursor.h"
#include "platform/paint/windows_text.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "route/autoroute.h"
#include "texts/user_texts.h"

namespace {

// The list keeps each line's stop index (as the list was filled) in this role.
constexpr int kStopIndexRole = Qt::UserRole;

// These are the indices PopupChoose returns for the two Autosort entries, in the order they are
// listed.
enum AutosortChoice : int16_t { kSortAll = 0, kKeepLast = 1 };
// These are the indices of the stop menu entries: 0 edits the name and 1 deletes the stop.
enum StopMenuChoice : int16_t { kEditName = 0, kDeleteStop = 1 };

// Applies a drag when the list loses the focus, as the list box's owner did on its kill-focus.
class FocusOutWatcher : public QObject {
  public:
    // The watcher keeps a reference to the dialog, so it must not outlive the dialog's stop list
    // handling.
    FocusOutWatcher(QObject* parent, CTravelRouteDlg& dialog) : QObject(parent), dialog_(dialog) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is still passed on, so the list handles its own focus change as usual.
        if (event->type() == QEvent::FocusOut) dialog_.ApplyListOrder();
        return QObject::eventFilter(watched, event);
    }

  private:
    CTravelRouteDlg& dialog_;
};

}  // namespace

CTravelRouteDlg::CTravelRouteDlg(platform::gui::CWnd* parent) : CDialog(IDD_TRAVEL_ROUTE, parent) {
    using platform::gui::BN_CLICKED;
    OnControl(IDC_ROUTE_AUTOSORT, BN_CLICKED, [this] { OnAutosort(); });
    OnControl(IDC_ROUTE_CALCULATE, BN_CLICKED, [this] { OnCalculatePath(); });
    OnControl(IDC_ROUTE_REPORT, BN_CLICKED, [this] { OnTravelReport(); });
    OnControl(IDC_ROUTE_CLEAR_ALL, BN_CLICKED, [this] { OnClearAll(); });
    OnControl(IDC_ROUTE_CLEAR_PATH, BN_CLICKED, [this] { OnClearPath(); });
    // Both radios share one handler, which reads only the Normal radio's state.
    OnControl(IDC_ROUTE_AREA_NORMAL, BN_CLICKED, [this] { OnSearchArea(); });
    OnControl(IDC_ROUTE_AREA_LARGE, BN_CLICKED, [this] { OnSearchArea(); });
    // Double-clicking a stop line opens the rename/delete popup.
    OnControl(IDC_ROUTE_STOPS, platform::gui::LBN_DBLCLK, [this] { OnStopMenu(); });
}

QListWidget* CTravelRouteDlg::StopList() const {
    return qobject_cast<QListWidget*>(GetDlgItem(IDC_ROUTE_STOPS));
}

bool CTravelRouteDlg::OnInitDialog() {
    // Holding a use here keeps the route open across ShowSearchArea and RefreshStops, whose own
    // uses nest inside this one.
    const RouteUse use(*this);
    if (QListWidget* list = StopList()) {
        // Qt moves the items inside the list while dragging; each item keeps its stop index data,
        // which ApplyListOrder later compares with its new row.
        list->setDragDropMode(QAbstractItemView::InternalMove);
        list->setDefaultDropAction(Qt::MoveAction);
        // Owned by the dialog's receiver: the list loses the focus once more as Qt deletes the
        // dialog, when the dialog's own part is gone.
        list->installEventFilter(new FocusOutWatcher(Receiver(), *this));
    }
    // Made hidden at start-up: without a project nothing is opened and no box shows.
    if (g_Settings.projectPath[0] == '\0' || !OpenRoute()) return true;
    ShowSearchArea();
    RefreshStops();
    return true;
}

void CTravelRouteDlg::OnCancel() {
    route_.Close();
    ShowWindow(platform::gui::SW_HIDE);
}

bool CTravelRouteDlg::OpenRoute() {
    const std::string project =
        fixed_text::Get(g_Settings.projectPath, sizeof g_Settings.projectPath);
    // Only a return of exactly 1 counts as opened.
    return route_.OpenProjectRoute(project, g_Project) == 1;
}

void CTravelRouteDlg::ShowSearchArea() {
    // Exactly one radio is set: byte 1 checks Large, and any other value checks Normal.
    const bool large = route_.Settings().searchArea == 1;
    CheckDlgButton(IDC_ROUTE_AREA_NORMAL, large ? 0 : 1);
    CheckDlgButton(IDC_ROUTE_AREA_LARGE, large ? 1 : 0);
}

void CTravelRouteDlg::paintEvent(QPaintEvent* event) {
    // The use closes the route again when the paint ends.
    const RouteUse use(*this);
    // A paint never asks for a project: without one the radios keep what they show.
    if (g_Settings.projectPath[0] != '\0' && OpenRoute()) ShowSearchArea();
    CDialog::paintEvent(event);
}

void CTravelRouteDlg::RefreshStops() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    QListWidget* list = StopList();
    if (!list) return;
    list->clear();
    RouteStopFile& stops = route_.Stops();
    // The count is read once. If a record cannot be read, the loop stops, but the total line still
    // shows this count.
    const int32_t count = stops.Count();
    RouteStopRecord stop;
    for (int32_t i = 0; i < count; ++i) {
        if (!stops.GetRecord(static_cast<int16_t>(i), stop)) break;
        // A damaged stop file may fill the name field without its NUL.
        const std::string name(stop.name, strnlen(stop.name, sizeof stop.name));
        // One list line is at most 63 characters, so a long name is cut.
        char line[64];
        std::snprintf(line, sizeof line, texts::kRouteStopLineFormat, stop.reached ? '*' : ' ',
                      name.c_str());
        auto* item = new QListWidgetItem(platform::paint::FromWindows1252(line), list);
        // The stop index i is stored with the line so that drags and edits can find the stop
        // again.
        item->setData(kStopIndexRole, static_cast<int>(i));
    }
    char total[48];
    std::snprintf(total, sizeof total, texts::kTotalStopsFormat, static_cast<int>(count));
    SetDlgItemText(IDC_ROUTE_TOTAL_STOPS, total);
    // The whole dialog repaints, and the search-area radios are set again from the header.
    Invalidate();
}

void CTravelRouteDlg::AutosortStops(int16_t mode) {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    // This acts on the route without refreshing; OnAutosort refills the list afterwards.
    route_.AutosortStops(mode);
}

void CTravelRouteDlg::ApplyListOrder() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    QListWidget* list = StopList();
    if (!list) return;
    bool exchanged = false;
    for (int i = 0; i < list->count(); ++i) {
        // j is the stop the line held when the list was filled, and i is the row it sits in now.
        const int j = list->item(i)->data(kStopIndexRole).toInt();
        // Example: two stops dragged into the order [1, 0] give i=0, j=1, so stops 0 and 1 are
        // swapped; at i=1 the test j=0 < 1 fails and nothing more happens.
        if (i < j) {
            route_.Stops().SwapStops(static_cast<int16_t>(i), static_cast<int16_t>(j));
            exchanged = true;
        }
    }
    if (exchanged) {
        // After any exchange the path is cut at stop 0, so the old path no longer matches the
        // stops.
        route_.ClearPathFrom(0);
        CVexmoorDoc::PostRefresh(1);
    }
    // The list is refilled even without an exchange, which resets every line's stored index to its
    // row.
    RefreshStops();
}

void CTravelRouteDlg::OnSearchArea() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    // Normal checked gives 0 and anything else gives 1, the same byte ShowSearchArea reads. Only
    // the header is changed; no path is recalculated.
    route_.Settings().searchArea = IsDlgButtonChecked(IDC_ROUTE_AREA_NORMAL) ? 0 : 1;
    route_.Path().MarkHeaderDirty();
}

void CTravelRouteDlg::OnAutosort() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    // A cancelled popup returns a negative value and reaches the default case, which leaves
    // without refreshing.
    switch (
        PopupChoose({std::string(texts::kAutosortAll), std::string(texts::kAutosortKeepLast)})) {
        case kSortAll:
            // Menu choice 0 sorts in mode 1 (all stops), and choice 1 sorts in mode 2 (last stop
            // kept last).
            AutosortStops(1);
            break;
        case kKeepLast:
            AutosortStops(2);
            break;
        default:
            return;
    }
    RefreshStops();
}

void CTravelRouteDlg::OnStopMenu() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    const int16_t choice =
        PopupChoose({std::string(texts::kStopEditName), std::string(texts::kStopDelete)});
    QListWidget* list = StopList();
    // A cancelled popup or a missing list ends here, and nothing is refreshed.
    if (!list || choice < 0) return;
    const int selected = list->currentRow();
    if (selected < 0) return;
    if (choice == kDeleteStop) {
        // The stop is deleted by its list row, not by the index stored with the line.
        route_.DeleteStop(static_cast<int16_t>(selected));
    } else {
        // A rename uses the stop index stored with the line when the list was filled.
        const auto index = static_cast<int16_t>(list->item(selected)->data(kStopIndexRole).toInt());
        int32_t x = 0;
        int32_t y = 0;
        uint8_t reached = 0;
        // One byte more than the field length leaves room for the terminating NUL.
        char name[RouteStopRecord::kNameLength + 1] = {};
        if (!route_.Stops().GetStop(index, x, y, reached, name)) return;
        CTextInputDlg input(texts::kEditStopNameCaption, "", name, sizeof name, 0, this);
        // A cancelled input leaves the stop as it was and skips the refresh.
        if (input.DoModal() != platform::IDOK) return;
        // Position and reached flag are written back unchanged; only the name changes.
        route_.Stops().PutStop(index, x, y, reached, name);
    }
    RefreshStops();
    CVexmoorDoc::PostRefresh(1);
}

void CTravelRouteDlg::OnCalculatePath() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    {
        // The wait cursor lasts only for this block, so it is gone before the list refresh and the
        // redraw.
        platform::gui::CWaitCursor wait;
        // The routing graph is large (tens of thousands of lines and nodes): it lives on the
        // heap for the one calculation.
        auto autoroute = std::make_unique<Autoroute>();
        autoroute->Init(route_, g_MapSet);
        autoroute->CalculateAllLegs();
    }
    // The project's routeShown flag is set once a calculation has run.
    g_Project.route.routeShown = 1;
    RefreshStops();
    CVexmoorDoc::PostRefresh(1);
}

void CTravelRouteDlg::OnClearAll() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    // The path is emptied before the stops; Clear Path below removes only the path, from stop 0.
    route_.Path().Clear();
    route_.Stops().Clear();
    RefreshStops();
    CVexmoorDoc::PostRefresh(1);
}

void CTravelRouteDlg::OnClearPath() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    route_.ClearPathFrom(0);
    RefreshStops();
    CVexmoorDoc::PostRefresh(1);
}

void CTravelRouteDlg::OnTravelReport() {
    const RouteUse use(*this);
    if (!OpenRoute()) return;
    // The input file is not polled while the report's options are edited.
    g_TimerWorkEnabled = 0;
    // The route stays open for the whole modal run because this handler's RouteUse is still alive;
    // the report dialog holds a reference to it.
    CTravelReportDlg report(route_, this);
    report.DoModal();
    g_TimerWorkEnabled = 1;
}
