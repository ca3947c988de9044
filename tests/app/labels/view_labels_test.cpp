// Label editing on the map view: picking the labels under a click, editing and moving one, the
// markers of label mode, the Labels Select and Label Editor dialogs, the label added by a click,
// and label files that a cleared project left missing. Label files are written byte by byte
// and read back at their offsets: record i at 12 + 148 i, the text's x +0, y +4, the symbol's
// x +66, y +70, code +78, source +104, slot +108, deleted +110, text +112.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/dialogs/pick_list_window.h"
#include "app/dialogs/shell_dialogs.h"
#include "app/labels/label_editor_dlg.h"
#include "app/labels/labels_select_dlg.h"
#include "app/main_frame.h"
#include "app/styles/style_buttons.h"
#include "app/view/vexmoor_view.h"
#include "draw/symbols/token_table.h"
#include "labels/label_record.h"
#include "picklist/pick_list_dlg.h"
#include "platform/gui/list_controls.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "project/project_record.h"
#include "tests/app/tool_dialog_fixture.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

using testing_support::ByteReader;
using testing_support::ReadFileBytes;

// Each record takes 148 bytes: text x and y (8), 58 zero bytes, symbol x and y (8), 30 zero bytes
// that hold the code at +78, source (4), slot (2), deleted (1), one zero byte, and 36 bytes of
// text. So the fields land at +0, +4, +66, +70, +104, +108, +110 and +112, and 112 + 36 = 148.
constexpr size_t kRecordSize = 148;

// Records follow a 12-byte header, so At(1) = 160 and At(2) = 308. At(n) is also the size of a
// file of n records, which the cases compare with Size().
size_t At(int i) {
    return 12 + kRecordSize * static_cast<size_t>(i);
}

// The fields of a label record that the cases set; every other byte is zero (text and symbol
// switched off).
struct LabelSpec {
    std::string text;
    int32_t textX = 0, textY = 0;
    int32_t symbolX = 0, symbolY = 0;
    // -1 is the source that a label added by a click gets, as the add-mode case reads back at
    // +104; the cases that set it to 7 or 3 check that editing or moving carries it over.
    int32_t source = -1;
    int16_t slot = -1;
    uint8_t deleted = 0;
};

// Writes the records in the layout given with kRecordSize, so the bytes put here and the offsets
// the cases read back must agree.
void WriteLabelFile(const std::string& path, const std::vector<LabelSpec>& labels) {
    testing_support::ByteWriter w;
    // The header is the tag in an 8-byte field and then the record count at offset 8, which is
    // where every case reads the count with U32(8).
    w.Text("LBL 1.0", 8).U32(static_cast<uint32_t>(labels.size()));
    for (const LabelSpec& l : labels) {
        w.I32(l.textX).I32(l.textY).Zeros(58);
        w.I32(l.symbolX).I32(l.symbolY).Zeros(30);
        // The zero byte after `deleted` fills offset 111, so the 36-byte text starts at +112.
        w.I32(l.source).I16(l.slot).U8(l.deleted).U8(0).Text(l.text, 36);
    }
    w.WriteTo(path);
}

// Each case works on the fixture's view_, frame_ and seam_; dialogs and message boxes are answered
// and recorded through seam_.
class ViewLabelsTest : public testing_support::ToolDialogTest<> {
  protected:
    void SetUp() override {
        ToolDialogTest::SetUp();
        InstallShellDialogs();
        // Every overlay redraw the view posts is caught here, and its WPARAM is kept in arrival
        // order. A case can then check both how many redraws were posted and the value each one
        // carried.
        view_->OnMessage(kMsgRedrawOverlays,
                         [this](platform::gui::WPARAM keep, platform::gui::LPARAM) {
                             refreshes_.push_back(static_cast<int>(keep));
                             return platform::gui::LRESULT{0};
                         });
    }
    // g_LabelMode is global, and several cases change it; it is set back to edit mode here so the
    // next case starts from that mode.
    void TearDown() override {
        CPickListDlg::SetRunner(nullptr);
        g_LabelMode = kLabelModeEdit;
        ToolDialogTest::TearDown();
    }

