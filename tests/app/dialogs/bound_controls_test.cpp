/*
 * Checks the dialog controls that are bound to settings fields: distance and small-distance edits,
 * number edits of each field type, a text edit, a byte drop list, a check box and a colour button.
 * Each test subclasses one control of a hidden dialog built from a template, binds a local
 * variable to it, drives the control and reads the variable back. Message boxes and the colour
 * chooser go through a recording seam, so refusals are checked as box texts and colour choices are
 * answered from a queue.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/dialogs/byte_combo.h"
#include "app/dialogs/color_button.h"
#include "app/dialogs/distance_edit.h"
#include "app/dialogs/number_edit.h"
#include "platform/gui/dialog.h"
#include "platform/gui/list_controls.h"
#include "project/settings_record.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace platform::gui;

// Control ids of kBoundTemplate; each test subclasses the control it needs by its id.
constexpr int kDistance = 1001;
constexpr int kSmall = 1002;
constexpr int kNumber = 1003;
constexpr int kText = 1004;
constexpr int kCombo = 1005;
constexpr int kCheck = 1006;
constexpr int kColor = 1007;

// Template 900 is the id the fixture's CDialog opens. It holds one control of each bound kind plus
// an OK button.
const DialogTemplate kBoundTemplate{
    900,
    "Options",
    200,
    150,
    {{ControlKind::Edit, kDistance, 5, 5, 60, 12},
     {ControlKind::Edit, kSmall, 5, 20, 60, 12},
     {ControlKind::Edit, kNumber, 5, 35, 60, 12},
     {ControlKind::Edit, kText, 5, 50, 190, 12},
     {ControlKind::DropList, kCombo, 5, 65, 60, 40},
     {ControlKind::CheckBox, kCheck, 5, 80, 60, 10, "Show"},
     {ControlKind::Custom, kColor, 5, 95, 40, 20},
     {ControlKind::DefButton, platform::IDOK, 100, 130, 40, 14, "OK"}}};

// A seam whose colour dialog answers from a queue and which can act while a box shows (a real
// box takes the focus).
class ColourSeam : public testing_support::RecordingSeam {
  public:
    // The hook runs before the text is recorded, so a test can move the focus away as a real box
    // would.
    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override {
        if (whileBoxShows) whileBoxShows();
        return RecordingSeam::MessageBox(text, caption, style);
    }
    std::function<void()> whileBoxShows;
    // Records every starting colour. An empty answer queue acts as a cancel and leaves the colour
    // unchanged.
    int ChooseColor(uint32_t& colour) override {
        starts.push_back(colour);
        if (answers.empty()) return platform::IDCANCEL;
        colour = answers.front();
        answers.pop_front();
        return platform::IDOK;
    }
    std::deque<uint32_t> answers;
    std::vector<uint32_t> starts;
};

// Counts OnColorChanged calls so that a test can tell a chosen colour from a cancelled one.
class CountingColorButton : public CColorButton {
  public:
    int changes = 0;

  protected:
    void OnColorChanged() override { ++changes; }
};

class BoundControlsTest : public testing::Test {
  protected:
    // The template is registered before the dialog opens. The units are reset, so every test
    // starts from the same distance unit unless it sets metric itself.
    void SetUp() override {
        RegisterDialogTemplates({&kBoundTemplate});
        g_Settings.units = Units{};
        dialog.OpenHidden();
    }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)); }
    // Types the text one character at a time, as keystrokes arrive.
    void Type(int id, const std::string& text) {
        // Each insert is a separate change, so the edit sees "1" and then "11" and can act on each
        // partial number.
        for (const char c : text) Edit(id)->insert(QString(QChar(c)));
    }
    std::string Shown(int id) { return dialog.GetDlgItemText(id); }

    QApplication& app = testing_support::GuiTestApp();  // before any widget
    ColourSeam seam;
    // Members are destroyed in reverse order, so the dialog goes before the seam and the
    // application.
    CDialog dialog{900};
};

TEST_F(BoundControlsTest, BindingShowsTheFieldWithoutWritingItBack) {
    CDistanceEdit distance;
    CSmallDistanceEdit small;
    CNumberEdit number;
    ASSERT_TRUE(distance.SubclassDlgItem(kDistance, &dialog));
    ASSERT_TRUE(small.SubclassDlgItem(kSmall, &dialog));
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t range = 26400;
    int32_t offset = 26400;
    double ratio = 1.23456;
    distance.Bind(&range);
    small.Bind(&offset);
    number.BindDouble(&ratio, "%.2lf", 0.0, 10.0);
    // Binding only formats the field. 26400 map units at 200000 a mile show as 0.13 miles and as
    // 697 feet (0.132 times 5280 = 696.96), while the fields keep their exact values.
    EXPECT_EQ(Shown(kDistance), "0.13  ");
    EXPECT_EQ(Shown(kSmall), "697  ");
    EXPECT_EQ(Shown(kNumber), "1.23");
    EXPECT_EQ(range, 26400) << "opening a page must not round the field to what it shows";
    EXPECT_EQ(offset, 26400);
    EXPECT_EQ(ratio, 1.23456);
    // The length limit depends on the binding: 9 characters for both distance edits and 16 for a
    // double.
    EXPECT_EQ(Edit(kDistance)->maxLength(), 9);
    EXPECT_EQ(Edit(kSmall)->maxLength(), 9);
    EXPECT_EQ(Edit(kNumber)->maxLength(), 16);
}

// Bind has no effect until the edit is attached. Attaching fails for a check-box id and for an id
// the dialog does not have.
TEST_F(BoundControlsTest, ABindBeforeAttachingDoesNothing) {
    CDistanceEdit distance;
    int32_t field = 26400;
    distance.Bind(&field);
    EXPECT_EQ(distance.Bound(), nullptr);
    EXPECT_FALSE(distance.SubclassDlgItem(kCheck, &dialog)) << "a check box is no edit";
    EXPECT_FALSE(distance.SubclassDlgItem(4242, &dialog));
}

// One typed distance. metric chooses miles or kilometres, small chooses feet or metres, and stored
// is the expected field in map units.
struct DistanceCase {
    const char* name;
    uint8_t metric;
    bool small;
    std::string typed;
    int32_t stored;
};

class DistanceTypingTest : public BoundControlsTest,
                           public testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTypingTest, StoresTheTypedDistanceInMapUnits) {
    const DistanceCase& c = GetParam();
    g_Settings.units.metric = c.metric;
    CDistanceEdit distance;
    CSmallDistanceEdit small;
    int32_t field = 26400;
    if (c.small) {
        ASSERT_TRUE(small.SubclassDlgItem(kDistance, &dialog));
        small.Bind(&field);
    } else {
        ASSERT_TRUE(distance.SubclassDlgItem(kDistance, &dialog));
        distance.Bind(&field);
    }
    // The field starts at 26400, so a field that still holds 26400 in the blank case shows that
    // the text was ignored.
    ASSERT_EQ(dialog.SetControlText(kDistance, c.typed), 1);
    EXPECT_EQ(field, c.stored);
}

// Worked values at 200000 map units a mile: 0.13 mi is 26000, and 0.13 km is 0.0808 mi, or 16156.
// 100 ft is 3787 and 100 m is 12427. Blanks are removed and reading stops at the first letter.
// Negative or unreadable text stores 0, and blank text stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Bound, DistanceTypingTest,
    testing::Values(DistanceCase{"Miles", 0, false, "0.13", 26000},
                    DistanceCase{"Kilometres", 1, false, "0.13", 16156},
                    DistanceCase{"OneMile", 0, false, "1", 200000},
                    DistanceCase{"BlanksAreRemoved", 0, false, " 1. 5 ", 300000},
                    DistanceCase{"ReadingStopsAtTheFirstNonNumber", 0, false, "2mi", 400000},
                    DistanceCase{"NegativeIsZero", 0, false, "-5", 0},
                    DistanceCase{"NotANumberIsZero", 0, false, "x", 0},
                    DistanceCase{"EmptyChangesNothing", 0, false, "  ", 26400},
                    DistanceCase{"Feet", 0, true, "100", 3787},
                    DistanceCase{"Metres", 1, true, "100", 12427}),
    testing_support::CaseName());

TEST_F(BoundControlsTest, ADistanceTooLargeForTheFieldIsRefused) {
    CDistanceEdit distance;
    ASSERT_TRUE(distance.SubclassDlgItem(kDistance, &dialog));
    int32_t field = 26400;
    distance.Bind(&field);
    dialog.SetControlText(kDistance, "99999");  // 2 * 10^10 map units
    // The upper bound in the box is 2147483647 map units divided by 200000 a mile, which is
    // 10737.418. The field keeps its old value and the edit is emptied.
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between     0.000 and 10737.418"}));
    EXPECT_EQ(field, 26400);
    EXPECT_EQ(Shown(kDistance), "");
}

TEST_F(BoundControlsTest, ANumberOutOfRangeIsRefusedWithBothBounds) {
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t field = 5;
    number.BindLong(&field, "%d", 1, 10);
    EXPECT_EQ(Shown(kNumber), "5");
    // An int32 binding allows 10 characters, and the refusal shows both ends of 1 to 10 with three
    // decimals.
    EXPECT_EQ(Edit(kNumber)->maxLength(), 10);
    dialog.SetControlText(kNumber, "11");
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between     1.000 and    10.000"}));
    EXPECT_EQ(field, 5);
    EXPECT_EQ(Shown(kNumber), "");
    // A refusal does not block the edit: the next valid text is stored at once.
    dialog.SetControlText(kNumber, "7");
    EXPECT_EQ(field, 7);
}

// Typing "11" passes through "1", which is in range and is stored. "11" then raises the box, and
// the hook moves the focus away while the box shows, which ends the editing a second time. The
// test checks that only one box results.
TEST_F(BoundControlsTest, ARefusedNumberGivesOneBoxAlthoughTheBoxTakesTheFocus) {
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t field = 5;
    number.BindLong(&field, "%d", 1, 10);
    // The dialog is shown and activated so that the edit can really hold the focus that the box
    // then takes.
    dialog.GetWidget()->show();
    dialog.GetWidget()->activateWindow();
    QApplication::processEvents();
    Edit(kNumber)->setFocus();
    ASSERT_TRUE(Edit(kNumber)->hasFocus());
    // Losing the focus to the box finishes the edit's editing.
    seam.whileBoxShows = [this] { Edit(kText)->setFocus(); };
    Edit(kNumber)->clear();
    Type(kNumber, "11");
    EXPECT_FALSE(Edit(kNumber)->hasFocus()) << "the box took the focus";
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between     1.000 and    10.000"}));
    EXPECT_EQ(field, 1) << "1 on the way to 11 was stored, 11 was not";
    EXPECT_EQ(Shown(kNumber), "");
}

struct IntegerTextCase {
    const char* name;
    std::string typed;
    bool refused;
    int stored;  // when not refused
};

class IntegerTextTest : public BoundControlsTest,
                        public testing::WithParamInterface<IntegerTextCase> {};

// An integer field stores the number it was checked against, so only a whole decimal integer
// is taken: glibc's strtod reads "0x5" as 5 where the integer reading gives 0.
TEST_P(IntegerTextTest, StoresOnlyAWholeDecimalIntegerWithinTheRange) {
    const IntegerTextCase& c = GetParam();
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t whole = 7;
    uint8_t byte = 7;
    // The same edit is bound first to an int32 and then to a byte, so each text is checked against
    // both integer bindings. A refused text leaves both at 7.
    for (const bool isByte : {false, true}) {
        SCOPED_TRACE(isByte ? "byte" : "i32");
        if (isByte) {
            number.BindByte(&byte, "%d", 1, 10);
        } else {
            number.BindLong(&whole, "%d", 1, 10);
        }
        dialog.SetControlText(kNumber, c.typed);
        const int stored = isByte ? byte : whole;
        if (c.refused) {
            EXPECT_EQ(
                seam.TakeBoxTexts(),
                (std::vector<std::string>{"* The number must be between     1.000 and    10.000"}));
            EXPECT_EQ(stored, 7);
            EXPECT_EQ(Shown(kNumber), "");
        } else {
            EXPECT_TRUE(seam.TakeBoxTexts().empty());
            EXPECT_EQ(stored, c.stored);
        }
    }
}

// Hex, an exponent, a trailing letter, a lone sign and a value beyond 32 bits are refused. A
// leading blank and a plus sign are accepted.
INSTANTIATE_TEST_SUITE_P(Bound, IntegerTextTest,
                         testing::Values(IntegerTextCase{"Hex", "0x5", true, 0},
                                         IntegerTextCase{"Exponent", "1e1", true, 0},
                                         IntegerTextCase{"TrailingLetter", "5x", true, 0},
                                         IntegerTextCase{"LoneMinus", "-", true, 0},
                                         IntegerTextCase{"BeyondThirtyTwoBits", "9999999999", true,
                                                         0},
                                         IntegerTextCase{"LeadingBlank", " 5", false, 5},
                                         IntegerTextCase{"Plus", "+8", false, 8},
                                         IntegerTextCase{"Ten", "10", false, 10}),
                         testing_support::CaseName());

// The value is converted to the type that the format's conversion names before formatting. An
// int32 goes through %ld and %lld, an int16 through %4ld and %3d, and a byte through %.1lf as
// 42.0. %% prints a single %.
TEST_F(BoundControlsTest, AnIntegerIsPassedToTheFormatAsTheTypeItNames) {
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t sortSize = -5;
    number.BindLong(&sortSize, "%ld", 0, 2147483647);
    EXPECT_EQ(Shown(kNumber), "-5");
    sortSize = 2000000000;
    number.BindLong(&sortSize, "%ld", 0, 2147483647);
    EXPECT_EQ(Shown(kNumber), "2000000000");
    number.BindLong(&sortSize, "%lld", 0, 2147483647);
    EXPECT_EQ(Shown(kNumber), "2000000000");
    int16_t speed = -7;
    number.BindShort(&speed, "%4ld", -100, 100);
    EXPECT_EQ(Shown(kNumber), "  -7");
    number.BindShort(&speed, "%3d", -100, 100);
    EXPECT_EQ(Shown(kNumber), " -7");
    uint8_t size = 42;
    number.BindByte(&size, "%.1lf", 0, 100);
    EXPECT_EQ(Shown(kNumber), "42.0");
    number.BindByte(&size, "%% %hd", 0, 100);
    EXPECT_EQ(Shown(kNumber), "% 42");
}

// Range 10 to 20. A prefix below the range that more digits could bring in, such as 1 on the way
// to 15, is neither stored nor refused until editing finishes. A number past the maximum, such as
// 25, is refused at once.
TEST_F(BoundControlsTest, ANumberOnItsWayIntoTheRangeIsNotRefusedWhileTyped) {
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    int32_t field = 12;
    number.BindLong(&field, "%d", 10, 20);
    Edit(kNumber)->clear();
    Type(kNumber, "1");
    EXPECT_EQ(field, 12) << "1 is not stored";
    Type(kNumber, "5");
    EXPECT_EQ(field, 15);
    emit Edit(kNumber)->editingFinished();

    Edit(kNumber)->clear();
    Type(kNumber, "3");
    EXPECT_EQ(field, 15);
    emit Edit(kNumber)->editingFinished();  // 3 stayed below the range
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between    10.000 and    20.000"}));
    EXPECT_EQ(field, 15);
    EXPECT_EQ(Shown(kNumber), "");

    Type(kNumber, "25");  // past the range: more digits cannot bring it back
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between    10.000 and    20.000"}));
    EXPECT_EQ(field, 15);
}

// One edit is rebound to a short, a float, a double and a byte in turn, and each binding formats
// and reads its own field type.
TEST_F(BoundControlsTest, NumberEditsStoreEachFieldType) {
    CNumberEdit number;
    ASSERT_TRUE(number.SubclassDlgItem(kNumber, &dialog));
    uint8_t byte = 3;
    int16_t word = -5;
    float single = 1.5f;
    double real = 2.5;

    // "1 2" reads as 12 within -100 to 100.
    number.BindShort(&word, "%d", -100, 100);
    EXPECT_EQ(Shown(kNumber), "-5");
    dialog.SetControlText(kNumber, "1 2");  // white space is removed before reading
    EXPECT_EQ(word, 12);

    number.BindFloat(&single, "%.1lf", 0, 10);
    EXPECT_EQ(Shown(kNumber), "1.5");
    dialog.SetControlText(kNumber, "2.25");
    EXPECT_EQ(single, 2.25f);
    EXPECT_EQ(word, 12) << "only the last bound field is written";

    number.BindDouble(&real, "%.3lf", -1, 1e6);
    dialog.SetControlText(kNumber, "12345.678");
    EXPECT_EQ(real, 12345.678);

    number.BindByte(&byte, "%d", 0, 1000);  // narrowed to what a byte holds
    EXPECT_EQ(number.Max(), 255.0);
    dialog.SetControlText(kNumber, "200");
    EXPECT_EQ(byte, 200);
    dialog.SetControlText(kNumber, "300");
    // 300 is above the narrowed maximum of 255, so it is refused and 200 stays.
    EXPECT_EQ(seam.TakeBoxTexts(),
              (std::vector<std::string>{"* The number must be between     0.000 and   255.000"}));
    EXPECT_EQ(byte, 200);
}

// Bind(path, 255) keeps at most 255 characters and a terminating NUL. 200 typed characters are
// stored whole, and 300 are cut to 255.
TEST_F(BoundControlsTest, ATextEditKeepsTheWholeTypedTextUpToItsLimit) {
    CBoundEdit text;
    ASSERT_TRUE(text.SubclassDlgItem(kText, &dialog));
    char path[256] = "C:\\VX32\\Default.PJ1";
    text.Bind(path, 255);
    EXPECT_EQ(Shown(kText), "C:\\VX32\\Default.PJ1");
    const std::string typed = "/maps/" + std::string(194, 'p');
    dialog.SetControlText(kText, typed);
    EXPECT_EQ(std::string(path), typed);
    dialog.SetControlText(kText, std::string(300, 'q'));
    EXPECT_EQ(std::string(path), std::string(255, 'q'));
    EXPECT_EQ(path[255], '\0');
    dialog.SetControlText(kText, "caf\xE9");
    EXPECT_EQ(std::string(path), "caf\xE9") << "map text stays Windows-1252";
}

// Binding selects the item whose text is the field's value: 5 is item 2 of 1, 2, 5, 10. A value
// with no item clears the selection and leaves the field alone.
TEST_F(BoundControlsTest, AByteComboSelectsTheValueAndStoresTheChoice) {
    CByteCombo combo;
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &dialog));
    for (const char* text : {"1", "2", "5", "10"}) AddString(dialog.GetDlgItem(kCombo), text);
    uint8_t width = 5;
    combo.Bind(&width);
    EXPECT_EQ(GetCurSel(dialog.GetDlgItem(kCombo)), 2);
    dialog.SetControlText(kCombo, "10");
    EXPECT_EQ(width, 10);
    uint8_t missing = 7;
    combo.Bind(&missing);
    EXPECT_EQ(GetCurSel(dialog.GetDlgItem(kCombo)), -1);
    EXPECT_EQ(missing, 7);
}

// The box is refreshed from the field when it paints. A change made elsewhere therefore shows on
// the next paint without being written back.
TEST_F(BoundControlsTest, ACheckBoxFollowsItsFieldAndStoresClicks) {
    CBoundCheckButton check;
    ASSERT_TRUE(check.SubclassDlgItem(kCheck, &dialog));
    auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(kCheck));
    uint8_t show = 1;
    check.Bind(&show);
    EXPECT_TRUE(box->isChecked());
    dialog.SetControlText(kCheck, "0");
    EXPECT_EQ(show, 0);
    dialog.SetControlText(kCheck, "1");
    EXPECT_EQ(show, 1);
    show = 0;     // changed elsewhere (another page)
    box->grab();  // a paint
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(show, 0);
}

// CheckDlgButton changes only the box. The field changes only on a press, which toggles it here
// from 1 to 0.
TEST_F(BoundControlsTest, ACheckSetFromCodeIsNoClick) {
    CBoundCheckButton check;
    ASSERT_TRUE(check.SubclassDlgItem(kCheck, &dialog));
    auto* box = qobject_cast<QCheckBox*>(dialog.GetDlgItem(kCheck));
    uint8_t show = 1;
    check.Bind(&show);
    dialog.CheckDlgButton(kCheck, 0);
    EXPECT_EQ(show, 1);
    box->grab();  // a paint shows the field again
    EXPECT_TRUE(box->isChecked());
    ASSERT_EQ(dialog.PressButton(kCheck), 1);
    EXPECT_EQ(show, 0) << "a click is stored";
}

// Colours are stored as 0x00BBGGRR, so 0x00123456 is drawn at the button's centre as red 0x56,
// green 0x34 and blue 0x12.
TEST_F(BoundControlsTest, AColourButtonStoresTheChosenColourAndDrawsIt) {
    CountingColorButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kColor, &dialog));
    uint32_t colour = 0x000000FF;
    button.SetColor(&colour);
    seam.answers = {0x00123456};
    ASSERT_EQ(dialog.PressButton(kColor), 1);
    EXPECT_EQ(colour, 0x00123456u);
    EXPECT_EQ(button.changes, 1);
    EXPECT_EQ(seam.starts, (std::vector<uint32_t>{0})) << "the dialog starts from black";
    const QImage face = dialog.GetDlgItem(kColor)->grab().toImage();
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(0x56, 0x34, 0x12));

    // The answer queue is now empty, so ChooseColor cancels, and neither the colour nor the change
    // count moves.
    dialog.PressButton(kColor);  // cancelled
    EXPECT_EQ(colour, 0x00123456u);
    EXPECT_EQ(button.changes, 1);
}

}  // namespace
