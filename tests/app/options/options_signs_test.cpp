// The "Highway Signs" page of the Options sheet, worked by control id: the size edits with their
// spin arrows, the key words, the symbols' on bytes, the show ranges, the reset, the symbol and
// font dialogs of each row, and the symbol size that painting a sample writes. The project is
// read at the byte offsets of the highway sign records: sign i at 21562 + 120 i, its text size
// at + 12, text style at + 62, symbol show range at + 74, symbol size at + 80, symbol on byte at
// + 100 and the key words at + 104.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <string>

#include "app/options/options_page_signs.h"
#include "app/styles/font_style_dlg.h"
#include "app/styles/token_edit_dlg.h"
#include "draw/styled_text.h"
#include "platform/gui/list_controls.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/options/options_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using Page = COptionsHighwaySigns;

// The first sign's byte offset in the project image; each sign takes kSignSize bytes, so sign 3
// starts at 21562 + 3 * 120 = 21922.
constexpr size_t kSigns = 21562;
constexpr size_t kSignSize = 120;
// The index is cast to size_t before multiplying, so the offset is computed in size_t; for
// example, SignAt(7) = 21562 + 840 = 22402.
constexpr size_t SignAt(int i) {
    return kSigns + kSignSize * static_cast<size_t>(i);
}
// The text size is a 16-bit value, read with I16.
constexpr size_t TextSizeAt(int i) {
    return SignAt(i) + 12;
}
constexpr size_t TextStyleAt(int i) {
    return SignAt(i) + 62;
}
// The show range is a 32-bit count of map units, not miles, read with I32.
constexpr size_t RangeAt(int i) {
    return SignAt(i) + 74;
}
// The symbol size is read as an unsigned 16-bit value; painting a sample writes it.
constexpr size_t SymbolSizeAt(int i) {
    return SignAt(i) + 80;
}
// A single byte: 1 shows the symbol and 0 hides it.
constexpr size_t SymbolOnAt(int i) {
    return SignAt(i) + 100;
}
// The key words are read as 16 bytes; at most 15 characters are kept, followed by a zero byte at +
// 15.
constexpr size_t KeyWordsAt(int i) {
    return SignAt(i) + 104;
}

// This is an array, not a string literal, because a literal cannot be passed as a template
// argument; its text must match the tab's caption.
constexpr char kTab[] = "Highway Signs";
using PageTest = testing_support::OptionsPageTest<kTab>;
using testing_support::Active;
// The text size every sign has by default.
constexpr int16_t kDefaultSize = 15;

class SignsPageTest : public PageTest {};

// The name becomes the test's name through CaseName, and typed is put into sign 1's size edit.
struct SizeCase {
    const char* name;
    const char* typed;
    int16_t stored;  // sign 1's text size afterwards
};

class SignSizeTest : public PageTest, public testing::WithParamInterface<SizeCase> {};

// The precondition checks that sign 1 starts at the default, so the rejected cases show that the
// size was left alone rather than reset.
TEST_P(SignSizeTest, StoresATypedSizeWithinTheSpinsRangeAndLeavesAnyOther) {
    ASSERT_EQ(ProjectImage().I16(TextSizeAt(1)), kDefaultSize);
    RunPage([](COptionsPropertySheet& sheet) {
        // The tests expect 1 even for text that is rejected, such as "4x", so this call alone does
        // not show that the value was stored.
        EXPECT_EQ(sheet.SetControlText(Page::SizeId(1), GetParam().typed), 1);
        auto* spin = dynamic_cast<QScrollBar*>(Active<Page>(sheet).GetDlgItem(Page::SpinId(1)));
        ASSERT_NE(spin, nullptr);
        // The spin shows the size the sign keeps.
        EXPECT_EQ(-spin->value(), GetParam().stored);
    });
    // Both the live image and the file saved when the sheet closes are checked.
    EXPECT_EQ(ProjectImage().I16(TextSizeAt(1)), GetParam().stored);
    EXPECT_EQ(SavedProject().I16(TextSizeAt(1)), GetParam().stored);
    // The other signs keep theirs.
    EXPECT_EQ(ProjectImage().I16(TextSizeAt(0)), kDefaultSize);
    EXPECT_EQ(ProjectImage().I16(TextSizeAt(2)), kDefaultSize);
}

