// The "Other Features" page of the Options sheet, worked by control id: the three switches of
// the route display and the samples, each drawn through the sheet's drawing context and opening
// the dialog of its style. The project is read at the offsets of its style records: the route
// style at 23640 (stop text 0, stop symbol 66, line 104), the search styles at 23408 (point text
// 0, point symbol 66, line 104, several points 156), the one-way arrow at 23794 and the GPS
// track line at 23060.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/options/options_page_other.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/case_name.h"

namespace {

// The tab caption is kept in a namespace-scope array because PageTest takes it as a template
// argument, which a string literal cannot be. The fixture opens the sheet on this tab.
constexpr char kTab[] = "Other Features";
using PageTest = testing_support::OptionsPageTest<kTab>;
using testing_support::Active;

// Counts every pixel that is not exactly white, so antialiased grey edges count as ink and a blank
// sample gives 0. A 10 by 4 all-white image yields 0; one dark pixel in it yields 1.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++inked;
        }
    }
    return inked;
}

// box is the check box's control id and onByte the absolute project offset it switches. For
// example, 23740 lies 100 bytes past the route style at 23640, inside the stop symbol record that
// starts at 66.
struct SwitchCase {
    const char* name;
    int box;
    size_t onByte;
};

class RouteSwitchTest : public PageTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(RouteSwitchTest, TheBoxTogglesItsOnByteAndTheSavedProjectKeepsIt) {
    // The byte must start at 1 so the first "0" is a real change. The run ends on "0" so the saved
    // file shows the last edit, not the value the project started with.
    const size_t at = GetParam().onByte;
    ASSERT_EQ(ProjectImage().U8(at), 1);
    // GetParam is static in WithParamInterface, so the lambda calls it without capturing this.
    // Each byte is read from the live project right after its edit, which shows the box writes
    // through at once and not only on OK.
    RunPage([at](COptionsPropertySheet& sheet) {
        Page7& page = Active<Page7>(sheet);
        EXPECT_EQ(page.IsDlgButtonChecked(GetParam().box), 1);
        EXPECT_EQ(sheet.SetControlText(GetParam().box, "0"), 1);
        EXPECT_EQ(ProjectImage().U8(at), 0);
        EXPECT_EQ(sheet.SetControlText(GetParam().box, "1"), 1);
        EXPECT_EQ(ProjectImage().U8(at), 1);
        EXPECT_EQ(sheet.SetControlText(GetParam().box, "0"), 1);
    });
    EXPECT_EQ(SavedProject().U8(at), 0);
}

INSTANTIATE_TEST_SUITE_P(Route, RouteSwitchTest,
                         testing::Values(SwitchCase{"RouteLine", Page7::kRouteLineOn, 23788},
                                         SwitchCase{"StopSymbol", Page7::kRouteStopOn, 23740},
                                         SwitchCase{"StopText", Page7::kRouteTextOn, 23698}),
                         testing_support::CaseName());

class OtherFeaturesTest : public PageTest {};

