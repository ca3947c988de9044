// The Points, Streets/Lines and Boundaries pages of the Options sheet driven by control id:
// scrolling, the rows' bindings, the presets and resets, the name limits and the street speeds
// of the travel route, read back at byte offsets of the project and the route's path file.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options/options_page_points.h"
#include "app/options/options_page_streets.h"
#include "app/styles/wide_streets_dlg.h"
#include "tests/app/options/options_fixture.h"

namespace {

using testing_support::ByteReader;
using testing_support::FirstOn;
using testing_support::OptionsSheetTest;
namespace ts = testing_support;

// Returns the active page untyped, unlike testing_support::Active, so one helper serves the
// Points, Streets/Lines and Boundaries tests alike.
COptionsPage* Active(COptionsPropertySheet& sheet) {
    return sheet.Page(sheet.GetActiveIndex());
}

// The row number texts of a page.
template <size_t N>
std::vector<std::string> RowTexts(COptionsPage& page, const std::array<int, N>& ids) {
    // Texts come back in the order of ids, so element 0 is row 1's number.
    std::vector<std::string> texts;
    for (int id : ids) texts.push_back(page.GetDlgItemText(id));
    return texts;
}

std::vector<std::string> Numbered(int from) {
    std::vector<std::string> texts;
    // Builds the labels the rows must show when row 1 is numbered from. With eight rows,
    // Numbered(25) gives "25." through "32.".
    for (int i = 0; i < kOptionsRows; ++i) texts.push_back(std::to_string(from + i) + ".");
    return texts;
}

// --- Scrolling ---

struct ScrollStep {
    // code is the scroll code handed to OnVScroll, and thumb is the position it carries. Cases
    // give 0 where the code uses no position.
    int code;
    int thumb;
};

struct ScrollCase {
    const char* name;
    const char* tab;
    std::vector<ScrollStep> steps;
    int first;        // the first type bound afterwards
    int firstNumber;  // the number shown in row 1 (a dragged thumb moves only the numbers)
};

class OptionsScrollTest : public OptionsSheetTest,
                          public testing::WithParamInterface<ScrollCase> {};

// Row numbers are checked against firstNumber, but the type bound to row 1 is proved through the
// project: unticking row 1 must clear exactly the flag at index first. The whole flags string is
// compared, so a change to any other type fails. flagsOf reads 64 point symbol flags or 32 line
// flags, depending on the tab.
TEST_P(OptionsScrollTest, ScrollCodesMoveTheRowsWithinTheirEnds) {
    const ScrollCase& c = GetParam();
    const bool points = std::string(c.tab) == "Points";
    const auto flagsOf = [points](const ByteReader& bytes) {
        return points ? Flags(bytes, ts::kPointSymbolsAt + ts::kSymbolOnAt, ts::kSymbolSize, 64)
                      : Flags(bytes, ts::kLineStylesAt + ts::kLineOnAt, ts::kLineStyleSize, 32);
    };
    std::string expected = flagsOf(ProjectImage());
    // The chosen type must start on, or unticking it would leave the string unchanged and prove
    // nothing.
    ASSERT_EQ(expected[static_cast<size_t>(c.first)], '1');
    expected[static_cast<size_t>(c.first)] = '0';
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, c.tab);
        COptionsPage* page = Active(sheet);
        ASSERT_NE(page, nullptr);
        for (const ScrollStep& step : c.steps) page->OnVScroll(step.code, step.thumb);
        const std::vector<std::string> numbers = points
                                                     ? RowTexts(*page, COptionsPoints::kRowNumber)
                                                     : RowTexts(*page, COptionsLine::kRowNumber);
        EXPECT_EQ(numbers, Numbered(c.firstNumber));
        // Row 1's symbol or line "On" edits the type bound to it.
        const int on = points ? COptionsPoints::kTokenOn[0] : COptionsLine::kLineOn[0];
        EXPECT_EQ(sheet.SetControlText(on, "0"), 1);
    });
    EXPECT_EQ(flagsOf(SavedProject()), expected);
}