    // The project's label files with these records, opened as the program has them.
    void Labels(const std::vector<LabelSpec>& autoLabels, const std::vector<LabelSpec>& user) {
        // Both files are closed before they are rewritten, so the reopened files read the bytes
        // written just now. OpenLabels returns 1 for each file that opens.
        g_AutoLabelFile.Close();
        g_UserLabelFile.Close();
        WriteLabelFile("Default.PJ2", autoLabels);
        WriteLabelFile("Default.PJ3", user);
        ASSERT_EQ(g_AutoLabelFile.OpenLabels("Default.PJ2"), 1);
        ASSERT_EQ(g_UserLabelFile.OpenLabels("Default.PJ3"), 1);
    }
    // The file is closed before its bytes are read and stays closed afterwards. Read it only once
    // the program is done writing it.
    static ByteReader FileBytes(LabelFile& file, const char* path) {
        file.Close();
        return ByteReader(ReadFileBytes(path));
    }
    // The posted overlay redraws so far.
    std::vector<int> Refreshes() {
        // The redraws arrive as posted messages, so the handler runs only when the event loop
        // delivers them; without this pass the list could miss redraws that are still queued.
        QApplication::processEvents();
        return refreshes_;
    }
    // Answers the next Label Editor: `text` into the title (unless null), then `button`.
    void AnswerEditor(const char* text, int button, int deleteCheck = -1) {
        // The next modal dialog is answered here: it must be the Label Editor, and it is built
        // hidden. A null text leaves the title as it is, and deleteCheck -1 leaves the Delete box
        // alone, while 1 ticks it and 0 clears it. The pressed button's end code becomes the
        // dialog's result.
        seam_.AnswerDialog([text, button, deleteCheck](platform::ModalDialog& dialog) {
            EXPECT_EQ(dialog.DialogId(), IDD_LABEL_EDITOR);
            dialog.OpenHidden();
            if (text) {
                EXPECT_EQ(dialog.SetControlText(CLabelEditorDlg::kTitle, text), 1);
            }
            if (deleteCheck >= 0) {
                EXPECT_EQ(
                    dialog.SetControlText(CLabelEditorDlg::kDelete, deleteCheck == 1 ? "1" : "0"),
                    1);
            }
            dialog.PressButton(button);
            return dialog.EndCode();
        });
    }
    void Click(int x, int y) {
        // Only a press is sent, straight to the view, at window pixel (x, y); there is no release
        // and no move.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &press);
    }

    // The WPARAM of each overlay redraw, oldest first.
    std::vector<int> refreshes_;
};

// ---- Picking ----

struct PickCase {
    std::string name;
    LabelSpec label;
    // The value PickLabel is expected to return: 1 when the label is taken, 0 when the "not found"
    // box is shown instead.
    int32_t found;
};

class PickLabelTest : public ViewLabelsTest, public testing::WithParamInterface<PickCase> {};

// The click point in map units, inside the window that the pick cases set.
constexpr int32_t kClickX = 1005000;
constexpr int32_t kClickY = 1003000;
// Lies about 300,000 units from the click, far beyond the 200-unit reach, so that part of the
// label can never be what is picked.
constexpr int32_t kFar = 1300000;

// A window 10,049 units wide: d = trunc(0.02 x 10,049) = 200.
TEST_P(PickLabelTest, FindsLabelsWithinTwoPercentOfTheWindowsWidth) {
    const PickCase& c = GetParam();
    // The window is 10,049 units wide, which the next assertion confirms, so two percent of it is
    // trunc(200.98) = 200 units.
    view_->Transform().SetWindow(1000000.0, 1000000.0, 1010049.0, 1001000.0);
    ASSERT_EQ(view_->Transform().GetWindow().Width(), 10049);
    Labels({}, {c.label});
    // index and kind start at 9, a value PickLabel never returns in these cases, so the checks
    // show that both were written.
    uint32_t index = 9;
    uint16_t kind = 9;
    EXPECT_EQ(view_->PickLabel(kClickX, kClickY, index, kind), static_cast<uint32_t>(c.found));
    // The label sits alone in the user file, so a hit returns record 0 with kind 1. A single hit
    // opens no list. A miss puts up the box instead.
    if (c.found == 1) {
        EXPECT_EQ(index, 0u);
        EXPECT_EQ(kind, 1u);
        EXPECT_TRUE(seam_.DialogIds().empty()) << "one label is taken without a list";
    } else {
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  (std::vector<std::string>{"* Label not found under cursor."}));
    }
}

