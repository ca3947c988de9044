// The style dialogs worked by control id as a user would: the line style presets and checks,
// the chooser's pages, values kept through a reopen, untouched OKs that change nothing, the
// wide-street dialog's changes at once, and the Print Size dialog.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/styles/font_style_dlg.h"
#include "app/styles/line_style_dlg.h"
#include "app/styles/style_buttons.h"
#include "app/styles/token_edit_dlg.h"
#include "app/styles/token_select_dlg.h"
#include "app/styles/wide_streets_dlg.h"
#include "app/view/print_size_dlg.h"
#include "platform/gui/list_controls.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

// Blue sits in the third byte; the railroad preview looks for it as QColor(0, 0, 255).
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;

// Answers every colour dialog with `colour`.
class ColourSeam : public testing_support::RecordingSeam {
  public:
    // Fills in the configured colour and reports OK, so any colour button pressed in a dialog
    // takes `colour`.
    int ChooseColor(uint32_t& chosen) override {
        chosen = colour;
        return platform::IDOK;
    }
    uint32_t colour = 0;
};

class StyleDialogsTest : public testing_support::QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
    }
    // Runs `dialog` modally with `work` answering it once it is open; gives DoModal's result.
    int Run(platform::gui::CDialog& dialog, std::function<void(platform::gui::CDialog&)> work) {
        // Runs while DoModal is in its loop. It opens the dialog hidden and runs work, then gives
        // the dialog's end code, or IDCANCEL when work ended nothing.
        seam_.AnswerDialog([&dialog, work](platform::ModalDialog& modal) {
            modal.OpenHidden();
            work(dialog);
            return modal.IsEnded() ? modal.EndCode() : platform::IDCANCEL;
        });
        return dialog.DoModal();
    }

    ColourSeam seam_;
};

// A 4-pixel pen, blue and green, and a 7 7 pattern: values that match no preset, so each test sees
// exactly what a preset changes.
LineStyleRecord MakeLine() {
    LineStyleRecord line{};
    line.Init();
    line.InitDefault(1000000);
    line.penWidth = 4;
    line.colorA = kBlue;
    line.colorB = kGreen;
    line.SetPattern(7, 7, 0, 0, 0, 0);
    return line;
}

struct PresetCase {
    const char* name;
    int button;
    std::vector<std::string> boxes;
};

class LinePresetTest : public StyleDialogsTest, public testing::WithParamInterface<PresetCase> {};

TEST_P(LinePresetTest, FillsThePatternBoxesKeepingThicknessAndColours) {
    LineStyleRecord line = MakeLine();
    CLineStyleDlg dialog(&line);
    const int code = Run(dialog, [](platform::gui::CDialog& d) {
        d.PressButton(GetParam().button);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(d.GetDlgItemText(IDC_LINE_PATTERN[i]), GetParam().boxes[i]) << i;
        }
        d.PressButton(platform::IDOK);
    });
    EXPECT_EQ(code, platform::IDOK);
    // Compared as text, so the railroad's -1 must be stored as -1.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(std::to_string(line.pattern[i]), GetParam().boxes[i]);
    EXPECT_EQ(line.penWidth, 4);
    EXPECT_EQ(line.colorA, kBlue);
    EXPECT_EQ(line.colorB, kGreen);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, LinePresetTest,
    testing::Values(PresetCase{"Solid", IDC_LINE_SOLID, {"999", "0", "0", "0", "0", "0"}},
                    PresetCase{"Dash", IDC_LINE_DASH, {"5", "5", "0", "0", "0", "0"}},
                    PresetCase{"Dotted", IDC_LINE_DOTTED, {"1", "2", "0", "0", "0", "0"}},
                    PresetCase{"Boundary", IDC_LINE_BOUNDARY, {"20", "3", "3", "3", "3", "3"}},
                    PresetCase{"Railroad", IDC_LINE_RAILROAD, {"-1", "20", "3", "0", "0", "0"}}),
    testing_support::CaseName());