// With eight rows, row 1 can reach type 24 of 32 lines and type 56 of 64 points, and a page step
// is eight. Positions past the end are clamped: four page downs stop at 24, a released thumb at 40
// gives 24, and thumb 50 plus a page down on Points gives 56. A dragged thumb only renumbers:
// tracking to 12 shows 13 while row 1 still edits type 0.
const ScrollCase kScrollCases[] = {
    {"LineDown", "Streets/Lines", {{kScrollLineDown, 0}}, 1, 2},
    {"LineUpAtTheTopStays", "Streets/Lines", {{kScrollLineUp, 0}}, 0, 1},
    {"PageDownTwice", "Streets/Lines", {{kScrollPageDown, 0}, {kScrollPageDown, 0}}, 16, 17},
    {"PageDownPastTheEndStops",
     "Streets/Lines",
     {{kScrollPageDown, 0}, {kScrollPageDown, 0}, {kScrollPageDown, 0}, {kScrollPageDown, 0}},
     24,
     25},
    {"BottomShowsTypes25To32", "Streets/Lines", {{kScrollBottom, 0}}, 24, 25},
    {"BottomThenLineDownStays",
     "Streets/Lines",
     {{kScrollBottom, 0}, {kScrollLineDown, 0}},
     24,
     25},
    {"TopAfterBottom", "Streets/Lines", {{kScrollBottom, 0}, {kScrollTop, 0}}, 0, 1},
    {"PageUpPastTheTopStops", "Streets/Lines", {{kScrollLineDown, 0}, {kScrollPageUp, 0}}, 0, 1},
    {"ThumbReleased", "Streets/Lines", {{kScrollThumbPosition, 10}}, 10, 11},
    {"ThumbReleasedPastTheEnd", "Streets/Lines", {{kScrollThumbPosition, 40}}, 24, 25},
    {"ThumbDraggedMovesOnlyTheNumbers", "Streets/Lines", {{kScrollThumbTrack, 12}}, 0, 13},
    {"EndOfScrollChangesNothing", "Streets/Lines", {{kScrollLineDown, 0}, {kScrollEnd, 20}}, 1, 2},
    {"PointsBottomShowsTypes57To64", "Points", {{kScrollBottom, 0}}, 56, 57},
    {"PointsPageDownPastTheEndStops",
     "Points",
     {{kScrollThumbPosition, 50}, {kScrollPageDown, 0}},
     56,
     57},
    {"PointsThumbDraggedMovesOnlyTheNumbers",
     "Points",
     {{kScrollPageDown, 0}, {kScrollThumbTrack, 30}},
     8,
     31},
};

INSTANTIATE_TEST_SUITE_P(Codes, OptionsScrollTest, testing::ValuesIn(kScrollCases), ts::CaseName());

// The page's own scroll bar, worked as a user works it: its buttons and keys give scroll
// actions, dragging the thumb renumbers the rows, releasing it binds them.
TEST_F(OptionsSheetTest, TheScrollBarsActionsReachThePage) {
    // The byte 82 bytes into each line label is the one a row's angle box writes. Types 3 and 16
    // must start at 1 so that both clears show in the saved file.
    const size_t followAt = ts::kLineLabelsAt + 82;
    std::string expected = Flags(ProjectImage(), followAt, ts::kLabelSize, 32);
    ASSERT_EQ(expected.substr(3, 1) + expected.substr(16, 1), "11");
    expected[16] = '0';
    expected[3] = '0';
    Run([](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        COptionsPage* page = Active(sheet);
        auto* bar = qobject_cast<QScrollBar*>(page->GetDlgItem(COptionsLine::kScrollBar));
        ASSERT_NE(bar, nullptr);
        // The maximum is 24: the 32 line types less the eight rows shown.
        EXPECT_EQ(bar->maximum(), 24);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(RowTexts(*page, COptionsLine::kRowNumber), Numbered(25));
        // From the bottom at 24, one page up gives 16, so row 1 shows "17.".
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(RowTexts(*page, COptionsLine::kRowNumber), Numbered(17));
        bar->setSliderDown(true);
        bar->setSliderPosition(3);
        EXPECT_EQ(RowTexts(*page, COptionsLine::kRowNumber), Numbered(4));
        // Still bound to types 16..23 while the thumb is held.
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kAngle[0], "0"), 1);
        bar->setSliderDown(false);
        EXPECT_EQ(bar->value(), 3);
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kAngle[0], "0"), 1);
    });
    EXPECT_EQ(Flags(SavedProject(), followAt, ts::kLabelSize, 32), expected);
}