// The reach is 200 units: 200 away is found and 201 away is not. The symbol point at (-200, +200)
// is found even though it lies about 283 units away in a straight line, so the reach applies to
// each axis on its own. A deleted record is passed over even when both of its points lie right
// under the click.
INSTANTIATE_TEST_SUITE_P(Cases, PickLabelTest,
                         testing::Values(PickCase{"TextPoint200Away",
                                                  {.text = "A",
                                                   .textX = kClickX + 200,
                                                   .textY = kClickY,
                                                   .symbolX = kFar,
                                                   .symbolY = kFar},
                                                  1},
                                         PickCase{"TextPoint201Away",
                                                  {.text = "A",
                                                   .textX = kClickX + 201,
                                                   .textY = kClickY,
                                                   .symbolX = kFar,
                                                   .symbolY = kFar},
                                                  0},
                                         PickCase{"SymbolPointOnTheCorner",
                                                  {.text = "A",
                                                   .textX = kFar,
                                                   .textY = kFar,
                                                   .symbolX = kClickX - 200,
                                                   .symbolY = kClickY + 200},
                                                  1},
                                         PickCase{"Deleted",
                                                  {.text = "A",
                                                   .textX = kClickX,
                                                   .textY = kClickY,
                                                   .symbolX = kClickX,
                                                   .symbolY = kClickY,
                                                   .deleted = 1},
                                                  0}),
                         testing_support::CaseName());

TEST_F(ViewLabelsTest, TwoLabelsUnderTheCursorAreOfferedInALabelSelectList) {
    // Both labels lie within 200 units of the click (0 and 10 away), so both are under the cursor
    // and a Label Select list must be offered.
    view_->Transform().SetWindow(1000000.0, 1000000.0, 1010049.0, 1001000.0);
    Labels({{.text = "ELM ST", .textX = kClickX, .textY = kClickY}},
           {{.text = "GATE", .textX = kClickX + 10, .textY = kClickY}});
    std::string caption;
    std::vector<std::string> rows;
    // The list shows the automatic file's label before the user file's. Choosing row 1 must
    // therefore come back as the user file's record 0, with kind 1.
    seam_.AnswerDialog([&](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        caption = dialog.DialogCaption();
        QWidget* box = dynamic_cast<PickListWindow&>(dialog).GetDlgItem(CPickListDlg::kListControl);
        for (int i = 0; i < platform::gui::GetCount(box); ++i) {
            rows.push_back(platform::gui::GetItemText(box, i));
        }
        platform::gui::ChooseItem(box, 1);  // "GATE"
        dialog.PressButton(platform::IDOK);
        return dialog.EndCode();
    });
    uint32_t index = 9;
    uint16_t kind = 9;
    ASSERT_EQ(view_->PickLabel(kClickX, kClickY, index, kind), 1u);
    EXPECT_EQ(caption, "--- Label Select ---");
    EXPECT_EQ(rows, (std::vector<std::string>{"ELM ST", "GATE"}));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(kind, 1u);
}

// ---- Editing and moving ----

TEST_F(ViewLabelsTest, EditingAnAutomaticLabelMakesItAUserLabel) {
    // The last two arguments of EditLabel below choose record 1 of the automatic file (kind 0),
    // the OAK AVE record with source 7 and slot 2.
    Labels({{.text = "x", .textX = 1100000, .textY = 1100000},
            {.text = "OAK AVE", .textX = 1200000, .textY = 1100000, .source = 7, .slot = 2}},
           {{.text = "MINE"}});
    AnswerEditor("Oak Avenue", platform::IDOK);
    view_->EditLabel(1200000, 1100000, 1, 0);
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
    const ByteReader pj2 = FileBytes(g_AutoLabelFile, "Default.PJ2");
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    // The automatic file keeps both of its records. The edited one is only marked deleted at +110,
    // and its neighbour stays unmarked.
    EXPECT_EQ(pj2.U32(8), 2u);
    EXPECT_EQ(pj2.U8(At(1) + 110), 1);
    EXPECT_EQ(pj2.U8(At(0) + 110), 0);
    // The user file now has exactly two records (At(2) = 308 bytes). The new one carries the
    // edited text together with the automatic record's source 7 and slot 2, and it is not marked
    // deleted.
    ASSERT_EQ(pj3.U32(8), 2u);
    ASSERT_EQ(pj3.Size(), At(2));
    EXPECT_EQ(pj3.Text(At(1) + 112, 36), "Oak Avenue");
    EXPECT_EQ(pj3.I32(At(1) + 104), 7);
    EXPECT_EQ(pj3.I16(At(1) + 108), 2);
    EXPECT_EQ(pj3.U8(At(1) + 110), 0);
}

