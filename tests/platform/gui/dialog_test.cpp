#include "platform/gui/dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "platform/gui/list_controls.h"
#include "platform/gui/property_sheet.h"
#include "platform/gui/script_seam.h"
#include "platform/messages.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/byte_writer.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace platform::gui;
using platform::IDCANCEL;
using platform::IDOK;

const DialogTemplate kFindStreet{120,
                                 "Find Street",
                                 186,
                                 90,
                                 {{ControlKind::Static, IDC_STATIC, 7, 9, 40, 8, "&Street:"},
                                  {ControlKind::Edit, 1001, 50, 7, 129, 12},
                                  {ControlKind::CheckBox, 1002, 7, 25, 80, 10, "&Exact"},
                                  {ControlKind::Radio, 1003, 7, 40, 40, 10, "Miles", kGroup},
                                  {ControlKind::Radio, 1004, 50, 40, 40, 10, "Km"},
                                  {ControlKind::Radio, 1005, 100, 40, 40, 10, "North", kGroup},
                                  {ControlKind::Radio, 1006, 140, 40, 40, 10, "South"},
                                  {ControlKind::DropList, 1007, 7, 55, 80, 40},
                                  {ControlKind::Button, 1008, 100, 55, 50, 14, "&Apply", kDisabled},
                                  {ControlKind::DefButton, IDOK, 73, 71, 50, 14, "Continue"},
                                  {ControlKind::Button, IDCANCEL, 129, 71, 50, 14, "Cancel"}}};

const DialogTemplate kPageOne{125, "Streets", 100, 50, {{ControlKind::Edit, 2001, 5, 5, 60, 12}}};
const DialogTemplate kPageTwo{126,
                              "Points",
                              100,
                              50,
                              {{ControlKind::CheckBox, 2002, 5, 5, 60, 10, "Show"},
                               {ControlKind::Edit, 2001, 5, 20, 60, 12}}};

// The dialog of the tests: OnInitDialog fills the list; OnOK refuses an empty street with a
// box, otherwise keeps the street and ends.
class FindStreetDlg : public CDialog {
  public:
    FindStreetDlg() : CDialog(120) {}
    bool OnInitDialog() override {
        ++inits;
        AddString(GetDlgItem(1007), "Main");
        AddString(GetDlgItem(1007), "Side");
        SetCurSel(GetDlgItem(1007), 0);
        CheckRadioButton(1003, 1004, 1003);
        OnControl(1007, CBN_SELCHANGE, [this] { ++selChanges; });
        OnControl(1002, BN_CLICKED, [this] { ++exactClicks; });
        return true;
    }
    void OnOK() override {
        street = GetDlgItemText(1001);
        if (street.empty()) {
            InfoBox("Please enter a street.");
            return;
        }
        EndDialog(IDOK);
    }
    int inits = 0;
    int selChanges = 0;
    int exactClicks = 0;
    std::string street;
};

class DialogTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        RegisterDialogTemplates({&kFindStreet, &kPageOne, &kPageTwo});
    }
};

TEST_F(DialogTest, ADialogBuiltFromItsTableFindsItsControlsById) {
    FindStreetDlg dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.DialogCaption(), "Find Street");
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());
    EXPECT_EQ(dialog.width(), DialogUnitsToPixelsX(186, base));
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1001));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(),
              QRect(DialogUnitsToPixelsX(50, base), DialogUnitsToPixelsY(7, base),
                    DialogUnitsToPixelsX(129, base), DialogUnitsToPixelsY(12, base)));
    EXPECT_NE(qobject_cast<QCheckBox*>(dialog.GetDlgItem(1002)), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(dialog.GetDlgItem(1007)), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(IDC_STATIC), nullptr);
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(dialog.GetDlgItem(1008)->isEnabled());
    EXPECT_EQ(dialog.GetCheckedRadioButton(1003, 1004), 1003);
    // Two radio groups: checking one of the second leaves the first alone.
    dialog.CheckDlgButton(1005, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1003), 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1005), 1);
    // Setting the selection from code sends no notification.
    EXPECT_EQ(dialog.selChanges, 0);
}