TEST_F(OptionsSheetTest, BoundariesScrolledToTheBottomEditTheLastTypes) {
    Run([](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Boundaries");
        COptionsPage* page = Active(sheet);
        page->OnVScroll(kScrollBottom, 0);
        EXPECT_EQ(RowTexts(*page, COptionsBoundaries::kRowNumber), Numbered(25));
        // At the bottom, the eighth row holds type 31, so only the last of the 32 3D flags is
        // cleared. The expected string assumes every 3D flag starts on.
        EXPECT_EQ(sheet.SetControlText(COptionsBoundaries::kEffect3d[7], "0"), 1);
    });
    std::string expected(32, '1');
    expected[31] = '0';
    EXPECT_EQ(Flags(SavedProject(), ts::kAreaFillsAt + ts::kArea3dAt, ts::kAreaFillSize, 32),
              expected);
}

// The samples of each row show the style of the type bound to the row, and follow a scroll.
TEST_F(OptionsSheetTest, TheSamplesFollowTheRows) {
    // No tab is shown first because the sheet opens on Points. At the bottom, row 1 shows symbol
    // 56 and row 8 shows label 63, while the default sample stays on entry 64, past the 64
    // scrolled types.
    Run([](COptionsPropertySheet& sheet) {
        COptionsPage* points = Active(sheet);
        points->OnVScroll(kScrollBottom, 0);
        const auto* token =
            dynamic_cast<CTokenStyleButton*>(points->GetDlgItem(COptionsPoints::kTokenSample[0]));
        const auto* text =
            dynamic_cast<CFontStyleButton*>(points->GetDlgItem(COptionsPoints::kTextSample[7]));
        const auto* defaultToken = dynamic_cast<CTokenStyleButton*>(
            points->GetDlgItem(COptionsPoints::kDefaultTokenSample));
        ASSERT_TRUE(token && text && defaultToken);
        EXPECT_EQ(token->Style(), &g_Project.pointSymbols[56]);
        EXPECT_EQ(text->Style(), &g_Project.pointLabels[63].text);
        EXPECT_EQ(defaultToken->Style(), &g_Project.pointSymbols[64]);

        ShowTab(sheet, "Streets/Lines");
        COptionsPage* lines = Active(sheet);
        // One line down binds row 2 to style 2 and row 7 to label 7. Later, one page down on
        // Boundaries binds row 1 to fill 8.
        lines->OnVScroll(kScrollLineDown, 0);
        const auto* line =
            dynamic_cast<CLineStyleButton*>(lines->GetDlgItem(COptionsLine::kLineSample[1]));
        const auto* label =
            dynamic_cast<CFontStyleButton*>(lines->GetDlgItem(COptionsLine::kTextSample[6]));
        ASSERT_TRUE(line && label);
        EXPECT_EQ(line->Style(), &g_Project.lineStyles[2]);
        EXPECT_EQ(label->Style(), &g_Project.lineLabels[7].text);

        ShowTab(sheet, "Boundaries");
        COptionsPage* areas = Active(sheet);
        areas->OnVScroll(kScrollPageDown, 0);
        const auto* pattern =
            dynamic_cast<CTokenStyleButton*>(areas->GetDlgItem(COptionsBoundaries::kPattern[0]));
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->Style(), &g_Project.areaFills[8].fill);
    });
}

// --- Streets/Lines ---

TEST_F(OptionsSheetTest, StreetsAtTheBottomUntickingRowOneClearsType24) {
    // At the bottom, row 1 holds type 24, so its On box clears byte 14566. The byte one line style
    // earlier belongs to type 23 and must stay 1, which proves only one type changed.
    Run([](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        COptionsPage* page = Active(sheet);
        page->OnVScroll(kScrollBottom, 0);
        EXPECT_EQ(RowTexts(*page, COptionsLine::kRowNumber), Numbered(25));
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kLineOn[0], "0"), 1);
    });
    const ByteReader saved = SavedProject();
    EXPECT_EQ(saved.U8(14566), 0);
    EXPECT_EQ(saved.U8(14566 - ts::kLineStyleSize), 1);
}

