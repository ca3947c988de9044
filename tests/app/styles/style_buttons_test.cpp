// The style samples: what each button draws on its white box, and what a click opens.
#include "app/styles/style_buttons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>

#include "app/styles/token_select_dlg.h"
#include "draw/area_filler.h"
#include "draw/styled_text.h"
#include "draw/symbols/token_table.h"
#include "platform/gui/list_controls.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

// Every sample button and comparison bitmap uses this size, so a render and the bitmap drawn for
// it compare pixel for pixel.
constexpr int kWidth = 120;
constexpr int kHeight = 40;
// Red sits in the lowest byte; the line test expects it drawn as QColor(255, 0, 0).
constexpr uint32_t kRed = 0x000000FF;

// Pixels of the picture that are not white.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel that is not pure white counts, including anti-aliased shades.
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++inked;
        }
    }
    return inked;
}

// A symbol table of 72 squares, codes 0..71, so that every sample has a symbol to draw.
void LoadSquares() {
    std::string symbols;
    for (int code = 0; code < 72; ++code) {
        // Each record gives the code and then the outline 0 0, 10 0, 10 10, 0 10 and back to 0 0,
        // i.e. a closed 10 by 10 square.
        symbols += "+---\n" + std::to_string(code) + " 0 0\n0 0\n10 0\n10 10\n0 10\n0 0\n-64 -64\n";
    }
    testing_support::WriteFileText("squares.tok", symbols);
    // g_TokenTable is global, so SetUp reloads it before every test draws a symbol.
    g_TokenTable.Load("squares.tok");
}

class StyleButtonsTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        LoadSquares();
        // The line is given a 3-pixel red pen so the middle-row checks can find it. The sign uses
        // symbol code 3, which LoadSquares provides.
        token_.Init(g_ColorTable, 1000000);
        line_.Init();
        line_.InitDefault(1000000);
        line_.colorA = kRed;
        line_.colorB = 0xFFFFFFFF;
        line_.penWidth = 3;
        text_.Init(g_ColorTable, 1000000);
        sign_.Init(g_ColorTable, 1000000);
        sign_.symbol.code = 3;
    }

    testing_support::RecordingSeam seam_;
    // Buttons keep pointers to these records, so a change made after SetStyle shows in the next
    // Render, as the off tests rely on.
    TokenStyleRecord token_{};
    LineStyleRecord line_{};
    TextStyleRecord text_{};
    HighwaySignRecord sign_{};
};

TEST_F(StyleButtonsTest, ALineSampleDrawsOnlyWithItsOwnersDrawingContext) {
    CLineStyleButton button;
    button.resize(kWidth, kHeight);
    button.SetStyle(&line_);
    // Without SetDrawingContext(true), the line button draws nothing at all.
    EXPECT_EQ(InkedPixels(button.Render()), 0);
    button.SetDrawingContext(true);
    const QImage drawn = button.Render();
    // A red line 3 pixels wide from x 10 to 110 across the middle row 20.
    EXPECT_EQ(drawn.pixelColor(60, 20), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(5, 20), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(60, 5), QColor(Qt::white));
}

TEST_F(StyleButtonsTest, APatternStyleShowsTheFillPatternOfItsCodeAsTheAreaFillSampleDrawsIt) {
    token_.kind = 0;
    token_.code = 16;
    token_.color1 = kRed;
    CTokenStyleButton button;
    button.resize(kWidth, kHeight);
    button.SetStyle(&token_);
    const QImage sample = button.Render();

    platform::paint::CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight);
    {
        platform::paint::CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        const platform::paint::CRect r{0, 0, kWidth, kHeight};
        dc.FillSolidRect(r, 0x00FFFFFF);
        // The reference is drawn independently at the same size: a white fill, then code 16 as a
        // pattern in red. The sample must match it exactly.
        DrawAreaFillSample(dc, 16, 0, r, kRed);
        dc.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    }
    EXPECT_GT(InkedPixels(sample), 0);
    EXPECT_EQ(sample, bitmap.Image());

    // The same code as a symbol: a square at the centre, not the pattern.
    token_.kind = 1;
    EXPECT_NE(button.Render(), bitmap.Image());
    EXPECT_GT(InkedPixels(button.Render()), 0);
}

TEST_F(StyleButtonsTest, ASignSampleSizesTheSignsSymbolToThreeQuartersOfTheTextsLargerSide) {
    sign_.symbol.size = 1;
    CHighwaySignButton button;
    button.resize(kWidth, kHeight);
    button.SetSign(&sign_);
    const QImage sample = button.Render();
    EXPECT_GT(InkedPixels(sample), 0);

    platform::paint::CBitmap bitmap;
    bitmap.CreateBitmap(kWidth, kHeight);
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    int16_t w = 0;
    int16_t h = 0;
    // The sign's text "66" is measured in sign_.text's style. For example, a 30 by 14 text must
    // give a symbol size of int(30 * 0.75) = 22.
    MeasureStyledText(dc, "66", sign_.text, w, h);
    ASSERT_GT(std::max(w, h), 4);
    // SetSign writes the size back into sign_ itself, replacing the 1 set before.
    EXPECT_EQ(sign_.symbol.size, static_cast<uint16_t>(std::max(w, h) * 0.75));
}

struct OffCase {
    const char* name;
    int which;  // 0 font, 1 line, 2 symbol, 3 sign
};

class StyleOffTest : public StyleButtonsTest, public testing::WithParamInterface<OffCase> {};