// With a 1-pixel pen, the blue dashes stay on the middle row, so any blue two rows above it comes
// from ties. The railroad preset must draw at least 5 such pixels.
TEST_F(StyleDialogsTest, TheRailroadPreviewShowsTies) {
    LineStyleRecord line = MakeLine();
    line.penWidth = 1;
    line.colorB = 0xFFFFFFFF;
    CLineStyleDlg dialog(&line);
    Run(dialog, [](platform::gui::CDialog& d) {
        auto* preview = dynamic_cast<CStyleSampleButton*>(d.GetDlgItem(CLineStyleDlg::kPreview));
        ASSERT_NE(preview, nullptr);
        // Pixels 2 rows above the middle line: none for the dashes, the ties for the railroad.
        const auto tiePixels = [preview] {
            const QImage image = preview->Render();
            const int y = image.height() / 2 - 2;
            int inked = 0;
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) == QColor(0, 0, 255);
            return inked;
        };
        EXPECT_EQ(tiePixels(), 0);
        d.PressButton(CLineStyleDlg::kRailroad);
        EXPECT_GE(tiePixels(), 5);
        d.PressButton(platform::IDCANCEL);
    });
}

struct RangeCase {
    const char* name;
    int box;
    const char* text;
    const char* message;
};

class LineRangeTest : public StyleDialogsTest, public testing::WithParamInterface<RangeCase> {};