TEST_F(OtherFeaturesTest, EverySampleShowsItsStyleThroughTheSheetsContext) {
    RunPage([](COptionsPropertySheet& sheet) {
        Page7& page = Active<Page7>(sheet);
        // Each sample id is paired with the address of the project member it must show. Comparing
        // addresses proves the button points at the live style and not at a copy of it.
        const struct {
            int id;
            const void* style;
        } samples[] = {
            {Page7::kRouteLine, &g_Project.route.line},
            {Page7::kRouteStop, &g_Project.route.stopSymbol},
            {Page7::kRouteText, &g_Project.route.stopText},
            {Page7::kSearchSymbol, &g_Project.highlight.pointSymbol},
            {Page7::kSearchText, &g_Project.highlight.pointText},
            {Page7::kSearchMulti, &g_Project.highlight.multiSymbol},
            {Page7::kSearchLine, &g_Project.highlight.line},
            {Page7::kOneWay, &g_Project.oneWayArrow},
            {Page7::kGpsPath, &g_Project.remote.TailStyle},
        };
        for (const auto& s : samples) {
            auto* sample = dynamic_cast<CStyleSampleButton*>(page.GetDlgItem(s.id));
            ASSERT_NE(sample, nullptr) << s.id;
            EXPECT_TRUE(sample->HasDrawingContext()) << s.id;
            // shown stays null when the button is none of the three kinds, and the comparison with
            // a non-null address then fails.
            const void* shown = nullptr;
            if (auto* line = dynamic_cast<CLineStyleButton*>(sample)) shown = line->Style();
            if (auto* token = dynamic_cast<CTokenStyleButton*>(sample)) shown = token->Style();
            if (auto* font = dynamic_cast<CFontStyleButton*>(sample)) shown = font->Style();
            EXPECT_EQ(shown, s.style) << s.id;
        }
        // A line sample draws only with a drawing context: the route line shows.
        auto* route = dynamic_cast<CStyleSampleButton*>(page.GetDlgItem(Page7::kRouteLine));
        ASSERT_NE(route, nullptr);
        EXPECT_GT(InkedPixels(route->Render()), 0);
        // Switched off, the sample is a white box.
        EXPECT_EQ(sheet.SetControlText(Page7::kRouteLineOn, "0"), 1);
        EXPECT_EQ(InkedPixels(route->Render()), 0);
    });
}

struct SampleCase {
    const char* name;
    int sample;
    int dialog;
};

class SampleClickTest : public PageTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(SampleClickTest, ClickingASampleOpensTheDialogOfItsStyle) {
    RunPage([this](COptionsPropertySheet& sheet) {
        // The answer ends the dialog with IDCANCEL, so only its opening is checked and the project
        // is left as it was.
        seam_.AnswerDialog([](platform::ModalDialog&) { return platform::IDCANCEL; });
        EXPECT_EQ(sheet.PressButton(GetParam().sample), 1);
    });
    // The sheet itself is the first recorded dialog, so the style dialog pressed from the page
    // must be the second and last.
    ASSERT_EQ(seam_.DialogIds().size(), 2u);
    EXPECT_EQ(seam_.DialogIds()[1], GetParam().dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleClickTest,
    testing::Values(SampleCase{"RouteLine", Page7::kRouteLine, IDD_LINE_STYLE},
                    SampleCase{"StopSymbol", Page7::kRouteStop, IDD_TOKEN_EDIT},
                    SampleCase{"StopText", Page7::kRouteText, IDD_FONT_STYLE},
                    SampleCase{"SinglePoint", Page7::kSearchSymbol, IDD_TOKEN_EDIT},
                    SampleCase{"SinglePointText", Page7::kSearchText, IDD_FONT_STYLE},
                    SampleCase{"MultiplePoints", Page7::kSearchMulti, IDD_TOKEN_EDIT},
                    SampleCase{"Lines", Page7::kSearchLine, IDD_LINE_STYLE},
                    SampleCase{"OneWay", Page7::kOneWay, IDD_TOKEN_EDIT},
                    SampleCase{"GpsPath", Page7::kGpsPath, IDD_LINE_STYLE}),
    testing_support::CaseName());

TEST_F(OtherFeaturesTest, TheOneWayArrowsSymbolDialogWritesIntoTheProject) {
    // The byte must start at 0 so that a saved 1 can only come from the symbol dialog.
    ASSERT_EQ(ProjectImage().U8(23794 + 33), 0);
    RunPage([this](COptionsPropertySheet& sheet) {
        seam_.AnswerDialog([](platform::ModalDialog& modal) {
            modal.OpenHidden();
            EXPECT_EQ(modal.SetControlText(IDC_TOKEN_MIRROR, "1"), 1);
            EXPECT_EQ(modal.PressButton(platform::IDOK), 1);
            // The code set by pressing OK is returned as the dialog's result, so the sheet takes
            // the edit as accepted.
            return modal.EndCode();
        });
        EXPECT_EQ(sheet.PressButton(Page7::kOneWay), 1);
    });
    EXPECT_EQ(SavedProject().U8(23794 + 33), 1);  // the arrow's mirror byte
}

}  // namespace