// Record 1 of the user file (kind 1) is edited with the Delete box ticked and the text left as it
// is.
TEST_F(ViewLabelsTest, DeleteTickedOnAUserLabelMarksItAndKeepsIt) {
    Labels({}, {{.text = "ONE"}, {.text = "TWO", .textX = 1100000, .textY = 1100000}});
    AnswerEditor(nullptr, platform::IDOK, 1);
    view_->EditLabel(1100000, 1100000, 1, 1);
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    // The count stays 2: the record is only flagged at +110 and keeps its text, and record 0 is
    // untouched.
    ASSERT_EQ(pj3.U32(8), 2u);
    EXPECT_EQ(pj3.U8(At(1) + 110), 1);
    EXPECT_EQ(pj3.Text(At(1) + 112, 36), "TWO");
    EXPECT_EQ(pj3.U8(At(0) + 110), 0);
}

// Cancel must post no redraw and leave the user file byte for byte as it was.
TEST_F(ViewLabelsTest, CancelInTheEditorChangesNothing) {
    Labels({}, {{.text = "ONE", .textX = 1100000, .textY = 1100000}});
    const std::vector<uint8_t> before = ReadFileBytes("Default.PJ3");
    AnswerEditor("Changed", platform::IDCANCEL);
    view_->EditLabel(1100000, 1100000, 0, 1);
    EXPECT_TRUE(Refreshes().empty());
    g_UserLabelFile.Close();
    EXPECT_EQ(ReadFileBytes("Default.PJ3"), before);
}

TEST_F(ViewLabelsTest, MovingOnePartNearerTheSymbolMovesOnlyTheSymbol) {
    Labels({}, {{.text = "GATE",
                 .textX = 1100000,
                 .textY = 1100000,
                 .symbolX = 1200000,
                 .symbolY = 1100000}});
    // The start point (1,190,000, 1,100,000) is 10,000 units from the symbol and 90,000 from the
    // text. With the last argument 1, only the nearer part, the symbol, moves to the end point.
    view_->MoveLabel(1190000, 1100000, 1250000, 1150000, 0, 1, 1);
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    ASSERT_EQ(pj3.U32(8), 1u);
    EXPECT_EQ(pj3.I32(At(0) + 66), 1250000);
    EXPECT_EQ(pj3.I32(At(0) + 70), 1150000);
    // The text point stays where it was.
    EXPECT_EQ(pj3.I32(At(0) + 0), 1100000);
    EXPECT_EQ(pj3.I32(At(0) + 4), 1100000);
}

TEST_F(ViewLabelsTest, MovingAnAutomaticLabelWholeMakesItAUserLabel) {
    Labels({{.text = "ELM",
             .textX = 1100000,
             .textY = 1100000,
             .symbolX = 1100000,
             .symbolY = 1100000,
             .source = 3,
             .slot = 0}},
           {});
    // Here the last argument is 0, and both points move to the end point (1,150,000, 1,120,000).
    view_->MoveLabel(1100000, 1100000, 1150000, 1120000, 0, 0, 0);
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
    const ByteReader pj2 = FileBytes(g_AutoLabelFile, "Default.PJ2");
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    // The automatic record is marked deleted. The user file gets one record holding both moved
    // points and keeping source 3.
    EXPECT_EQ(pj2.U8(At(0) + 110), 1);
    ASSERT_EQ(pj3.U32(8), 1u);
    for (const size_t at : {At(0) + 0, At(0) + 66}) EXPECT_EQ(pj3.I32(at), 1150000);
    for (const size_t at : {At(0) + 4, At(0) + 70}) EXPECT_EQ(pj3.I32(at), 1120000);
    EXPECT_EQ(pj3.I32(At(0) + 104), 3);
}

// ---- The click of each label mode ----