struct PresetCase {
    const char* name;
    const char* tab;
    int button;
    size_t offset;  // of type 0's byte
    size_t stride;
    size_t count;
    // Holds one flags string per press, so its length sets how many times the button is pressed.
    std::vector<std::string> afterEachPress;
};

class OptionsPresetTest : public OptionsSheetTest,
                          public testing::WithParamInterface<PresetCase> {};

TEST_P(OptionsPresetTest, EachPressGivesTheNextState) {
    const PresetCase& c = GetParam();
    std::vector<std::string> states;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, c.tab);
        // Each state is read from the live project right after its press, so the cycle is checked
        // step by step. The saved file must hold the last state.
        for (size_t i = 0; i < c.afterEachPress.size(); ++i) {
            EXPECT_EQ(sheet.PressButton(c.button), 1);
            states.push_back(Flags(ProjectImage(), c.offset, c.stride, c.count));
        }
    });
    EXPECT_EQ(states, c.afterEachPress);
    EXPECT_EQ(Flags(SavedProject(), c.offset, c.stride, c.count), c.afterEachPress.back());
}

const size_t kLineOn = ts::kLineStylesAt + ts::kLineOnAt;
const size_t kLineTextOn = ts::kLineLabelsAt + ts::kLabelTextOnAt;
const size_t kWidened = ts::kLineStylesAt + ts::kLineWidenedAt;
const size_t kSymbolOn = ts::kPointSymbolsAt + ts::kSymbolOnAt;
const size_t kPointTextOn = ts::kPointLabelsAt + ts::kLabelTextOnAt;
const size_t kFillOn = ts::kAreaFillsAt + ts::kAreaFillOnAt;
const size_t kFill3d = ts::kAreaFillsAt + ts::kArea3dAt;

// Going by the case names, FirstOn(n, count) stands for the first n types on and the rest off.
// Street lines cycle from off to three to all, street labels from all to off to four, and the
// other buttons from off to on, each starting from the project's initial flags.
const PresetCase kPresetCases[] = {
    {"StreetLinesOffThenThreeThenAll",
     "Streets/Lines",
     COptionsLine::kPresetLines,
     kLineOn,
     ts::kLineStyleSize,
     32,
     {FirstOn(0, 32), FirstOn(3, 32), FirstOn(32, 32)}},
    {"StreetLabelsAllThenOffThenFour",
     "Streets/Lines",
     COptionsLine::kPresetTexts,
     kLineTextOn,
     ts::kLabelSize,
     32,
     {FirstOn(32, 32), FirstOn(0, 32), FirstOn(4, 32)}},
    {"StreetWideNoneThenSix",
     "Streets/Lines",
     COptionsLine::kPresetWide,
     kWidened,
     ts::kLineStyleSize,
     32,
     {FirstOn(0, 32), FirstOn(6, 32)}},
    // Entry 64 ("Default") stays on.
    {"PointSymbolsOffThenOn",
     "Points",
     COptionsPoints::kPresetTokens,
     kSymbolOn,
     ts::kSymbolSize,
     65,
     {FirstOn(0, 64) + "1", FirstOn(64, 64) + "1"}},
    {"PointTextsOffThenOn",
     "Points",
     COptionsPoints::kPresetTexts,
     kPointTextOn,
     ts::kLabelSize,
     65,
     {FirstOn(0, 64) + "1", FirstOn(64, 64) + "1"}},
    {"BoundaryFillsOffThenOn",
     "Boundaries",
     COptionsBoundaries::kPresetFills,
     kFillOn,
     ts::kAreaFillSize,
     32,
     {FirstOn(0, 32), FirstOn(32, 32)}},
    {"Boundary3dOffThenOn",
     "Boundaries",
     COptionsBoundaries::kPreset3d,
     kFill3d,
     ts::kAreaFillSize,
     32,
     {FirstOn(0, 32), FirstOn(32, 32)}},
};

INSTANTIATE_TEST_SUITE_P(Buttons, OptionsPresetTest, testing::ValuesIn(kPresetCases),
                         ts::CaseName());

struct TypeZeroCase {
    const char* name;
    const char* tab;
    int button;
    size_t offset;
    size_t stride;
    size_t count;
};

class OptionsPresetByTypeZeroTest : public OptionsSheetTest,
                                    public testing::WithParamInterface<TypeZeroCase> {};