// OK with a bad box shows one message and leaves the dialog open. Pressing Dotted and then Cancel
// must leave every byte of line as it was, so neither the bad value nor the preset reaches the
// record before an accepted OK.
TEST_P(LineRangeTest, AValueOutsideTheRangeKeepsTheDialogOpenAndCancelWritesNothing) {
    LineStyleRecord line = MakeLine();
    const LineStyleRecord before = line;
    CLineStyleDlg dialog(&line);
    const int code = Run(dialog, [](platform::gui::CDialog& d) {
        EXPECT_EQ(d.SetControlText(GetParam().box, GetParam().text), 1);
        d.PressButton(platform::IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.PressButton(CLineStyleDlg::kDotted);
        d.PressButton(platform::IDCANCEL);
    });
    EXPECT_EQ(code, platform::IDCANCEL);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(std::memcmp(&line, &before, sizeof line), 0);
}

// The first box accepts -1, the railroad preset's value, while the others start at 0.
INSTANTIATE_TEST_SUITE_P(Boxes, LineRangeTest,
                         testing::Values(RangeCase{"P1Above1000", IDC_LINE_PATTERN[1], "1001",
                                                   "Please enter an integer between 0 and 1000."},
                                         RangeCase{"P0BelowMinus1", IDC_LINE_PATTERN[0], "-2",
                                                   "Please enter an integer between -1 and 1000."}),
                         testing_support::CaseName());

// The codes the 64 cells show.
std::vector<int> CellCodes(CTokenSelectDlg& chooser) {
    std::vector<int> codes;
    for (int i = 0; i < CTokenSelectDlg::kCellCount; ++i) codes.push_back(chooser.Cell(i)->Code());
    return codes;
}

// For example, CodesFrom(8) gives 8 through 71.
std::vector<int> CodesFrom(int first) {
    std::vector<int> codes;
    for (int i = 0; i < CTokenSelectDlg::kCellCount; ++i) codes.push_back(first + i);
    return codes;
}

// Cells start at code 0 in symbol mode. A single step moves one row of 8 codes, and the top row
// stops at 64, so 64..127 is the last page and steps past it change nothing. Back at 0, a page
// down reaches 64, and the sixth cell, index 5, gives 69.
TEST_F(StyleDialogsTest, TheChooserScrollsByRowsAndPagesOverCodes0To127) {
    CTokenSelectDlg chooser;
    const int code = Run(chooser, [](platform::gui::CDialog& d) {
        auto& c = dynamic_cast<CTokenSelectDlg&>(d);
        auto* bar = dynamic_cast<QScrollBar*>(c.GetDlgItem(CTokenSelectDlg::kScrollBar));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(c.Mode(), CTokenSelectDlg::kSymbolMode);
        EXPECT_EQ(c.Cell(0)->CellKind(), CSelectCellButton::kSymbol);
        // With no SetAllowed call, the Patterns button is disabled.
        EXPECT_FALSE(c.GetDlgItem(CTokenSelectDlg::kPatterns)->isEnabled());
        EXPECT_EQ(CellCodes(c), CodesFrom(0));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(CellCodes(c), CodesFrom(8));
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(CellCodes(c), CodesFrom(64));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(CellCodes(c), CodesFrom(64));
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(CellCodes(c), CodesFrom(0));
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        d.PressButton(CTokenSelectDlg::kFirstCell + 5);
    });
    EXPECT_EQ(code, platform::IDOK);
    EXPECT_EQ(chooser.ChosenCode(), 69);
}

TEST_F(StyleDialogsTest, TheChooserForPatternsOnlyStartsInPatternModeWithTokensDisabled) {
    CTokenSelectDlg chooser;
    // Symbols are not allowed and patterns are, so the chooser opens in pattern mode with Patterns
    // checked and every cell drawing a pattern.
    chooser.SetAllowed(0, 1);
    Run(chooser, [](platform::gui::CDialog& d) {
        auto& c = dynamic_cast<CTokenSelectDlg&>(d);
        EXPECT_EQ(c.Mode(), CTokenSelectDlg::kPatternMode);
        EXPECT_FALSE(c.GetDlgItem(CTokenSelectDlg::kTokens)->isEnabled());
        EXPECT_TRUE(c.IsDlgButtonChecked(CTokenSelectDlg::kPatterns));
        EXPECT_EQ(c.Cell(63)->CellKind(), CSelectCellButton::kPattern);
        d.PressButton(platform::IDCANCEL);
    });
}

TEST_F(StyleDialogsTest, TheSymbolDialogShowsATypedAngleAgainAsFiveCharacters) {
    TokenStyleRecord token{};
    token.Init(g_ColorTable, 1000000);
    CTokenEditDlg first(&token);
    EXPECT_EQ(Run(first,
                  [](platform::gui::CDialog& d) {
                      // The default angle is shown padded with blanks to five characters.
                      EXPECT_EQ(d.GetDlgItemText(CTokenEditDlg::kAngle), "0.0  ");
                      EXPECT_EQ(d.SetControlText(CTokenEditDlg::kAngle, "45.5"), 1);
                      d.PressButton(platform::IDOK);
                  }),
              platform::IDOK);
    EXPECT_EQ(token.angle, 45.5f);
    CTokenEditDlg second(&token);
    Run(second, [](platform::gui::CDialog& d) {
        // The stored 45.5 comes back padded to five characters as well.
        EXPECT_EQ(d.GetDlgItemText(CTokenEditDlg::kAngle), "45.5 ");
        d.PressButton(platform::IDCANCEL);
    });
}

// A family name as a face is stored: without the foundry Qt adds in brackets where several
// foundries make the family ("Nimbus Sans [URW ]").
std::string FamilyName(const QString& family) {
    const std::string name = family.toStdString();
    const size_t bracket = name.find(" [");
    // Cut only when " [" appears and the name ends in ']'; for example, "Foo [Bar]" becomes "Foo",
    // while "Foo [Bar" stays whole.
    return bracket != std::string::npos && name.back() == ']' ? name.substr(0, bracket) : name;
}

// A face of this system's scalable families other than the one given, for a change to show.
std::string OtherFace(const std::string& than) {
    for (const QString& family : QFontDatabase::families()) {
        const std::string name = FamilyName(family);
        // Takes the first scalable family under 32 characters that differs from `than`; the result
        // is empty when there is none.
        if (QFontDatabase::isScalable(family) && name != than && name.size() < 32) return name;
    }
    return {};
}

// The family that Qt draws `face` in (fontconfig's substitute for a face not installed).
std::string DrawnFamily(const char* face) {
    // QFontInfo reports the family actually resolved for the request, with its foundry cut off.
    return FamilyName(QFontInfo(QFont(QString::fromLatin1(face))).family());
}

std::vector<std::string> ListEntries(QWidget* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < platform::gui::GetCount(list); ++i) {
        entries.push_back(platform::gui::GetItemText(list, i));
    }
    return entries;
}