// 1,000 map units a pixel: the click at (100, 100) is the map point (1,100,000, 1,200,000).
TEST_F(ViewLabelsTest, AClickInAddModeStoresTheEditedLabelOnOkOnly) {
    // Both files start empty, so any record found afterwards comes from the click that was
    // answered with OK.
    Labels({}, {});
    g_ViewMode = kViewModeLabels;
    g_LabelMode = kLabelModeAdd;
    AnswerEditor("A text of more than thirty-five characters", platform::IDOK);
    Click(100, 100);
    // The second click is answered with Cancel. It still opens the editor, but it adds no record
    // and posts no redraw.
    AnswerEditor("Not stored", platform::IDCANCEL);
    Click(200, 100);
    EXPECT_EQ(seam_.DialogIds(), (std::vector<int>{IDD_LABEL_EDITOR, IDD_LABEL_EDITOR}));
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    ASSERT_EQ(pj3.U32(8), 1u);
    // Exactly one record is stored, and its text is cut to the first 35 characters of the 43
    // typed. A label added by a click has code 21 at +78, both points at the clicked map point,
    // and source -1.
    ASSERT_EQ(pj3.Size(), At(1));
    EXPECT_EQ(pj3.Text(At(0) + 112, 36), "A text of more than thirty-five cha");
    EXPECT_EQ(pj3.I16(At(0) + 78), 21);
    for (const size_t at : {At(0) + 0, At(0) + 66}) EXPECT_EQ(pj3.I32(at), 1100000);
    for (const size_t at : {At(0) + 4, At(0) + 70}) EXPECT_EQ(pj3.I32(at), 1200000);
    EXPECT_EQ(pj3.I32(At(0) + 104), -1);
}

TEST_F(ViewLabelsTest, AClickInEditModeOpensTheEditorOnTheLabelUnderIt) {
    // The label's text point lies at the map point of pixel (100, 100), so the click lands exactly
    // on it.
    Labels({}, {{.text = "GATE", .textX = 1100000, .textY = 1200000}});
    g_ViewMode = kViewModeLabels;
    g_LabelMode = kLabelModeEdit;
    AnswerEditor("Gate 4", platform::IDOK);
    Click(100, 100);
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Default.PJ3");
    EXPECT_EQ(pj3.Text(At(0) + 112, 36), "Gate 4");
}

// ---- Markers ----

struct MarkerCase {
    std::string name;
    int32_t viewMode;
    LabelSpec label;
    // The pixel positions where a marker must appear; an empty list means no marker at all.
    std::vector<std::pair<int, int>> markers;  // pixels
};

class LabelMarkersTest : public ViewLabelsTest, public testing::WithParamInterface<MarkerCase> {};

// Symbol 20 a square of half size 5; 1,000 map units a pixel, so (1,100,000, 1,200,000) is
// pixel (100, 100).
TEST_P(LabelMarkersTest, MarkTheSymbolAndADifferingTextPointInLabelMode) {
    const MarkerCase& c = GetParam();
    std::string symbols;
    // Codes 0 to 20 all get the same square outline, so whichever code the marker uses, it draws
    // the same shape.
    for (int code = 0; code <= 20; ++code) {
        symbols += "+---\n" + std::to_string(code) + " 0 0\n0 0\n10 0\n10 10\n0 10\n0 0\n-64 -64\n";
    }
    testing_support::WriteFileText("marks.tok", symbols);
    g_TokenTable.Load("marks.tok");
    // The marker style lives in the global project. A copy is kept so that it can be put back
    // after drawing, and its colour is changed so that marker pixels can be told apart from
    // everything else drawn.
    TokenStyleRecord& marker = g_Project.highlight.pointSymbol;
    const TokenStyleRecord saved = marker;
    marker.color1 = 0x000000FF;
    Labels({}, {c.label});
    g_ViewMode = c.viewMode;

    platform::paint::CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(400, 300));
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    // The bitmap is filled first so that the only pixels of the marker colour afterwards are ones
    // the overlays drew.
    dc.FillSolidRect({0, 0, 400, 300}, 0x00FFFFFF);
    view_->DrawOverlays(nullptr, dc, 1, 0);
    std::vector<std::pair<int, int>> red;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (dc.GetPixel(x, y) == 0x000000FF) red.emplace_back(x, y);
        }
    }
    // The bitmap is taken out of the DC before the DC and the bitmap go out of scope.
    dc.SelectObject(static_cast<platform::paint::CBitmap*>(nullptr));
    marker = saved;
    // Counts the marker pixels within 6 pixels of (x, y) on each axis, which covers a square of
    // half size 5 centred there.
    const auto near = [&](int x, int y) {
        return std::count_if(red.begin(), red.end(), [&](const auto& p) {
            return std::abs(p.first - x) <= 6 && std::abs(p.second - y) <= 6;
        });
    };
    size_t counted = 0;
    for (const auto& [x, y] : c.markers) {
        EXPECT_GT(near(x, y), 0) << x << ", " << y;
        counted += static_cast<size_t>(near(x, y));
    }
    // If every marker pixel lies near an expected marker, nothing else was drawn. With no expected
    // markers, this means no marker pixel was drawn at all.
    EXPECT_EQ(counted, red.size()) << "no other marker";
}