// With type 0 off and every other type on, one press turns them all on: type 0 alone decides.
TEST_P(OptionsPresetByTypeZeroTest, TypeZeroAloneDecides) {
    const TypeZeroCase& c = GetParam();
    // The flag is cleared in the raw bytes of g_Project before the sheet opens, at the same offset
    // the flags are later read from, so the page starts from this state.
    auto* image = reinterpret_cast<uint8_t*>(&g_Project);
    image[c.offset] = 0;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, c.tab);
        EXPECT_EQ(sheet.PressButton(c.button), 1);
    });
    // For points the count is 64, which leaves entry 64 out of the check.
    EXPECT_EQ(Flags(SavedProject(), c.offset, c.stride, c.count), std::string(c.count, '1'));
}

const TypeZeroCase kTypeZeroCases[] = {
    {"PointSymbols", "Points", COptionsPoints::kPresetTokens, kSymbolOn, ts::kSymbolSize, 64},
    {"BoundaryFills", "Boundaries", COptionsBoundaries::kPresetFills, kFillOn, ts::kAreaFillSize,
     32},
    {"Boundary3d", "Boundaries", COptionsBoundaries::kPreset3d, kFill3d, ts::kAreaFillSize, 32},
};

INSTANTIATE_TEST_SUITE_P(Buttons, OptionsPresetByTypeZeroTest, testing::ValuesIn(kTypeZeroCases),
                         ts::CaseName());

TEST_F(OptionsSheetTest, StreetResetRestoresTheStreetDefaultsAndTheRows) {
    // before is the image ahead of any edit. After Reset, every line style and line label byte
    // must match it, so the untick, rename, angle edit and preset press must all be undone.
    const ByteReader before = ProjectImage();
    std::string name;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        COptionsPage* page = Active(sheet);
        // One line down makes row 1 type 1 and row 2 type 2, so the edits reach types other than 0
        // and the restored name must be type 1's.
        page->OnVScroll(kScrollLineDown, 0);
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kLineOn[0], "0"), 1);
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kName[0], "Renamed"), 1);
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kAngle[1], "0"), 1);
        EXPECT_EQ(sheet.PressButton(COptionsLine::kPresetLines), 1);
        EXPECT_EQ(sheet.PressButton(COptionsLine::kReset), 1);
        // The name is read inside the run, after Reset, so it is what the row displays and not
        // what was saved.
        name = page->GetDlgItemText(COptionsLine::kName[0]);
    });
    const ByteReader after = SavedProject();
    const size_t lineBytes = ts::kLineStyleSize * 32;
    const size_t labelBytes = ts::kLabelSize * 32;
    for (size_t i = 0; i < lineBytes; ++i) {
        ASSERT_EQ(after.U8(ts::kLineStylesAt + i), before.U8(ts::kLineStylesAt + i)) << i;
    }
    for (size_t i = 0; i < labelBytes; ++i) {
        ASSERT_EQ(after.U8(ts::kLineLabelsAt + i), before.U8(ts::kLineLabelsAt + i)) << i;
    }
    // Row 1 shows type 1 again with its default name.
    EXPECT_EQ(name, before.Text(ts::kLineLabelsAt + ts::kLabelSize + ts::kLabelNameAt, 16));
}

TEST_F(OptionsSheetTest, BoundaryResetRestoresFillsAndLabelsAndLeavesTheStreets) {
    const ByteReader before = ProjectImage();
    // before is taken ahead of this change, so the street loop below expects 0 at exactly this
    // byte and the old value everywhere else.
    g_Project.lineStyles[3].on = 0;  // a street change the reset must keep
    Run([](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Boundaries");
        // These edits hit fill 2, label 0 and every 3D flag. Reset must restore every area fill
        // and area label byte.
        EXPECT_EQ(sheet.SetControlText(COptionsBoundaries::kOn[2], "0"), 1);
        EXPECT_EQ(sheet.SetControlText(COptionsBoundaries::kName[0], "Lake"), 1);
        EXPECT_EQ(sheet.PressButton(COptionsBoundaries::kPreset3d), 1);
        EXPECT_EQ(sheet.PressButton(COptionsBoundaries::kReset), 1);
    });
    const ByteReader after = SavedProject();
    for (size_t i = 0; i < ts::kAreaFillSize * 32; ++i) {
        ASSERT_EQ(after.U8(ts::kAreaFillsAt + i), before.U8(ts::kAreaFillsAt + i)) << i;
    }
    for (size_t i = 0; i < ts::kLabelSize * 32; ++i) {
        ASSERT_EQ(after.U8(ts::kAreaLabelsAt + i), before.U8(ts::kAreaLabelsAt + i)) << i;
    }
    for (size_t i = 0; i < ts::kLineStyleSize * 32; ++i) {
        const size_t at = ts::kLineStylesAt + i;
        if (at == ts::kLineStylesAt + 3 * ts::kLineStyleSize + ts::kLineOnAt) {
            EXPECT_EQ(after.U8(at), 0);
        } else {
            ASSERT_EQ(after.U8(at), before.U8(at)) << i;
        }
    }
}