std::string ChosenEntry(QWidget* list) {
    const int index = platform::gui::GetCurSel(list);
    // "(none)" stands for no selection, so a failed comparison prints something readable.
    return index < 0 ? std::string("(none)") : platform::gui::GetItemText(list, index);
}

// The default styles' face "Arial" is not installed on Debian, which draws it in its metric twin
// "Liberation Sans" (scripts/install-deps.sh brings fonts-liberation2): the Font box names that
// face, and an OK without a choice keeps "Arial".
TEST_F(StyleDialogsTest, TheFontBoxesNameTheFaceDrawnInPlaceOfAFaceNotInstalled) {
    const std::string drawn = DrawnFamily("Arial");
    // Only checked where Arial is absent; elsewhere, the drawn family is whatever Qt reports.
    if (!QFontDatabase::hasFamily("Arial")) EXPECT_EQ(drawn, "Liberation Sans");
    TextStyleRecord text{};
    text.Init(g_ColorTable, 1000000);
    ASSERT_STREQ(text.face, "Arial");
    const TextStyleRecord before = text;

    CFontStyleDlg full(&text);
    EXPECT_EQ(Run(full,
                  [&drawn](platform::gui::CDialog& d) {
                      // Both the full and the short font dialog must select the drawn family. An
                      // OK without a choice must still leave face "Arial" and every other byte
                      // unchanged.
                      EXPECT_EQ(ChosenEntry(d.GetDlgItem(CFontStyleDlg::kFace)), drawn);
                      d.PressButton(platform::IDOK);
                  }),
              platform::IDOK);
    CFontColorDlg sign;
    sign.SetStyle(&text);
    EXPECT_EQ(Run(sign,
                  [&drawn](platform::gui::CDialog& d) {
                      EXPECT_EQ(ChosenEntry(d.GetDlgItem(CFontColorDlg::kFace)), drawn);
                      d.PressButton(platform::IDOK);
                  }),
              platform::IDOK);
    EXPECT_EQ(std::memcmp(&text, &before, sizeof text), 0) << "\"Arial\" stays stored";
}

TEST_F(StyleDialogsTest, TheFaceListHasEachFamilyOnceWithoutItsFoundry) {
    TextStyleRecord text{};
    text.Init(g_ColorTable, 1000000);
    CFontStyleDlg dialog(&text);
    std::vector<std::string> entries;
    Run(dialog, [&entries](platform::gui::CDialog& d) {
        entries = ListEntries(d.GetDlgItem(CFontStyleDlg::kFace));
        d.PressButton(platform::IDCANCEL);
    });
    ASSERT_FALSE(entries.empty());
    for (const QString& family : QFontDatabase::families()) {
        const std::string name = FamilyName(family);
        if (!QFontDatabase::isScalable(family) || name.size() >= 32) continue;
        // Each listed family must appear exactly once and no entry may keep a bracketed foundry.
        EXPECT_EQ(std::count(entries.begin(), entries.end(), name), 1) << name;
    }
    for (const std::string& entry : entries) {
        EXPECT_EQ(entry.find('['), std::string::npos) << entry;
    }
}