// The sizes 1 and 100 are the bounds that are kept; 0, 101 and -5 fall outside, "4x" and "" are
// not numbers, and blanks around a number are accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, SignSizeTest,
                         testing::Values(SizeCase{"Zero", "0", kDefaultSize},
                                         SizeCase{"HundredAndOne", "101", kDefaultSize},
                                         SizeCase{"Negative", "-5", kDefaultSize},
                                         SizeCase{"Letters", "4x", kDefaultSize},
                                         SizeCase{"Empty", "", kDefaultSize},
                                         SizeCase{"FortyTwo", "42", 42}, SizeCase{"One", "1", 1},
                                         SizeCase{"Hundred", "100", 100},
                                         SizeCase{"Blanks", " 30 ", 30}),
                         testing_support::CaseName());

// The spin's value is the negated size, so stepping the slider down raises the size.
TEST_F(SignsPageTest, TheSpinArrowsStepTheSizeAndShowItInTheEdit) {
    RunPage([](COptionsPropertySheet& sheet) {
        Page& page = Active<Page>(sheet);
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(0)), "15");
        auto* spin = dynamic_cast<QScrollBar*>(page.GetDlgItem(Page::SpinId(0)));
        ASSERT_NE(spin, nullptr);
        // The value goes from -15 to -16, so the edit and sign 0's stored size both become 16.
        spin->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(0)), "16");
        EXPECT_EQ(ProjectImage().I16(TextSizeAt(0)), 16);
        // Two steps up in value, -16 to -14, lower the size from 16 to 14.
        spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(0)), "14");
        // At 100 the upper arrow stops.
        EXPECT_EQ(sheet.SetControlText(Page::SizeId(0), "100"), 1);
        spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(0)), "100");
    });
    // The last size typed is the one saved when the sheet closes.
    EXPECT_EQ(SavedProject().I16(TextSizeAt(0)), 100);
}

TEST_F(SignsPageTest, TheRowsShowTheirSignsWhenThePageOpens) {
    // These fields are set before the page opens, so the rows must read them when they are first
    // shown.
    g_Project.highwaySigns[5].text.size = 27;
    g_Project.highwaySigns[5].symbol.on = 0;
    RunPage([](COptionsPropertySheet& sheet) {
        Page& page = Active<Page>(sheet);
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(5)), "27");
        EXPECT_EQ(page.GetDlgItemText(Page::KeyWordsId(0)), ProjectImage().Text(KeyWordsAt(0), 16));
        EXPECT_EQ(page.IsDlgButtonChecked(Page::OnId(5)), 0);
        // Sign 4 is left at its default, which is on, in contrast to sign 5.
        EXPECT_EQ(page.IsDlgButtonChecked(Page::OnId(4)), 1);
        // 50 miles at the scale 5.0.
        EXPECT_EQ(page.GetDlgItemText(Page::RangeId(2)), "50.00 ");
    });
}

TEST_F(SignsPageTest, ASixteenthKeyWordCharacterCannotBeTyped) {
    RunPage([](COptionsPropertySheet& sheet) {
        // Sixteen characters are typed and only fifteen are kept.
        EXPECT_EQ(sheet.SetControlText(Page::KeyWordsId(3), "ABCDEFGHIJKLMNOP"), 1);
        EXPECT_EQ(Active<Page>(sheet).GetDlgItemText(Page::KeyWordsId(3)), "ABCDEFGHIJKLMNO");
    });
    EXPECT_EQ(SavedProject().Text(KeyWordsAt(3), 16), "ABCDEFGHIJKLMNO");
    // The byte after the fifteenth character is zero, so the saved field ends in a terminator.
    EXPECT_EQ(SavedProject().U8(KeyWordsAt(3) + 15), 0);
}