// The speed of street type 0 in the route's path file "Work.RT1".
uint16_t RouteSpeed(int type) {
    // The file is read afresh on each call. Speeds are 16-bit values two bytes apart from
    // kRouteSpeedsAt, so type 2's speed sits at kRouteSpeedsAt + 4.
    const ByteReader route(testing_support::ReadFileBytes("Work.RT1"));
    return route.U16(ts::kRouteSpeedsAt + 2 * static_cast<size_t>(type));
}

struct SpeedCase {
    const char* name;
    int end;
    uint16_t speed;  // type 1's speed afterwards
};

class OptionsSpeedTest : public OptionsSheetTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(OptionsSpeedTest, OnlyOkWritesTheSpeedsIntoTheRoute) {
    const SpeedCase& c = GetParam();
    std::string shown;
    Run(
        [&](COptionsPropertySheet& sheet) {
            ShowTab(sheet, "Streets/Lines");
            // The speed is read before the edit. It is shown right-aligned with a leading space, "
            // 50" for type 1.
            shown = Active(sheet)->GetDlgItemText(COptionsLine::kSpeed[1]);
            EXPECT_EQ(sheet.SetControlText(COptionsLine::kSpeed[1], "42"), 1);
            EXPECT_EQ(sheet.SetControlText(COptionsLine::kLineOn[1], "0"), 1);
        },
        c.end);
    EXPECT_EQ(shown, " 50");
    EXPECT_EQ(RouteSpeed(1), c.speed);
    EXPECT_EQ(RouteSpeed(0), 55);
    // The line change is kept either way.
    EXPECT_EQ(SavedProject().U8(kLineOn + ts::kLineStyleSize), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, OptionsSpeedTest,
                         testing::Values(SpeedCase{"Ok", platform::IDOK, 42},
                                         SpeedCase{"Cancel", platform::IDCANCEL, 50}),
                         ts::CaseName());

TEST_F(OptionsSheetTest, MetricUnitsChangeTheHeadingButNotTheSpeeds) {
    // Set before the run so the page opens in metric units. The heading changes, but the shown and
    // stored speed of type 0 stays 55, with no conversion.
    g_Settings.units.metric = 1;
    std::string heading;
    std::string speed;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        heading = Active(sheet)->GetDlgItemText(COptionsLine::kSpeedHeading);
        speed = Active(sheet)->GetDlgItemText(COptionsLine::kSpeed[0]);
    });
    EXPECT_EQ(heading, "km/h");
    EXPECT_EQ(speed, " 55");
    EXPECT_EQ(RouteSpeed(0), 55);
}

TEST_F(OptionsSheetTest, ASpeedAbove10000IsRefused) {
    std::string shown;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        // The return of this refused edit is not checked. The refusal shows instead in the single
        // message box, in the emptied field and in type 0 keeping 55 in the route file.
        sheet.SetControlText(COptionsLine::kSpeed[0], "10001");
        shown = Active(sheet)->GetDlgItemText(COptionsLine::kSpeed[0]);
        // 10000 sits on the upper bound and is accepted. Run's default ending then writes it into
        // the route file for type 2.
        EXPECT_EQ(sheet.SetControlText(COptionsLine::kSpeed[2], "10000"), 1);
    });
    EXPECT_EQ(seam_.TakeBoxTexts(),
              std::vector<std::string>{"* The number must be between     0.000 and 10000.000"});
    EXPECT_EQ(shown, "");
    EXPECT_EQ(RouteSpeed(0), 55);
    EXPECT_EQ(RouteSpeed(2), 10000);
}