TEST_F(StyleDialogsTest, WhatTheFontDialogWritesShowsAgainAndTheRestIsUntouched) {
    TextStyleRecord text{};
    text.Init(g_ColorTable, 1000000);
    text.x = 11;
    text.y = 22;
    text.showRange = 333;
    text.angle = 30.0f;
    const std::string face = OtherFace("Arial");
    ASSERT_FALSE(face.empty());
    const auto edit = [&face](platform::gui::CDialog& d) {
        // Setting a list box's text selects that entry; setting a check box's text to "1" or "0"
        // checks or clears it.
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kFace, face), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kStyle, "Italic Bold"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kSize, "25"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kRight, "1"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kVCenter, "1"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kStrikeout, "1"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kUnderline, "1"), 1);
        EXPECT_EQ(d.SetControlText(CFontStyleDlg::kVariableSize, "0"), 1);
        // Takes kBlue from the colour seam.
        d.PressButton(CFontStyleDlg::kTextColor);
        d.PressButton(platform::IDOK);
    };
    seam_.colour = kBlue;
    CFontStyleDlg first(&text);
    ASSERT_EQ(Run(first, edit), platform::IDOK);
    EXPECT_EQ(std::string(text.face), face);
    // "Italic Bold" is stored as 3; the short dialog test stores "Bold" as 2.
    EXPECT_EQ(text.style, 3);
    EXPECT_EQ(text.size, 25);
    EXPECT_EQ(text.hAlign, 2);
    EXPECT_EQ(text.vAlign, 2);
    EXPECT_EQ(text.strikeout, 1);
    EXPECT_EQ(text.underline, 1);
    EXPECT_EQ(text.variableSize, 0);
    EXPECT_EQ(static_cast<uint32_t>(text.textColor), kBlue);
    // Fields the edit never touches must survive the OK unchanged.
    EXPECT_EQ(text.x, 11);
    EXPECT_EQ(text.y, 22);
    EXPECT_EQ(text.showRange, 333);
    EXPECT_EQ(static_cast<float>(text.angle), 30.0f);
    EXPECT_EQ(text.on, 1);

    CFontStyleDlg second(&text);
    Run(second, [&face](platform::gui::CDialog& d) {
        const auto chosen = [&d](int id) {
            QWidget* list = d.GetDlgItem(id);
            return platform::gui::GetItemText(list, platform::gui::GetCurSel(list));
        };
        EXPECT_EQ(chosen(CFontStyleDlg::kFace), face);
        EXPECT_EQ(chosen(CFontStyleDlg::kStyle), "Italic Bold");
        EXPECT_EQ(chosen(CFontStyleDlg::kSize), "25");
        EXPECT_TRUE(d.IsDlgButtonChecked(CFontStyleDlg::kRight));
        EXPECT_TRUE(d.IsDlgButtonChecked(CFontStyleDlg::kVCenter));
        EXPECT_TRUE(d.IsDlgButtonChecked(CFontStyleDlg::kStrikeout));
        EXPECT_TRUE(d.IsDlgButtonChecked(CFontStyleDlg::kUnderline));
        EXPECT_FALSE(d.IsDlgButtonChecked(CFontStyleDlg::kVariableSize));
        // Painted as shown: every sample and colour button reads its field.
        EXPECT_FALSE(d.grab().isNull());
        d.PressButton(platform::IDCANCEL);
    });
}