// Each kind of button is first made to draw something; then every record's on flag is cleared, and
// the render must be pure white. The line case needs its drawing context to draw at all.
TEST_P(StyleOffTest, AStyleThatIsOffShowsTheWhiteBoxAlone) {
    std::unique_ptr<CStyleSampleButton> button;
    switch (GetParam().which) {
        case 0: {
            auto* font = new CFontStyleButton;
            font->SetStyle(&text_);
            button.reset(font);
            break;
        }
        case 1: {
            auto* line = new CLineStyleButton;
            line->SetStyle(&line_);
            line->SetDrawingContext(true);
            button.reset(line);
            break;
        }
        case 2: {
            auto* symbol = new CTokenStyleButton;
            token_.code = 5;
            symbol->SetStyle(&token_);
            button.reset(symbol);
            break;
        }
        default: {
            auto* sign = new CHighwaySignButton;
            sign->SetSign(&sign_);
            button.reset(sign);
            break;
        }
    }
    button->resize(kWidth, kHeight);
    EXPECT_GT(InkedPixels(button->Render()), 0);
    // All four flags are cleared at once, whichever record the button under test reads.
    text_.on = 0;
    line_.on = 0;
    token_.on = 0;
    sign_.symbol.on = 0;
    EXPECT_EQ(InkedPixels(button->Render()), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StyleOffTest,
                         testing::Values(OffCase{"Font", 0}, OffCase{"Line", 1},
                                         OffCase{"Symbol", 2}, OffCase{"Sign", 3}),
                         testing_support::CaseName());

TEST_F(StyleButtonsTest, ASymbolButtonOfKind0IgnoresClicks) {
    // Without SetKind, the button is the kind-0 sort: a click opens no dialog and leaves every
    // byte of the record alone.
    CTokenStyleButton button;
    button.SetStyle(&token_);
    const TokenStyleRecord before = token_;
    button.click();
    EXPECT_TRUE(seam_.DialogIds().empty());
    EXPECT_EQ(std::memcmp(&before, &token_, sizeof token_), 0);
}

struct ClickCase {
    const char* name;
    int which;  // 0 font, 1 line, 2 symbol of kind 1
    int dialog;
};

class StyleClickTest : public StyleButtonsTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(StyleClickTest, AClickOpensTheDialogOfTheStyle) {
    // Every dialog raised is opened hidden and cancelled, so only which dialog was asked for is
    // checked.
    seam_.AnswerDialog([](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        dialog.PressButton(platform::IDCANCEL);
        return dialog.EndCode();
    });
    CFontStyleButton font;
    font.SetStyle(&text_);
    CLineStyleButton line;
    line.SetStyle(&line_);
    CTokenStyleButton symbol;
    symbol.SetStyle(&token_);
    // Only with kEditSymbol does the symbol button open the symbol edit dialog.
    symbol.SetKind(CTokenStyleButton::kEditSymbol);
    // All three buttons are built in each case, and the parameter picks which one is clicked.
    QPushButton* buttons[] = {&font, &line, &symbol};
    buttons[GetParam().which]->click();
    EXPECT_EQ(seam_.DialogIds(), std::vector<int>{GetParam().dialog});
}

INSTANTIATE_TEST_SUITE_P(Buttons, StyleClickTest,
                         testing::Values(ClickCase{"Font", 0, IDD_FONT_STYLE},
                                         ClickCase{"Line", 1, IDD_LINE_STYLE},
                                         ClickCase{"Symbol", 2, IDD_TOKEN_EDIT}),
                         testing_support::CaseName());

struct ChooserCase {
    const char* name;
    bool patterns;  // the user switches the chooser to patterns, else to symbols
    uint8_t kind;   // the style's kind byte afterwards
};

class ChooserButtonTest : public StyleButtonsTest,
                          public testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserButtonTest, TakesTheChosenCodeWithTheKindOfWhatTheChooserShowed) {
    // The chooser switches from the style's mode to the other one. One page down from code 0 and
    // the sixth cell then give 64 + 5 = 69. The kind stored comes from the mode shown at the
    // click: symbols give 1, patterns give 0.
    token_.code = 2;
    token_.kind = GetParam().patterns ? 1 : 0;
    const int modeButton =
        GetParam().patterns ? CTokenSelectDlg::kPatterns : CTokenSelectDlg::kTokens;
    seam_.AnswerDialog([modeButton](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        auto& chooser = dynamic_cast<CTokenSelectDlg&>(dialog);
        // Setting a mode radio's text to "1" checks it.
        EXPECT_EQ(dialog.SetControlText(modeButton, "1"), 1);
        auto* bar = dynamic_cast<QScrollBar*>(chooser.GetDlgItem(CTokenSelectDlg::kScrollBar));
        EXPECT_NE(bar, nullptr);
        if (bar) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dialog.PressButton(CTokenSelectDlg::kFirstCell + 5);
        return dialog.EndCode();
    });
    CTokenStyleButton button;
    button.SetStyle(&token_);
    button.SetKind(CTokenStyleButton::kChooser);
    // (1, 1) allows both symbols and patterns, so neither mode button is disabled.
    button.SetAllowed(1, 1);
    button.click();
    EXPECT_EQ(seam_.DialogIds(), std::vector<int>{IDD_TOKEN_SELECT});
    EXPECT_EQ(token_.code, 69);
    EXPECT_EQ(token_.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChooserButtonTest,
                         testing::Values(ChooserCase{"Symbols", false, 1},
                                         ChooserCase{"Patterns", true, 0}),
                         testing_support::CaseName());

}  // namespace