// At 1,000 units a pixel, the text point 1,300,000 is pixel 300, inside the 400-pixel bitmap. The
// text point 9,000,000 is pixel 8,000, outside it, so only the symbol is marked. In normal mode
// nothing is marked.
INSTANTIATE_TEST_SUITE_P(Cases, LabelMarkersTest,
                         testing::Values(MarkerCase{"SymbolAndTextPoint",
                                                    kViewModeLabels,
                                                    {.text = "A",
                                                     .textX = 1300000,
                                                     .textY = 1200000,
                                                     .symbolX = 1100000,
                                                     .symbolY = 1200000},
                                                    {{100, 100}, {300, 100}}},
                                         MarkerCase{"OnlyTheSymbolPointInTheWindow",
                                                    kViewModeLabels,
                                                    {.text = "A",
                                                     .textX = 9000000,
                                                     .textY = 1200000,
                                                     .symbolX = 1100000,
                                                     .symbolY = 1200000},
                                                    {{100, 100}}},
                                         MarkerCase{"NoneInNormalMode",
                                                    kViewModeNormal,
                                                    {.text = "A",
                                                     .textX = 1300000,
                                                     .textY = 1200000,
                                                     .symbolX = 1100000,
                                                     .symbolY = 1200000},
                                                    {}}),
                         testing_support::CaseName());

// ---- Labels Select ----

class LabelsSelectTest : public ViewLabelsTest {
  protected:
    // The frame's single Labels Select dialog, which every case below reuses.
    CLabelsSelectDlg& Select() { return *frame_->LabelsSelectDialog(); }
};

TEST_F(LabelsSelectTest, TheLabelsCommandShowsTheToolInTheCurrentMode) {
    g_LabelMode = kLabelModeMoveSingle;
    // With label mode already at move-single, the command shows the tool, switches the view to
    // label mode, disables the main menus and posts one redraw with 1. Only the move-single button
    // is checked.
    ASSERT_TRUE(view_->OnCmdMsg(ID_LABELS));
    EXPECT_TRUE(Select().isVisible());
    EXPECT_EQ(g_ViewMode, kViewModeLabels);
    EXPECT_FALSE(MainMenusEnabled());
    EXPECT_EQ(Select().IsDlgButtonChecked(CLabelsSelectDlg::kMoveSingle), 1);
    for (int id : {CLabelsSelectDlg::kEdit, CLabelsSelectDlg::kAdd, CLabelsSelectDlg::kMove}) {
        EXPECT_EQ(Select().IsDlgButtonChecked(id), 0) << id;
    }
    EXPECT_EQ(Refreshes(), (std::vector<int>{1}));
}

TEST_F(LabelsSelectTest, TheModeButtonsSetTheLabelMode) {
    Select().ShowWindow(platform::gui::SW_SHOW);
    // Each button, ticked in turn, sets the label mode to its value: Edit 1, Add 0, Move 2, Move
    // Single 3.
    const std::pair<int, int32_t> buttons[] = {{CLabelsSelectDlg::kEdit, 1},
                                               {CLabelsSelectDlg::kAdd, 0},
                                               {CLabelsSelectDlg::kMove, 2},
                                               {CLabelsSelectDlg::kMoveSingle, 3}};
    for (const auto& [id, mode] : buttons) {
        ASSERT_EQ(Select().SetControlText(id, "1"), 1);
        EXPECT_EQ(g_LabelMode, mode) << id;
    }
}