TEST_F(DialogTest, AScriptedAnswerSetsControlsAndPressesOk) {
    testing_support::RecordingSeam seam;
    seam.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        EXPECT_EQ(d.SetControlText(1001, "Elm St"), 1);
        EXPECT_EQ(d.SetControlText(1007, "side"), 1);
        EXPECT_EQ(d.SetControlText(1002, "1"), 1);
        EXPECT_EQ(d.SetControlText(1999, "x"), 0);
        EXPECT_EQ(d.PressButton(1008), 0);  // disabled
        EXPECT_EQ(d.PressButton(IDOK), 1);
        return d.EndCode();
    });
    FindStreetDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.street, "Elm St");
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(dialog.selChanges, 1);
    EXPECT_EQ(dialog.exactClicks, 1);
    EXPECT_EQ(GetCurSel(dialog.GetDlgItem(1007)), 1);
    EXPECT_EQ(seam.DialogIds(), std::vector<int>{120});
}

TEST_F(DialogTest, TheAnswerScriptRunsADialogAndTheBoxOfItsOkHandler) {
    AnswerScript script;
    script.Parse("press OK\npress OK\nset 1001 Oak Ave\npress 1\n");
    ScriptSeam seam(std::move(script), "transcript.txt");
    platform::SetSeam(&seam);
    FindStreetDlg dialog;
    const int result = dialog.DoModal();
    platform::SetSeam(nullptr);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.street, "Oak Ave");
    EXPECT_EQ(testing_support::ReadFileText("transcript.txt"),
              "dialog 120 Find Street\n"
              "box OK [VX32] Please enter a street.\n"
              "dialog-end 120 1\n");
}

TEST_F(DialogTest, ReadingAControlGivesWhatItShows) {
    testing_support::RecordingSeam seam;
    seam.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        EXPECT_EQ(d.SetControlText(1001, "Elm St"), 1);
        EXPECT_EQ(d.ReadControlText(1001), "Elm St");
        EXPECT_EQ(d.ReadControlText(1007), "Main") << "the chosen entry";
        EXPECT_EQ(d.SetControlText(1007, "Side"), 1);
        EXPECT_EQ(d.ReadControlText(1007), "Side");
        EXPECT_EQ(d.ReadControlText(1002), "&Exact");
        EXPECT_EQ(d.ReadControlText(1999), std::nullopt);
        EXPECT_EQ(d.ReadControlText(IDC_STATIC), std::nullopt);
        d.PressButton(IDCANCEL);
        return d.EndCode();
    });
    FindStreetDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, CancelAndEscEndWithTwo) {
    testing_support::RecordingSeam seam;
    seam.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        d.PressButton(IDCANCEL);
        return d.EndCode();
    });
    FindStreetDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.street.empty());
}

TEST_F(DialogTest, AnUnexpectedBoxOrDialogFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::RecordingSeam seam;
            InfoBox("Nobody expects this.");
        },
        "unexpected message box: Nobody expects this.");
    EXPECT_NONFATAL_FAILURE(
        {
            testing_support::RecordingSeam seam;
            FindStreetDlg dialog;
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        },
        "unexpected dialog 120 Find Street");
}

class OptionsPage : public CPropertyPage {
  public:
    explicit OptionsPage(int id) : CPropertyPage(id) {}
    bool OnInitDialog() override {
        ++inits;
        return true;
    }
    void OnOK() override { ++oks; }
    int inits = 0;
    int oks = 0;
};

// What Qt reports of a window's place can change once it hides (on an X desktop the window
// manager takes its frame away, and Qt may no longer know the frame's margins). A dialog's place
// is the one it had while shown: read after the hide, the window came back lower at every
// showing closed soon after it opened.
class UnframedWhenHiddenDlg : public FindStreetDlg {
  protected:
    void hideEvent(QHideEvent* event) override {
        move(pos() + QPoint(1, 20));
        FindStreetDlg::hideEvent(event);
    }
};