TEST_F(OptionsSheetTest, MoreOpensTheWideStreetDialogOnTheProjectsStyle) {
    std::vector<int> dialogs;
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, "Streets/Lines");
        // The answer opens the wide-street dialog hidden, unticks its lane lines and presses OK.
        // It then returns the code that OK set.
        seam_.AnswerDialog([](platform::ModalDialog& modal) {
            modal.OpenHidden();
            EXPECT_EQ(modal.SetControlText(CWideStreetsDlg::kLanesOn, "0"), 1);
            modal.PressButton(platform::IDOK);
            return modal.EndCode();
        });
        EXPECT_EQ(sheet.PressButton(COptionsLine::kMore), 1);
    });
    // 124 is the sheet alone, as the sheet test records it; the second id is the dialog opened by
    // More.
    EXPECT_EQ(seam_.DialogIds(), (std::vector<int>{124, 147}));
    // The wide-street style's lane-line byte (23602 + 37).
    EXPECT_EQ(SavedProject().U8(23639), 0);
}

// --- Points ---

TEST_F(OptionsSheetTest, TheDefaultRowEditsEntry64AtEveryScrollPosition) {
    // No tab is shown because the sheet opens on Points. Entry 64 starts on, so the toggles give
    // off, on, off at the top, one page down and the bottom, while types 0 to 63 stay on. The
    // saved byte 7906 holds the final off.
    std::vector<std::string> symbolFlags;
    Run([&](COptionsPropertySheet& sheet) {
        COptionsPage* page = Active(sheet);
        for (int code : {kScrollTop, kScrollPageDown, kScrollBottom}) {
            page->OnVScroll(code, 0);
            // The value typed is the opposite of entry 64's current flag, so every step is a real
            // change whatever the scroll position.
            const std::string value = g_Project.pointSymbols[64].on == 0 ? "1" : "0";
            EXPECT_EQ(sheet.SetControlText(COptionsPoints::kDefaultTokenOn, value), 1);
            symbolFlags.push_back(Flags(ProjectImage(), kSymbolOn, ts::kSymbolSize, 65));
        }
    });
    EXPECT_EQ(symbolFlags, (std::vector<std::string>{FirstOn(64, 64) + "0", FirstOn(64, 64) + "1",
                                                     FirstOn(64, 64) + "0"}));
    EXPECT_EQ(SavedProject().U8(7906), 0);
}

struct NameCase {
    const char* name;
    const char* tab;
    int control;
    size_t labelAt;  // type 0's label
    const char* typed;
    // The name field must read this after typed is entered in row 1.
    const char* stored;
};

class OptionsNameTest : public OptionsSheetTest, public testing::WithParamInterface<NameCase> {};

TEST_P(OptionsNameTest, NamesAreCutToTheirLength) {
    const NameCase& c = GetParam();
    Run([&](COptionsPropertySheet& sheet) {
        ShowTab(sheet, c.tab);
        EXPECT_EQ(sheet.SetControlText(c.control, c.typed), 1);
    });
    EXPECT_EQ(SavedProject().Text(c.labelAt + ts::kLabelNameAt, 16), c.stored);
}

// Point and boundary names keep eight characters and street names fifteen. "ABCDEFGHI" becomes
// "ABCDEFGH", "Waterways" becomes "Waterway", sixteen letters lose the last one, and "Station"
// fits and is stored as typed.
const NameCase kNameCases[] = {
    {"PointNineCharacters", "Points", COptionsPoints::kName[0], ts::kPointLabelsAt, "ABCDEFGHI",
     "ABCDEFGH"},
    {"PointEightCharacters", "Points", COptionsPoints::kName[0], ts::kPointLabelsAt, "Station",
     "Station"},
    {"StreetSixteenCharacters", "Streets/Lines", COptionsLine::kName[0], ts::kLineLabelsAt,
     "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
    {"BoundaryNineCharacters", "Boundaries", COptionsBoundaries::kName[0], ts::kAreaLabelsAt,
     "Waterways", "Waterway"},
};

INSTANTIATE_TEST_SUITE_P(Limits, OptionsNameTest, testing::ValuesIn(kNameCases), ts::CaseName());

}  // namespace