TEST_F(LabelsSelectTest, ResetAllEmptiesBothFilesAndClosingEndsLabelMode) {
    Labels({{.text = "a"}, {.text = "b"}},
           {{.text = "c"}, {.text = "d", .deleted = 1}, {.text = "e"}});
    g_ViewMode = kViewModeLabels;
    Select().ShowWindow(platform::gui::SW_SHOW);
    QApplication::processEvents();
    // The counts read "(2/3)": two automatic labels and three user labels. The deleted user record
    // is counted too.
    EXPECT_EQ(Select().GetDlgItemText(CLabelsSelectDlg::kCounts), "(2/3)");
    // Reset All empties both files, shows "(0/0)" and posts one redraw with 0. Cancel then ends
    // label mode, enables the menus again and posts a redraw with 1.
    ASSERT_EQ(Select().PressButton(CLabelsSelectDlg::kResetAll), 1);
    EXPECT_EQ(Select().GetDlgItemText(CLabelsSelectDlg::kCounts), "(0/0)");
    EXPECT_EQ(Refreshes(), (std::vector<int>{0}));
    ASSERT_EQ(Select().PressButton(platform::IDCANCEL), 1);
    EXPECT_FALSE(Select().isVisible());
    EXPECT_EQ(g_ViewMode, kViewModeNormal);
    EXPECT_TRUE(MainMenusEnabled());
    EXPECT_EQ(Refreshes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(FileBytes(g_AutoLabelFile, "Default.PJ2").U32(8), 0u);
    EXPECT_EQ(FileBytes(g_UserLabelFile, "Default.PJ3").U32(8), 0u);
}

// The line from (1,100,000, 1,200,000) to (1,200,000, 1,100,000) is pixels (100, 100) to
// (200, 200); the square of half size 10 about its end has its top side on row 190.
TEST_F(LabelsSelectTest, TheMoveFeedbackInvertsTheScreenAndDrawingItAgainErasesIt) {
    platform::gui::CClientDC dc(view_);
    // The DC is prepared for map drawing so that the map points of the line fall on the pixels
    // given in the comment above this case.
    view_->PrepareMapDC(dc, 1);
    const QImage before = view_->ScreenImage().copy();
    Select().SetMoveBoxSize(10);
    Select().SetMoveLine({1100000, 1200000, 1200000, 1100000});
    Select().UpdateMoveBox(dc);
    const QImage drawn = view_->ScreenImage().copy();
    // These pixels lie on the line (150, 150), on the box's top side (195, 190) and on its left
    // side (190, 205). (100, 200) lies on neither, so it must be left as it was.
    EXPECT_NE(drawn.pixel(150, 150), before.pixel(150, 150));
    EXPECT_NE(drawn.pixel(195, 190), before.pixel(195, 190));
    EXPECT_NE(drawn.pixel(190, 205), before.pixel(190, 205));
    EXPECT_EQ(drawn.pixel(100, 200), before.pixel(100, 200));
    // No current line: the one drawn is erased.
    Select().SetMoveLine({});
    Select().UpdateMoveBox(dc);
    // The feedback inverts the screen, so drawing the same line a second time restores every
    // pixel. That is why the whole image must equal the image from before.
    EXPECT_EQ(view_->ScreenImage(), before);
}

// ---- Label Editor ----

TEST_F(ViewLabelsTest, UntickingTheSymbolBlanksItsSampleAtOnceAndCancelKeepsTheRecord) {
    std::string symbols;
    // Code 21 is the label's symbol; every code gets the same square, so the sample draws it
    // whatever table lookups it makes.
    for (int code = 0; code <= 21; ++code) {
        symbols += "+---\n" + std::to_string(code) + " 0 0\n0 0\n10 0\n10 10\n0 10\n0 0\n-64 -64\n";
    }
    testing_support::WriteFileText("marks.tok", symbols);
    g_TokenTable.Load("marks.tok");
    LabelRecord label;
    label.Init(g_ColorTable, AlwaysShowRange());
    label.token.code = 21;
    label.token.size = 8;
    label.token.color1 = 0x000000FF;
    label.SetText("KEEP");
    const LabelRecord before = label;
    bool drawnBefore = false;
    bool drawnAfter = true;
    seam_.AnswerDialog([&](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        auto& editor = dynamic_cast<CLabelEditorDlg&>(dialog);
        auto* sample =
            dynamic_cast<CTokenStyleButton*>(editor.GetDlgItem(CLabelEditorDlg::kTokenSample));
        EXPECT_NE(sample, nullptr);
        const auto drawn = [&] {
            const QImage image = sample->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Any pixel that is not white counts as something drawn in the sample.
                    if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
                }
            }
            return false;
        };
        drawnBefore = drawn();
        EXPECT_EQ(dialog.SetControlText(CLabelEditorDlg::kTokenOn, "0"), 1);
        drawnAfter = drawn();
        // Unticking the symbol clears the symbol's switch in the editor's working copy and blanks
        // the sample at once, without any OK.
        EXPECT_EQ(editor.Working().token.on, 0);
        EXPECT_EQ(dialog.SetControlText(CLabelEditorDlg::kTitle, "CHANGED"), 1);
        dialog.PressButton(platform::IDCANCEL);
        return dialog.EndCode();
    });
    CLabelEditorDlg editor;
    editor.SetLabel(&label);
    EXPECT_EQ(editor.DoModal(), platform::IDCANCEL);
    EXPECT_TRUE(drawnBefore);
    EXPECT_FALSE(drawnAfter);
    // The editor worked on its own copy: after Cancel, every byte of the label passed in is
    // unchanged, the title included.
    EXPECT_EQ(std::memcmp(&label, &before, sizeof label), 0);
}

