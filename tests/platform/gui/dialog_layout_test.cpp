// How a dialog table becomes widgets: dialog units follow the dialog's font, a combo box's table
// height is how far its list drops, a static text's "&" marks the next control's mnemonic, texts
// too wide for their controls widen them into free room (the dialog or a group frame growing at
// its edge), and a resizable dialog's controls follow its edges.
#include "platform/gui/dialog_layout.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "platform/gui/dialog.h"
#include "platform/gui/list_controls.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"
#include "tests/support/dialog_layout_check.h"

namespace {

using namespace platform::gui;
using platform::IDCANCEL;
using platform::IDOK;

// Builds dialog `table` in `font` (the application's when none is given).
class BuiltDialog : public CDialog {
  public:
    explicit BuiltDialog(const DialogTemplate& table, const QFont* font = nullptr)
        : CDialog(table.id) {
        RegisterDialogTemplates({&table});
        if (font) setFont(*font);
        Create();
    }
};

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

class DialogUnitsTest : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { testing_support::GuiTestApp(); }
};

// Four horizontal units hold an average letter of the font and eight vertical units its height.
TEST_P(DialogUnitsTest, FollowTheAverageLetterOfTheFont) {
    QFont font = QApplication::font();
    font.setPixelSize(GetParam());
    const QFontMetrics metrics(font);
    const DialogBaseUnits base = BaseUnitsOf(font);
    const int letters = metrics.horizontalAdvance(kLetters);
    EXPECT_NEAR(DialogUnitsToPixelsX(4 * 52, base), letters, 26);
    EXPECT_EQ(DialogUnitsToPixelsY(8, base), metrics.height());
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, DialogUnitsTest, testing::Values(9, 12, 16, 24));

const DialogTemplate kFind{300,
                           "Find",
                           186,
                           60,
                           {{ControlKind::Static, IDC_STATIC, 7, 9, 40, 8, "Street:"},
                            {ControlKind::Edit, 1001, 50, 7, 129, 12},
                            {ControlKind::DropList, 1002, 50, 25, 80, 80}}};

TEST(DialogBuildTest, ControlsAreTakenInTheUnitsOfTheDialogsFont) {
    testing_support::GuiTestApp();
    QFont small = QApplication::font();
    small.setPixelSize(11);
    QFont large = small;
    large.setPixelSize(22);
    BuiltDialog inSmall(kFind, &small);
    BuiltDialog inLarge(kFind, &large);
    for (BuiltDialog* dialog : {&inSmall, &inLarge}) {
        const DialogBaseUnits base = BaseUnitsOf(dialog->font());
        EXPECT_EQ(dialog->size(),
                  QSize(DialogUnitsToPixelsX(186, base), DialogUnitsToPixelsY(60, base)));
        EXPECT_EQ(dialog->GetDlgItem(1001)->geometry(),
                  QRect(DialogUnitsToPixelsX(50, base), DialogUnitsToPixelsY(7, base),
                        DialogUnitsToPixelsX(129, base), DialogUnitsToPixelsY(12, base)));
    }
    EXPECT_GT(inLarge.width(), inSmall.width() * 3 / 2);
}

// The field of a combo box is as high as its font needs; the table's height is how far the list
// drops, in rows of the list.
TEST(DialogBuildTest, AComboBoxsTableHeightIsHowFarItsListDrops) {
    testing_support::GuiTestApp();
    BuiltDialog dialog(kFind);
    auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(1002));
    ASSERT_NE(combo, nullptr);
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_LT(combo->height(), DialogUnitsToPixelsY(20, base));
    AddString(combo, "Main");
    const int row = combo->view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(combo->maxVisibleItems(), (DialogUnitsToPixelsY(80, base) - combo->height()) / row);
    EXPECT_GE(combo->maxVisibleItems(), 3);
}

const DialogTemplate kMnemonics{301,
                                "Mnemonics",
                                200,
                                80,
                                {{ControlKind::Static, IDC_STATIC, 7, 7, 40, 8, "&Size"},
                                 {ControlKind::DropList, 1001, 50, 5, 40, 60},
                                 {ControlKind::Static, IDC_STATIC, 7, 25, 40, 8, "&Angle:"},
                                 {ControlKind::Static, IDC_STATIC, 50, 25, 20, 8, "deg"},
                                 {ControlKind::Edit, 1002, 80, 23, 40, 12},
                                 {ControlKind::Static, IDC_STATIC, 7, 45, 90, 8, "Tom && Jerry"}}};

QLabel* LabelAt(CDialog& dialog, int index) {
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return index < labels.size() ? labels[index] : nullptr;
}

// The "&" shows as the underlined letter of the next control that takes a mnemonic, never as
// itself: the label needs the room of its text without the "&".
TEST(DialogBuildTest, AStaticTextsAmpersandMarksTheMnemonicOfTheNextControl) {
    testing_support::GuiTestApp();
    BuiltDialog dialog(kMnemonics);
    QLabel* size = LabelAt(dialog, 0);
    QLabel* angle = LabelAt(dialog, 1);
    QLabel* lone = LabelAt(dialog, 3);
    ASSERT_TRUE(size && angle && lone);
    EXPECT_EQ(size->buddy(), dialog.GetDlgItem(1001));
    EXPECT_EQ(angle->buddy(), dialog.GetDlgItem(1002)) << "the static text between is skipped";
    QLabel plain(QStringLiteral("Size"));
    plain.setFont(size->font());
    EXPECT_EQ(size->sizeHint().width(), plain.sizeHint().width());
    EXPECT_EQ(lone->buddy(), nullptr);
    EXPECT_EQ(lone->text(), "Tom & Jerry");
}