TEST_F(SignsPageTest, PresetTogglesAllEightSymbolsByTheFirstSign) {
    // Sign 0 is switched off first, so the first press must turn every symbol on.
    g_Project.highwaySigns[0].symbol.on = 0;
    RunPage([](COptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.PressButton(Page::kPreset), 1);
        for (int i = 0; i < Page::kRows; ++i) EXPECT_EQ(ProjectImage().U8(SymbolOnAt(i)), 1) << i;
        EXPECT_EQ(sheet.PressButton(Page::kPreset), 1);
        for (int i = 0; i < Page::kRows; ++i) EXPECT_EQ(ProjectImage().U8(SymbolOnAt(i)), 0) << i;
        // The first sign alone decides: on with the others off turns all off.
        EXPECT_EQ(sheet.SetControlText(Page::OnId(0), "1"), 1);
        EXPECT_EQ(ProjectImage().U8(SymbolOnAt(0)), 1);
        EXPECT_EQ(sheet.PressButton(Page::kPreset), 1);
        for (int i = 0; i < Page::kRows; ++i) EXPECT_EQ(ProjectImage().U8(SymbolOnAt(i)), 0) << i;
    });
    // The all-off state left by the last press is the one saved.
    for (int i = 0; i < Page::kRows; ++i) EXPECT_EQ(SavedProject().U8(SymbolOnAt(i)), 0) << i;
}

TEST_F(SignsPageTest, TheRangeIsTypedInMilesAndStoredInMapUnits) {
    RunPage([](COptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.SetControlText(Page::RangeId(7), "1.5"), 1);
    });
    // 1.5 miles is stored as 300000 map units, which is 200000 units a mile.
    EXPECT_EQ(SavedProject().I32(RangeAt(7)), 300000);
    // Sign 6 was not touched and keeps its default of 50 miles, which is 10,000,000 units.
    EXPECT_EQ(SavedProject().I32(RangeAt(6)), 50 * 200000);
}

TEST_F(SignsPageTest, ResetBringsBackTheDefaultSignsAndShowsThem) {
    // The snapshot is taken before the page opens, so it holds the default signs that reset brings
    // back.
    const testing_support::ByteReader before = ProjectImage();
    RunPage([&before](COptionsPropertySheet& sheet) {
        Page& page = Active<Page>(sheet);
        EXPECT_EQ(sheet.SetControlText(Page::SizeId(2), "60"), 1);
        EXPECT_EQ(sheet.SetControlText(Page::KeyWordsId(2), "Route"), 1);
        EXPECT_EQ(sheet.SetControlText(Page::RangeId(2), "3"), 1);
        // Preset changes the on bytes as well, so the reset has more than the size to undo.
        EXPECT_EQ(sheet.PressButton(Page::kPreset), 1);
        EXPECT_EQ(ProjectImage().I16(TextSizeAt(2)), 60);
        EXPECT_EQ(sheet.PressButton(Page::kReset), 1);
        EXPECT_EQ(page.GetDlgItemText(Page::SizeId(2)), "15");
        EXPECT_EQ(page.GetDlgItemText(Page::KeyWordsId(2)), before.Text(KeyWordsAt(2), 16));
        EXPECT_EQ(page.GetDlgItemText(Page::RangeId(2)), "50.00 ");
        EXPECT_EQ(page.IsDlgButtonChecked(Page::OnId(2)), before.U8(SymbolOnAt(2)));
        // After the reset the rows edit the signs again.
        EXPECT_EQ(sheet.SetControlText(Page::SizeId(2), "20"), 1);
    });
    // Only sign 2's size differs from the snapshot, because it was typed after the reset.
    const testing_support::ByteReader after = SavedProject();
    EXPECT_EQ(after.I16(TextSizeAt(2)), 20);
    for (int i = 0; i < Page::kRows; ++i) {
        EXPECT_EQ(after.Text(KeyWordsAt(i), 16), before.Text(KeyWordsAt(i), 16)) << i;
        EXPECT_EQ(after.U8(SymbolOnAt(i)), before.U8(SymbolOnAt(i))) << i;
        EXPECT_EQ(after.I32(RangeAt(i)), before.I32(RangeAt(i))) << i;
    }
}