// The text's and the symbol's switches read "On", each in its frame ("Text", "Token").
TEST_F(ViewLabelsTest, TheSwitchesOfTextAndSymbolReadOn) {
    LabelRecord label;
    label.Init(g_ColorTable, AlwaysShowRange());
    std::string textSwitch;
    std::string tokenSwitch;
    seam_.AnswerDialog([&](platform::ModalDialog& dialog) {
        dialog.OpenHidden();
        auto& editor = dynamic_cast<CLabelEditorDlg&>(dialog);
        textSwitch = editor.GetDlgItemText(CLabelEditorDlg::kTextOn);
        tokenSwitch = editor.GetDlgItemText(CLabelEditorDlg::kTokenOn);
        dialog.PressButton(platform::IDCANCEL);
        return dialog.EndCode();
    });
    CLabelEditorDlg editor;
    editor.SetLabel(&label);
    EXPECT_EQ(editor.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(textSwitch, "On");
    EXPECT_EQ(tokenSwitch, "On");
}

// ---- A label file that a cleared project left missing ----

TEST_F(ViewLabelsTest, ALabelWrittenAfterTheProjectWasClearedCreatesItsFile) {
    // A project file of 100 zero bytes is not one the program takes as a project, so reading it
    // clears the project. After that, its user label file no longer exists and the user file holds
    // no labels.
    testing_support::ByteWriter old;
    old.Zeros(100);
    old.WriteTo("Old.PJ1");
    WriteLabelFile("Old.PJ3", {{.text = "OLD"}});
    g_Project.Read("Old.PJ1");
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"* Project file cleared for new version."}));
    EXPECT_FALSE(std::filesystem::exists("Old.PJ3"));
    EXPECT_EQ(g_UserLabelFile.Count(), 0);
    // Checked a second time after Count(), so that reading the label count does not create the
    // file either.
    EXPECT_FALSE(std::filesystem::exists("Old.PJ3")) << "reading creates nothing";

    LabelRecord label;
    label.Init(g_ColorTable, AlwaysShowRange());
    label.SetText("NEW");
    // Appending to the missing file creates it. It gets the 12-byte header with its tag and a
    // count of 1, then the new record, for At(1) = 160 bytes in all.
    ASSERT_EQ(g_UserLabelFile.AppendLabel(label), 1);
    const ByteReader pj3 = FileBytes(g_UserLabelFile, "Old.PJ3");
    ASSERT_EQ(pj3.Size(), At(1));
    EXPECT_EQ(pj3.Text(0, 8), "LBL 1.0");
    EXPECT_EQ(pj3.U32(8), 1u);
    EXPECT_EQ(pj3.Text(At(0) + 112, 36), "NEW");
    EXPECT_EQ(ByteReader(ReadFileBytes("Default.PJ3")).U32(8), 0u)
        << "nothing goes to the files of the project before";
}

}  // namespace