struct FitCase {
    const char* name;
    DialogTemplate table;
    int control;       // the control whose text is too wide for its table width
    bool fits;         // whether it is made to fit
    int dialogGrowth;  // how many pixels the dialog grows, at least (0: none)
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<FitCase>& FitCases() {
    static const std::vector<FitCase> cases = {
        {"LabelWithFreeRoomWidens",
         {310, "Fit", 200, 40, {{ControlKind::Static, 1001, 7, 7, 10, 8, "A long label text"}}},
         1001,
         true,
         0},
        {"RightAlignedLabelWidensLeft",
         {311,
          "Fit",
          200,
          40,
          {{ControlKind::Static, 1001, 150, 7, 10, 8, "A long label text", kRight}}},
         1001,
         true,
         0},
        {"LabelAgainstANeighbourStays",
         {312,
          "Fit",
          200,
          40,
          {{ControlKind::Static, 1001, 7, 7, 10, 8, "A long label text"},
           {ControlKind::Edit, 1002, 20, 5, 60, 12}}},
         1001,
         false,
         0},
        {"CheckBoxAtTheEdgeGrowsTheDialog",
         {313,
          "Fit",
          100,
          40,
          {{ControlKind::CheckBox, 1001, 60, 7, 33, 10, "Spelling insensitive"}}},
         1001,
         true,
         1},
        {"RadioInAFrameAtTheEdgeGrowsFrameAndDialog",
         {314,
          "Fit",
          100,
          50,
          {{ControlKind::GroupBox, IDC_STATIC, 40, 5, 53, 40, "Coordinates"},
           {ControlKind::Radio, 1001, 46, 17, 40, 10, "Latitude/Longitude", kGroup}}},
         1001,
         true,
         1},
        {"ButtonInTheMiddleOfARowStays",
         {315,
          "Fit",
          200,
          40,
          {{ControlKind::Button, 1001, 7, 7, 30, 14, "&Close All Maps"},
           {ControlKind::Button, 1002, 40, 7, 50, 14, "Cancel"}}},
         1001,
         false,
         0},
    };
    return cases;
}

class TextFitTest : public testing::TestWithParam<FitCase> {
  protected:
    void SetUp() override { testing_support::GuiTestApp(); }
};

TEST_P(TextFitTest, AControlTooNarrowForItsTextWidensIntoFreeRoom) {
    const FitCase& c = GetParam();
    BuiltDialog dialog(c.table);
    QWidget* control = dialog.GetDlgItem(c.control);
    ASSERT_NE(control, nullptr);
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());
    const int tableWidth = DialogUnitsToPixelsX(c.table.cx, base);
    if (c.fits) {
        EXPECT_EQ(testing_support::LayoutFaults(dialog), std::vector<std::string>{});
    } else {
        EXPECT_EQ(control->width(), DialogUnitsToPixelsX(c.table.controls[0].cx, base))
            << "no room: the table's width stays";
        EXPECT_EQ(dialog.width(), tableWidth);
    }
    if (c.dialogGrowth > 0) {
        EXPECT_GE(dialog.width(), tableWidth + c.dialogGrowth);
    } else {
        EXPECT_EQ(dialog.width(), tableWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TextFitTest, testing::ValuesIn(FitCases()),
                         testing_support::CaseName());

const DialogTemplate kList{
    320,
    "List",
    200,
    100,
    {{ControlKind::ListBox, 1001, 7, 7, 186, 68, "", kGrowRight | kGrowDown},
     {ControlKind::DefButton, IDOK, 45, 80, 50, 14, "OK", kMoveDown | kMoveHalfRight},
     {ControlKind::Button, IDCANCEL, 105, 80, 50, 14, "Cancel", kMoveDown | kMoveHalfRight}},
    kResizable};

TEST(DialogBuildTest, AResizableDialogStretchesItsListAndMovesItsButtons) {
    testing_support::GuiTestApp();
    BuiltDialog dialog(kList);
    const QSize built = dialog.size();
    EXPECT_EQ(dialog.minimumSize(), built);
    EXPECT_GT(dialog.maximumWidth(), built.width());
    const QRect list = dialog.GetDlgItem(1001)->geometry();
    const QRect ok = dialog.GetDlgItem(IDOK)->geometry();
    dialog.show();
    dialog.resize(built + QSize(100, 60));
    // The list takes the room in whole rows: at most the 60 pixels more, less than a row short.
    auto* box = qobject_cast<QListWidget*>(dialog.GetDlgItem(1001));
    ASSERT_NE(box, nullptr);
    AddString(box, "OAK ST");
    const int row = box->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    const QRect grown = box->geometry();
    EXPECT_EQ(grown.topLeft(), list.topLeft());
    EXPECT_EQ(grown.width(), list.width() + 100);
    EXPECT_LE(grown.height(), list.height() + 60);
    EXPECT_GT(grown.height(), list.height() + 60 - row);
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->geometry(), ok.translated(50, 60));
    EXPECT_EQ(testing_support::LayoutFaults(dialog), std::vector<std::string>{});
}

// A list box shows whole rows, as a desktop list box does: its last row is never cut in half,
// however high its table makes it and whatever height the dialog is given; the place below the
// last row stays free.
TEST(DialogBuildTest, AListBoxShowsWholeRowsAtAnyHeight) {
    testing_support::GuiTestApp();
    BuiltDialog dialog(kList);
    auto* box = qobject_cast<QListWidget*>(dialog.GetDlgItem(1001));
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 300; ++i) AddString(box, "9TH ST " + std::to_string(i));
    const int row = box->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(testing_support::FaultsWhenTaller(dialog, 2 * row), std::vector<std::string>{});
}

TEST(DialogBuildTest, ADialogThatIsNotResizableKeepsItsSize) {
    testing_support::GuiTestApp();
    BuiltDialog dialog(kFind);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

}  // namespace
