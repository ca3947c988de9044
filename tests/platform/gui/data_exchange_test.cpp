/*
 * Tests how dialog fields become numbers and what is shown when a field is bad. ReadIntField and
 * ReadDoubleField take a field's text to an optional value, and IntFieldText and DoubleFieldText
 * go the other way. CDataExchange reads the fields of a dialog built from kFields one call at a
 * time. The first field that fails shows one message box, captioned with the program's title, and
 * takes the focus. Calls after it return false and show no box of their own.
 */
#include "platform/gui/data_exchange.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "platform/gui/dialog.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using namespace platform::gui;

struct IntFieldCase {
    std::string name;
    std::string text;
    bool allowSign;
    // An empty optional means the text is refused.
    std::optional<int32_t> expected;
};

class IntField : public testing::TestWithParam<IntFieldCase> {};

TEST_P(IntField, ReadsOnlyAWholeNumber) {
    EXPECT_EQ(ReadIntField(GetParam().text, GetParam().allowSign), GetParam().expected);
}

// Blanks around the number are accepted and blanks inside are not. A sign, - or +, is read only
// when allowSign is set, and a value past int32_t fails.
INSTANTIATE_TEST_SUITE_P(Cases, IntField,
                         testing::Values(IntFieldCase{"Plain", "4099", false, 4099},
                                         IntFieldCase{"BlanksAround", " \t4099 ", false, 4099},
                                         IntFieldCase{"Negative", "-123", true, -123},
                                         IntFieldCase{"Plus", "+5", true, 5},
                                         IntFieldCase{"SignWhereNoneIsAllowed", "-1", false,
                                                      std::nullopt},
                                         IntFieldCase{"Empty", "", true, std::nullopt},
                                         IntFieldCase{"SignAlone", "-", true, std::nullopt},
                                         IntFieldCase{"TextAfter", "12a", true, std::nullopt},
                                         IntFieldCase{"InnerBlank", "1 2", true, std::nullopt},
                                         IntFieldCase{"Decimal", "1.5", true, std::nullopt},
                                         IntFieldCase{"Lowest", "-2147483648", true, INT32_MIN},
                                         IntFieldCase{"TooBig", "2147483648", true, std::nullopt}),
                         testing_support::CaseName());

struct DoubleFieldCase {
    std::string name;
    std::string text;
    std::optional<double> expected;
};

class DoubleField : public testing::TestWithParam<DoubleFieldCase> {};

TEST_P(DoubleField, ReadsOnlyADecimalNumber) {
    EXPECT_EQ(ReadDoubleField(GetParam().text), GetParam().expected);
}

// Only plain decimal notation is taken. A leading point and an exponent with digits pass, while
// inf, nan, hexadecimal, a comma and a value that overflows a double give no value.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleField,
                         testing::Values(DoubleFieldCase{"Plain", "0.0029", 0.0029},
                                         DoubleFieldCase{"Negative", " -0.1 ", -0.1},
                                         DoubleFieldCase{"NoLeadingDigit", ".5", 0.5},
                                         DoubleFieldCase{"Exponent", "1e-4", 0.0001},
                                         DoubleFieldCase{"Whole", "7", 7.0},
                                         DoubleFieldCase{"Empty", "", std::nullopt},
                                         DoubleFieldCase{"PointAlone", ".", std::nullopt},
                                         DoubleFieldCase{"BareExponent", "1e", std::nullopt},
                                         DoubleFieldCase{"Infinity", "inf", std::nullopt},
                                         DoubleFieldCase{"NotANumber", "nan", std::nullopt},
                                         DoubleFieldCase{"Hexadecimal", "0x10", std::nullopt},
                                         DoubleFieldCase{"Overflow", "1e999", std::nullopt},
                                         DoubleFieldCase{"Comma", "0,5", std::nullopt}),
                         testing_support::CaseName());

TEST(FieldText, NumbersShowFifteenSignificantDigits) {
    // 29 * 0.0001 need not be exactly 0.0029 as a double; fifteen significant digits round that
    // away.
    EXPECT_EQ(DoubleFieldText(29 * 0.0001), "0.0029");
    EXPECT_EQ(DoubleFieldText(-0.1), "-0.1");
    // Zero shows as 0, with no point and no trailing digits.
    EXPECT_EQ(DoubleFieldText(0.0), "0");
    EXPECT_EQ(IntFieldText(-123), "-123");
}

// Dialog 160 has three edit fields with ids 1 to 3, the ids that Fill writes and the cases read;
// the numbers after each id give the field's place and size.
const DialogTemplate kFields{160,
                             "Fields",
                             100,
                             60,
                             {{ControlKind::Edit, 1, 5, 5, 40, 12},
                              {ControlKind::Edit, 2, 5, 20, 40, 12},
                              {ControlKind::Edit, 3, 5, 35, 40, 12}}};