// Shows a dialog of the id of FindStreetDlg over `owner`, moves it to `place` and closes it.
template <class Dialog>
void LeaveAt(QWidget& owner, QPoint place) {
    Dialog dialog;
    dialog.setParent(&owner, dialog.windowFlags());
    QTimer::singleShot(0, &dialog, [&] {
        dialog.move(place);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.RunShown(), IDCANCEL);
}

// Where a window shows: its frame's top-left corner and its own.
struct Place {
    QPoint frame;
    QPoint window;
};

// Where a new FindStreetDlg over `owner` shows.
Place ShownAt(QWidget& owner) {
    FindStreetDlg dialog;
    dialog.setParent(&owner, dialog.windowFlags());
    Place shownAt;
    QTimer::singleShot(0, &dialog, [&] {
        shownAt = {dialog.pos(), dialog.geometry().topLeft()};
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.RunShown(), IDOK);
    return shownAt;
}

// Dialogs shown over a shown owner and left at kLeft, where Qt would not place them.
class DialogPlaceTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 100, 600, 400);
        owner_->show();
    }
    static constexpr QPoint kLeft{37, 291};
    std::unique_ptr<QWidget> owner_;
};

// A dialog shown again (a new one of the same id, as a pick list offered again is) shows where
// the last one was when it closed, there where the user moved it; Qt would place it anew.
TEST_F(DialogPlaceTest, ADialogShowsAgainWhereTheLastOneOfItsIdWasLeft) {
    LeaveAt<FindStreetDlg>(*owner_, kLeft);
    for (int again = 1; again <= 2; ++again)
        EXPECT_EQ(ShownAt(*owner_).frame, kLeft) << "showing " << again + 1;
}

TEST_F(DialogPlaceTest, ADialogsPlaceIsTheOneItHadWhileShown) {
    LeaveAt<UnframedWhenHiddenDlg>(*owner_, kLeft);
    EXPECT_EQ(ShownAt(*owner_).frame, kLeft);
}

// Qt knows a window's frame only once the window manager has framed the window and told Qt its
// margins; a dialog closed before then (soon after it showed) has no frame to Qt. Its place is
// its own, not a frame's: read as the frame's (the window's place less no margins) and taken
// for the frame's at the next showing, it came back lower and further right by the frame's
// margins. Here the dialog left has no frame at all, the one shown next has one (offscreen, 2
// pixels each side), every time.
class FramelessDlg : public FindStreetDlg {
  public:
    FramelessDlg() { setWindowFlag(Qt::FramelessWindowHint); }
};

TEST_F(DialogPlaceTest, ADialogLeftWithNoFrameKnownComesBackWithTheWindowWhereItWas) {
    LeaveAt<FramelessDlg>(*owner_, kLeft);
    const Place shown = ShownAt(*owner_);
    ASSERT_NE(shown.frame, shown.window) << "the dialog shown next has no frame";
    EXPECT_EQ(shown.window, kLeft);
}

TEST_F(DialogTest, APropertySheetInitialisesPagesWhenShownAndCallsTheirOk) {
    OptionsPage streets(125);
    OptionsPage points(126);
    CPropertySheet sheet("Options Menu", nullptr, 0);
    sheet.AddPage(&points);
    sheet.AddPage(&streets);
    testing_support::RecordingSeam seam;
    seam.AnswerDialog([&](platform::ModalDialog& d) {
        d.OpenHidden();
        EXPECT_EQ(points.inits, 1);
        EXPECT_EQ(streets.inits, 0);
        EXPECT_EQ(d.SetControlText(2001, "on points"), 1);  // the active page's control first
        EXPECT_EQ(d.SetControlText(AFX_IDC_TAB_CONTROL, "Streets"), 1);
        EXPECT_EQ(d.SetControlText(2001, "on streets"), 1);
        EXPECT_EQ(d.PressButton(IDOK), 1);
        return d.EndCode();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(points.GetDlgItemText(2001), "on points");
    EXPECT_EQ(streets.GetDlgItemText(2001), "on streets");
    EXPECT_EQ(streets.inits, 1);
    EXPECT_EQ(points.oks, 1);
    EXPECT_EQ(streets.oks, 1);
}

}  // namespace