TEST_F(StyleDialogsTest, TheShortFontDialogWritesFaceStyleAndColourOnlyOnOk) {
    TextStyleRecord text{};
    text.Init(g_ColorTable, 1000000);
    std::strcpy(text.face, "No Such Family");
    const TextStyleRecord before = text;
    seam_.colour = kBlue;
    const auto edit = [](platform::gui::CDialog& d) {
        // Shown as the family that fontconfig draws it in; stored as it is.
        EXPECT_EQ(ChosenEntry(d.GetDlgItem(CFontColorDlg::kFace)), DrawnFamily("No Such Family"));
        EXPECT_EQ(d.SetControlText(CFontColorDlg::kStyle, "Bold"), 1);
        d.PressButton(CFontColorDlg::kTextColor);
    };
    CFontColorDlg cancelled;
    cancelled.SetStyle(&text);
    EXPECT_EQ(Run(cancelled,
                  [&edit](platform::gui::CDialog& d) {
                      edit(d);
                      d.PressButton(platform::IDCANCEL);
                  }),
              platform::IDCANCEL);
    // Cancel must write nothing back, not even the style or colour already changed in the dialog.
    EXPECT_EQ(std::memcmp(&text, &before, sizeof text), 0);

    CFontColorDlg dialog;
    dialog.SetStyle(&text);
    EXPECT_EQ(Run(dialog,
                  [&edit](platform::gui::CDialog& d) {
                      edit(d);
                      d.PressButton(platform::IDOK);
                  }),
              platform::IDOK);
    EXPECT_EQ(std::string(text.face), "No Such Family");
    EXPECT_EQ(text.style, 2);
    EXPECT_EQ(static_cast<uint32_t>(text.textColor), kBlue);
    // The short dialog writes face, style and colour only, so the size stays as it was.
    EXPECT_EQ(text.size, before.size);
}

struct UntouchedCase {
    const char* name;
    int16_t size;  // text size, or the line thickness for the line case
    bool line;
};

class UntouchedOkTest : public StyleDialogsTest,
                        public testing::WithParamInterface<UntouchedCase> {};

// Whatever size or thickness the record holds, an OK with nothing touched must write back the same
// bytes rather than a nearby listed value.
TEST_P(UntouchedOkTest, AnUntouchedOkChangesNoByteOfAValueTheListDoesNotHold) {
    if (GetParam().line) {
        LineStyleRecord line = MakeLine();
        line.penWidth = GetParam().size;
        const LineStyleRecord before = line;
        CLineStyleDlg dialog(&line);
        EXPECT_EQ(Run(dialog, [](platform::gui::CDialog& d) { d.PressButton(platform::IDOK); }),
                  platform::IDOK);
        EXPECT_EQ(std::memcmp(&line, &before, sizeof line), 0);
        return;
    }
    TextStyleRecord text{};
    text.Init(g_ColorTable, 1000000);  // face "Arial"
    text.size = GetParam().size;
    const TextStyleRecord before = text;
    CFontStyleDlg dialog(&text);
    EXPECT_EQ(Run(dialog, [](platform::gui::CDialog& d) { d.PressButton(platform::IDOK); }),
              platform::IDOK);
    EXPECT_EQ(std::memcmp(&text, &before, sizeof text), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, UntouchedOkTest,
                         testing::Values(UntouchedCase{"TextSize9", 9, false},
                                         UntouchedCase{"TextSize12", 12, false},
                                         UntouchedCase{"TextSize3", 3, false},
                                         UntouchedCase{"LineThickness9", 9, true}),
                         testing_support::CaseName());

// The dialog writes into g_Project.wideStreet as each control changes and has no Cancel button. A
// range of 2 is stored as 2 × 200,000 = 400,000 map units, and closing it keeps every change. The
// globals are restored at the end.
TEST_F(StyleDialogsTest, TheWideStreetDialogChangesTheProjectsStyleAtOnceWithOnlyOk) {
    const TokenStyleRecord saved = g_Project.wideStreet;
    const Units savedUnits = g_Settings.units;
    g_Settings.units = Units{};  // miles, scale 5.0: 200,000 map units a mile
    g_Project.wideStreet.laneLines = 0;
    g_Project.wideStreet.on = 1;
    seam_.colour = kGreen;
    CWideStreetsDlg dialog;
    Run(dialog, [](platform::gui::CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(platform::IDCANCEL), nullptr);
        EXPECT_EQ(d.SetControlText(CWideStreetsDlg::kLanesOn, "1"), 1);
        EXPECT_EQ(g_Project.wideStreet.laneLines, 1);
        EXPECT_EQ(d.SetControlText(CWideStreetsDlg::kFillOn, "0"), 1);
        EXPECT_EQ(g_Project.wideStreet.on, 0);
        EXPECT_EQ(d.SetControlText(CWideStreetsDlg::kRange, "2"), 1);
        EXPECT_EQ(static_cast<int32_t>(g_Project.wideStreet.showRange), 400000);
        d.PressButton(CWideStreetsDlg::kCenterColor);
        EXPECT_EQ(static_cast<uint32_t>(g_Project.wideStreet.color3), kGreen);
        EXPECT_FALSE(d.grab().isNull());
        d.End(platform::IDCANCEL);  // the close box: nothing to undo
    });
    EXPECT_EQ(g_Project.wideStreet.laneLines, 1);
    EXPECT_EQ(g_Project.wideStreet.on, 0);
    EXPECT_EQ(static_cast<int32_t>(g_Project.wideStreet.showRange), 400000);
    g_Project.wideStreet = saved;
    g_Settings.units = savedUnits;
}