TEST_F(SignsPageTest, PaintingASampleSizesTheSymbolToThreeQuartersOfTheLargerSideOf66) {
    // A size of 1 cannot match the measured value, so the check below shows that painting wrote
    // the size.
    g_Project.highwaySigns[0].symbol.size = 1;
    int16_t width = 0;
    int16_t height = 0;
    RunPage([&](COptionsPropertySheet& sheet) {
        EXPECT_EQ(sheet.SetControlText(Page::SizeId(0), "40"), 1);
        auto* sample =
            dynamic_cast<CHighwaySignButton*>(Active<Page>(sheet).GetDlgItem(Page::SampleId(0)));
        ASSERT_NE(sample, nullptr);
        // The sample button points at the record in g_Project, so painting writes into the project
        // itself.
        EXPECT_EQ(sample->Sign(), &g_Project.highwaySigns[0]);
        // Rendering paints the sample, and that is what writes the symbol size.
        EXPECT_FALSE(sample->Render().isNull());
    });
    // "66" measured in sign 0's font, now of size 40.
    platform::paint::CBitmap bitmap;
    // The text is measured on a small bitmap selected into a memory context, using sign 0's style,
    // which is now size 40.
    bitmap.CreateBitmap(8, 8);
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    MeasureStyledText(dc, "66", g_Project.highwaySigns[0].text, width, height);
    const int side = std::max(width, height);
    // A side above 20 keeps the check meaningful; the stored value is truncated, so a side of 44
    // gives 33.
    ASSERT_GT(side, 20);
    EXPECT_EQ(SavedProject().U16(SymbolSizeAt(0)), static_cast<uint16_t>(side * 0.75));
}

TEST_F(SignsPageTest, TheTokenButtonEditsTheSignsSymbolWithTheSizeListDisabled) {
    RunPage([this](COptionsPropertySheet& sheet) {
        // This handler answers the modal dialog that the token button opens.
        seam_.AnswerDialog([](platform::ModalDialog& modal) {
            modal.OpenHidden();
            auto& dialog = dynamic_cast<CTokenEditDlg&>(modal);
            EXPECT_FALSE(dialog.GetDlgItem(CTokenEditDlg::kSize)->isEnabled());
            // The dialog's working copy starts from sign 4's symbol.
            EXPECT_EQ(dialog.Working().code, g_Project.highwaySigns[4].symbol.code);
            EXPECT_EQ(modal.SetControlText(CTokenEditDlg::kFlip, "1"), 1);
            EXPECT_EQ(modal.PressButton(platform::IDOK), 1);
            return modal.EndCode();
        });
        EXPECT_EQ(sheet.PressButton(Page::TokenId(4)), 1);
    });
    // The symbol starts at + 66 within the sign and its flip byte at + 32 within the symbol; only
    // sign 4 changes.
    EXPECT_EQ(SavedProject().U8(SignAt(4) + 66 + 32), 1);  // the symbol's flip byte
    EXPECT_EQ(SavedProject().U8(SignAt(3) + 66 + 32), 0);
    EXPECT_EQ(seam_.DialogIds().back(), IDD_TOKEN_EDIT);
}

TEST_F(SignsPageTest, TheTextButtonEditsTheSignsFontStyle) {
    // Sign 5's style is read first and must not already be 3, so the check that it is unchanged
    // has meaning.
    const uint8_t otherStyle = ProjectImage().U8(TextStyleAt(5));
    ASSERT_NE(otherStyle, 3);
    RunPage([this](COptionsPropertySheet& sheet) {
        seam_.AnswerDialog([](platform::ModalDialog& modal) {
            modal.OpenHidden();
            // "Italic Bold" is saved as the style byte 3.
            EXPECT_EQ(modal.SetControlText(CFontColorDlg::kStyle, "Italic Bold"), 1);
            EXPECT_EQ(modal.PressButton(platform::IDOK), 1);
            return modal.EndCode();
        });
        EXPECT_EQ(sheet.PressButton(Page::TextId(6)), 1);
    });
    EXPECT_EQ(SavedProject().U8(TextStyleAt(6)), 3);
    EXPECT_EQ(SavedProject().U8(TextStyleAt(5)), otherStyle);
    EXPECT_EQ(seam_.DialogIds().back(), IDD_FONT_COLOR);
}

}  // namespace