class DataExchange : public testing::Test {
  protected:
    // The template must be registered before the dialog is made from its id. The title is set
    // because each box's caption is compared with it.
    void SetUp() override {
        testing_support::GuiTestApp();
        RegisterDialogTemplates({&kFields});
        dialog_ = std::make_unique<CDialog>(160);
        dialog_->Create();
        savedTitle_ = platform::AppTitle();
        platform::SetAppTitle("Fleetor");
    }
    // The program's title is put back for the cases that come after in the process.
    void TearDown() override { platform::SetAppTitle(savedTitle_); }
    void Fill(const char* a, const char* b, const char* c) {
        dialog_->SetDlgItemText(1, a);
        dialog_->SetDlgItemText(2, b);
        dialog_->SetDlgItemText(3, c);
    }

    // Collects the message boxes the exchange shows; the cases read them with TakeBoxes or
    // TakeBoxTexts.
    testing_support::RecordingSeam seam_;
    std::unique_ptr<CDialog> dialog_;
    std::string savedTitle_;
};

TEST_F(DataExchange, TheFirstBadFieldGetsItsMessageAndTheFocusAndStopsTheRest) {
    // Field 1 is within 0..10, field 2 is above 4999, and field 3 is not a number, so only field
    // 2's message is expected.
    Fill("7", "5000", "x");
    int32_t a = 0, b = 0, c = 0;
    CDataExchange dx(*dialog_);
    EXPECT_TRUE(dx.Int(1, a, 0, 10));
    EXPECT_FALSE(dx.UInt(2, b, 1025, 4999));
    EXPECT_FALSE(dx.Int(3, c));
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(a, 7);
    // The field that failed leaves its variable as it was.
    EXPECT_EQ(b, 0);
    const auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer between 1025 and 4999.");
    EXPECT_EQ(boxes[0].caption, "Fleetor");
    EXPECT_EQ(dialog_->focusWidget(), dialog_->GetDlgItem(2));
}

struct MessageCase {
    std::string name;
    std::string text;
    int kind;  // 0 Int without range, 1 Int -180..180, 2 UInt 1..10, 3 Double -0.1..0.1
    std::string message;
};

class DataExchangeMessage : public DataExchange, public testing::WithParamInterface<MessageCase> {};

TEST_P(DataExchangeMessage, BadFieldGetsTheFrameworksText) {
    Fill(GetParam().text.c_str(), "", "");
    int32_t i = 0;
    double d = 0;
    CDataExchange dx(*dialog_);
    // kind picks the call that reads field 1; fields 2 and 3 are left empty and never read.
    switch (GetParam().kind) {
        case 0:
            dx.Int(1, i);
            break;
        case 1:
            dx.Int(1, i, -180, 180);
            break;
        case 2:
            dx.UInt(1, i, 1, 10);
            break;
        default:
            dx.Double(1, d, -0.1, 0.1);
            break;
    }
    EXPECT_TRUE(dx.Failed());
    // Exactly one box is expected, and its text is compared whole.
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataExchangeMessage,
    testing::Values(
        MessageCase{"NotAnInteger", "abc", 0, "Please enter an integer."},
        MessageCase{"IntegerBelow", "-181", 1, "Please enter an integer between -180 and 180."},
        MessageCase{"Signed", "-1", 2, "Please enter a positive integer."},
        MessageCase{"UnsignedAbove", "11", 2, "Please enter an integer between 1 and 10."},
        MessageCase{"NotANumber", "0.1.2", 3, "Please enter a number."},
        MessageCase{"NumberAbove", "0.10001", 3, "Please enter a number between -0.1 and 0.1."}),
    testing_support::CaseName());

TEST_F(DataExchange, BoundsThemselvesAreAccepted) {
    // Every value sits exactly on a bound, so the cases show that both ends of each range are
    // accepted.
    Fill("-180", "0.1", "-0.1");
    int32_t i = 0;
    double high = 0, low = 0;
    CDataExchange dx(*dialog_);
    EXPECT_TRUE(dx.Int(1, i, -180, 180));
    EXPECT_TRUE(dx.Double(2, high, -0.1, 0.1));
    EXPECT_TRUE(dx.Double(3, low, -0.1, 0.1));
    EXPECT_FALSE(dx.Failed());
    EXPECT_EQ(i, -180);
    // The double read from "0.1" compares exactly equal to the literal 0.1.
    EXPECT_EQ(high, 0.1);
    EXPECT_EQ(low, -0.1);
}

}  // namespace