// g_PrintSize is reset before and after each test, so each test starts from size 100 and offsets
// of 0.0, which Enter checks first.
class PrintSizeTest : public StyleDialogsTest {
  protected:
    void SetUp() override {
        StyleDialogsTest::SetUp();
        g_PrintSize = PrintSizeRecord{};
    }
    void TearDown() override {
        g_PrintSize = PrintSizeRecord{};
        StyleDialogsTest::TearDown();
    }
    // Types the three values and presses `button`.
    int Enter(const char* size, const char* horizontal, const char* vertical, int button) {
        CPrintSizeDlg dialog;
        return Run(dialog, [=](platform::gui::CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(CPrintSizeDlg::kSize), "100");
            EXPECT_EQ(d.GetDlgItemText(CPrintSizeDlg::kHorizontal), "0.0");
            EXPECT_EQ(d.GetDlgItemText(CPrintSizeDlg::kVertical), "0.0");
            d.SetControlText(CPrintSizeDlg::kSize, size);
            d.SetControlText(CPrintSizeDlg::kHorizontal, horizontal);
            d.SetControlText(CPrintSizeDlg::kVertical, vertical);
            d.PressButton(button);
        });
    }
};

TEST_F(PrintSizeTest, OkSetsThePrintSizeAndCancelKeepsIt) {
    // Cancel keeps the defaults; OK then writes 50, 1.5 and 2.0.
    EXPECT_EQ(Enter("50", "1.5", "2.0", platform::IDCANCEL), platform::IDCANCEL);
    EXPECT_EQ(g_PrintSize.size, 100);
    EXPECT_EQ(g_PrintSize.horizontal, 0.0);
    EXPECT_EQ(g_PrintSize.vertical, 0.0);
    EXPECT_EQ(Enter("50", "1.5", "2.0", platform::IDOK), platform::IDOK);
    EXPECT_EQ(g_PrintSize.size, 50);
    EXPECT_EQ(g_PrintSize.horizontal, 1.5);
    EXPECT_EQ(g_PrintSize.vertical, 2.0);
}

struct RefusedSizeCase {
    const char* name;
    const char* size;
};

class PrintSizeRefusedTest : public PrintSizeTest,
                             public testing::WithParamInterface<RefusedSizeCase> {};

TEST_P(PrintSizeRefusedTest, ASizeOutside1To100IsRefused) {
    // The dialog still ends with IDOK and writes the horizontal offset of 1.0, but size stays 100
    // and the range message is shown once.
    EXPECT_EQ(Enter(GetParam().size, "1.0", "1.0", platform::IDOK), platform::IDOK);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* The number must be between     1.000 and   100.000"});
    EXPECT_EQ(g_PrintSize.size, 100);
    EXPECT_EQ(g_PrintSize.horizontal, 1.0);
}

// 0 and 101 lie just outside 1 to 100.
INSTANTIATE_TEST_SUITE_P(Sizes, PrintSizeRefusedTest,
                         testing::Values(RefusedSizeCase{"Zero", "0"},
                                         RefusedSizeCase{"OneHundredAndOne", "101"}),
                         testing_support::CaseName());

}  // namespace
