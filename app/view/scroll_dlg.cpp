/*
 * Wires the Scroll tool. The constructor connects each arrow button to posting its scroll message
 * to the active map view, and connects each radio button to storing and saving the step.
 * OnInitDialog swaps the arrows' text for icons. Every show and every paint re-reads the project's
 * half-step byte into the radios, so they follow changes made elsewhere. Cancel hides the dialog
 * instead of closing it and returns the views to normal mode.
 */
#include "app/view/scroll_dlg.h"

#include <QAbstractButton>
#include <QIcon>

#include "app/app_state.h"
#include "app/main_frame.h"
#include "app/view/vexmoor_view.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_pictures.h"
#include "resources/vx32/vx32_resources.h"

namespace {

// The arrow buttons and what each posts to the map view.
struct Arrow {
    int id;
    platform::gui::UINT message;
    int icon;  // the button's picture
};

// One table drives both the click handlers in the constructor and the icons in OnInitDialog, so an
// arrow added here gets both.
constexpr Arrow kArrows[] = {{CScrollDlg::kUp, kMsgScrollUp, IDI_SCROLL_UP},
                             {CScrollDlg::kDown, kMsgScrollDown, IDI_SCROLL_DOWN},
                             {CScrollDlg::kLeft, kMsgScrollLeft, IDI_SCROLL_LEFT},
                             {CScrollDlg::kRight, kMsgScrollRight, IDI_SCROLL_RIGHT}};

}  // namespace

CScrollDlg::CScrollDlg(platform::gui::CWnd* parent) : CDialog(IDD_SCROLL, parent) {
    using platform::gui::BN_CLICKED;
    for (const Arrow& arrow : kArrows) {
        // Copied out so that the lambda captures the message by value.
        const platform::gui::UINT message = arrow.message;
        OnControl(arrow.id, BN_CLICKED, [message] { PostToActiveView(message); });
    }
    // Half screen stores 1 and whole screen stores 0. ScrollWindowBy treats 1 as a half step (0.5
    // of the window) and any other value as a whole one.
    OnControl(kHalfScreen, BN_CLICKED, [] { SetStep(1); });
    OnControl(kWholeScreen, BN_CLICKED, [] { SetStep(0); });
}

bool CScrollDlg::OnInitDialog() {
    for (const Arrow& arrow : kArrows) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(arrow.id))) {
            const QIcon icon = Vx32ScrollArrowIcon(arrow.icon);
            // The text is cleared so that the button shows only its picture.
            button->setText(QString());
            button->setIcon(icon);
            // Uses the icon's first available size. value(0) gives an empty QSize for an icon that
            // has no sizes.
            button->setIconSize(icon.availableSizes().value(0));
        }
    }
    ShowStep();
    return true;
}

void CScrollDlg::OnCancel() {
    // Escape and Close only hide the dialog, so the same object is shown again by the next Scroll
    // command.
    ShowWindow(platform::gui::SW_HIDE);
    EnableMainMenus(true);
    g_ViewMode = kViewModeNormal;
}

void CScrollDlg::ShowStep() {
    // Any byte value other than 1 checks Whole screen.
    CheckRadioButton(kHalfScreen, kWholeScreen,
                     g_Project.halfStepScroll == 1 ? kHalfScreen : kWholeScreen);
}

void CScrollDlg::showEvent(QShowEvent* event) {
    ShowStep();
    CDialog::showEvent(event);
}

void CScrollDlg::paintEvent(QPaintEvent* event) {
    // The byte may have changed while the dialog was up (a remote command, another window).
    ShowStep();
    CDialog::paintEvent(event);
}

void CScrollDlg::PostToActiveView(platform::gui::UINT message) {
    if (CVexmoorView* view = GetActiveMapView()) view->PostMessage(message);
}

void CScrollDlg::SetStep(uint8_t halfStep) {
    g_Project.halfStepScroll = halfStep;
    // Saved at once, so the choice persists even when the program ends without another save.
    g_Project.Save();
}
