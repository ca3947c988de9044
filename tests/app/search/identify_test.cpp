// The identify tool and the map item menu on a small map written byte by byte: lines under the
// cursor, the address and range at a click, the point marked and moved, a line's technical
// report, the links of a point's information run without a shell, and the greyed entries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/edit/edit_point_dlg.h"
#include "app/search/add_to_route_or_label.h"
#include "app/search/item_menu.h"
#include "app/search/point_group_dlg.h"
#include "labels/label_record.h"
#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "search/highlight_list.h"
#include "tests/app/map_view_fixture.h"
#include "tests/report/stand_in_viewer.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;

// ELM ST runs north at x kElmX from kElmY1 to kElmY2. The point lies 10000 units east of it, level
// with its middle.
constexpr int32_t kElmX = 1000020000;
constexpr int32_t kElmY1 = 1000000000;
constexpr int32_t kElmY2 = 1000010000;
constexpr int32_t kPointX = 1000030000;
constexpr int32_t kPointY = 1000005000;
// The eastern edge of the map box, which is also the east end of PINE RD. Moved points are placed
// past it.
constexpr int32_t kMapMaxX = 1000110000;
// Line records: sorted by their northern end, north first.
constexpr int32_t kPineRecord = 0;
constexpr int32_t kElmRecord = 1;

// "PINE RD" (one way, grade 3, exits 1 to 2) far north-east; "ELM ST" going north, left
// 1..99, right 2..98, ZIP "12346"; the point "WELL" east of it whose information entry holds a
// link and a plain line.
testing_support::MapContent ElmMap(const std::string& information) {
    testing_support::MapContent map;
    // Packs the four fields that the technical report decodes. The grade of 3 prints as "Grade:
    // 15%" and the two exit levels print as "1 to 2".
    const uint32_t pineFlags = (1u << 16) | (3u << 8) | (1u << 12) | (2u << 14);
    map.lines = {
        {.type = 0,
         .flags = pineFlags,
         .x1 = 1000100000,
         .y1 = 1000100000,
         .x2 = kMapMaxX,
         .y2 = 1000100000,
         .name1 = 2},
        {.x1 = kElmX, .y1 = kElmY1, .x2 = kElmX, .y2 = kElmY2, .name1 = 0, .addressBlock = 0}};
    // The name indices are used by the records below: 0 ELM ST, 1 the ZIP, 2 PINE RD and 3 WELL.
    // The lines refer to them through name1, the point through name, and the block's ZIP fields
    // through index 1.
    map.names = {{.text = "ELM ST",
                  .firstItem = kElmRecord,
                  .minX = kElmX,
                  .minY = kElmY1,
                  .maxX = kElmX,
                  .maxY = kElmY2},
                 {.text = "12346", .kind = 3},
                 {.text = "PINE RD",
                  .firstItem = kPineRecord,
                  .minX = 1000100000,
                  .minY = 1000100000,
                  .maxX = kMapMaxX,
                  .maxY = 1000100000},
                 {.text = "WELL", .kind = 1, .firstItem = 0}};
    // The address block is owned by ELM ST's record. Its ZIP fields name index 1, which is why the
    // addresses end in ", 12346".
    map.blocks = {{.owner = kElmRecord,
                   .leftFrom = 1,
                   .leftTo = 99,
                   .rightFrom = 2,
                   .rightTo = 98,
                   .leftZip = 1,
                   .rightZip = 1}};
    map.zip4 = {{}};
    map.points = {{.x = kPointX, .y = kPointY, .name = 3, .infoEntry = 0, .typeCode = "WATER"}};
    // The information file holds the banner, then a "*---" separator, then the point's entry,
    // which is information entry 0.
    map.mp5 = std::string(testing_support::MP5_BANNER) + "*---\r\n" + information;
    map.mp1.minX = 1000000000;
    map.mp1.minY = kElmY1;
    map.mp1.maxX = kMapMaxX;
    map.mp1.maxY = 1000100000;
    map.mp1.sortedCount = 2;
    return map;
}

class IdentifyTest : public testing_support::MapViewTest {
  protected:
    // The highlight list and report file are opened here because the identify calls and technical
    // reports write to them.
    void SetUp() override {
        MapViewTest::SetUp();
        RegisterVx32Dialogs();
        InitStartDir();
        ASSERT_EQ(g_HighlightList.Open(g_StartDir), 1);
        g_HighlightList.Clear();
        ASSERT_EQ(g_ReportFile.Open(), 1);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        fs::create_directories("nobin");
        // PATH points at an empty folder, so no viewer or link program can be found by name.
        setenv("PATH", fs::absolute("nobin").c_str(), 1);
        g_Settings.addressOffset = 50.0;  // feet
        // Draw mode 1 only draws line types 0, 1 and 2, so the type-5 test below never finds its
        // line.
        g_Project.drawMode = 1;           // types 0, 1 and 2 only
        // -1 in both means no point is marked to move.
        g_MoveRecord = -1;
        g_MoveSlot = -1;
        g_ItemMenu.Reset();
        // The link's parameter holds ";" and "&&", so a run through a shell would split it and
        // create files named b and c.
        OpenElm("@RUN(Viewer) show.sh a;b&&c\r\nOpen daily\r\n");
        // A window 10,000 units high about the middle of ELM ST: the line square is 200 units
        // each way from a click.
        view_->Transform().SetWindowByWidth(40000.0 / 3.0, double{kElmX}, 1000005000.0);
        ASSERT_EQ(view_->Transform().GetWindow().y2 - view_->Transform().GetWindow().y1, 10000);
    }
    void TearDown() override {
        g_MapSet.CloseAll();
        g_HighlightList.Discard();
        setenv("PATH", savedPath_.c_str(), 1);
        MapViewTest::TearDown();
    }

    void OpenElm(const std::string& information) {
        // Closes the set before rewriting the map files it holds open.
        g_MapSet.CloseAll();
        testing_support::WriteMap("elm", ElmMap(information));
        char name[256] = "elm";
        ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    }

    static std::vector<HighlightItem> Highlights() {
        std::vector<HighlightItem> items;
        HighlightItem item;
        // The loop stops at the first item that fails to read, as well as at Count.
        for (int32_t i = 0; i < g_HighlightList.Count() && g_HighlightList.ReadItem(i, item); ++i) {
            items.push_back(item);
        }
        return items;
    }

    // Unlike the log reader in the command file tests, this keeps a trailing part that has no
    // CRLF. "a\r\nb" gives {"a", "b"}, "a\r\n" gives {"a"}, and an empty file gives no lines.
    static std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        std::string text = ReadFileText(g_ReportFile.FileName());
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 2;
        }
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testing_support::PumpingSeam seam_;
    std::string savedPath_;
};

// ---- Identify ----

struct AddressCase {
    const char* name;
    int32_t clickX;
    int16_t range;
    const char* text;
    int32_t x, y;  // the highlight point (address mode)
};

class IdentifyAddressTest : public IdentifyTest, public testing::WithParamInterface<AddressCase> {};

// A click 100 units west of the north-going line takes the left side, whose numbers are odd, while
// 100 units east takes the even right side. Range mode highlights the whole street record instead
// of a point.
TEST_P(IdentifyAddressTest, TheClickSideGivesTheNumberAndThePointBesideTheLine) {
    const AddressCase& c = GetParam();
    if (c.range == 1) {
        view_->IdentifyRange(c.clickX, 1000005000, 0);
    } else {
        view_->IdentifyAddress(c.clickX, 1000005000, 0);
    }
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(g_ItemMenu.name, c.text);
    EXPECT_EQ(g_ItemMenu.record, kElmRecord);
    EXPECT_EQ(g_ItemMenu.slot, 0);
    if (c.range == 1) {
        EXPECT_EQ(g_ItemMenu.kind, kItemRange);
        EXPECT_EQ(int32_t{items[0].kind}, HighlightItem::KIND_STREET);
        EXPECT_EQ(int32_t{items[0].record}, kElmRecord);
    } else {
        EXPECT_EQ(g_ItemMenu.kind, kItemAddress);
        EXPECT_EQ(int32_t{items[0].kind}, HighlightItem::KIND_POINT);
        EXPECT_EQ(items[0].Name(), c.text);
        EXPECT_EQ(int32_t{items[0].x1}, c.x);
        EXPECT_EQ(int32_t{items[0].y1}, c.y);
    }
    // The status bar shows the same text as the item menu name.
    EXPECT_EQ(seam_.Status(0), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdentifyAddressTest,
                         testing::Values(AddressCase{"LeftOfANorthGoingLine", 1000019900, 0,
                                                     "49 ELM ST , 12346", 1000018107, 1000004918},
                                         AddressCase{"RightOfIt", 1000020100, 0,
                                                     "50 ELM ST , 12346", 1000021893, 1000005000},
                                         AddressCase{"RangeMode", 1000019900, 1,
                                                     "1 - 99, 2 - 98 ELM ST", 0, 0}),
                         testing_support::CaseName());

TEST_F(IdentifyTest, TheLineSquareFollowsTheWindowHeight) {
    // The click square is 200 units each way at this window height. A click 199 units west of the
    // line is inside it and one 201 units west is not.
    view_->IdentifyStreet(kElmX - 199, 1000005000, 0);
    std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name(), "ELM ST");
    EXPECT_EQ(g_ItemMenu.kind, kItemStreet);
    EXPECT_EQ(g_ItemMenu.record, kElmRecord);

    g_HighlightList.Clear();
    // Reset puts the record back to -1, so the second check shows that nothing was identified.
    g_ItemMenu.Reset();
    view_->IdentifyStreet(kElmX - 201, 1000005000, 0);
    EXPECT_TRUE(Highlights().empty());
    EXPECT_EQ(g_ItemMenu.record, -1);
}

TEST_F(IdentifyTest, ALineTypeNotDrawnAtTheScaleIsNeverIdentified) {
    g_Project.drawMode = 1;
    testing_support::MapContent map = ElmMap("");
    map.lines[1].type = 5;
    g_MapSet.CloseAll();
    testing_support::WriteMap("elm", map);
    char name[256] = "elm";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    view_->IdentifyStreet(kElmX - 10, 1000005000, 0);
    EXPECT_TRUE(Highlights().empty());
}

TEST_F(IdentifyTest, WithTheGroupWindowOpenAClickOnlyMovesItsCircleCentre) {
    // With the point group window open, idMode 3 makes a click set the circle centre instead of
    // identifying anything.
    g_Project.idMode = 3;
    view_->OnSearchPointGroup();
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    // The screen point is turned into world units, and the centre and the X field of the window
    // both show that result.
    view_->IdentifyAt({400, 300}, true);  // a right click: no menu either
    const MapPoint at = view_->Transform().ScreenToWorld(400, 300);
    EXPECT_EQ(g_GroupCircleX, at.x);
    EXPECT_EQ(g_GroupCircleY, at.y);
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name(), "Circle center point");
    EXPECT_EQ(g_ItemMenu.record, -1);
    EXPECT_EQ(g_PointGroupSearchDlg->GetDlgItemText(IDC_GROUP_CENTER_X), std::to_string(at.x));
    // Cancelling the window also clears the global pointer to it.
    g_PointGroupSearchDlg->PressButton(platform::IDCANCEL);
    EXPECT_EQ(g_PointGroupSearchDlg, nullptr);
    Settle();
}

// ---- The item menu ----

struct GreyCase {
    const char* name;
    uint16_t kind;
    bool mark;
    std::vector<uint8_t> greyed;  // entries 104 .. 112
};

class ItemMenuGreyTest : public IdentifyTest, public testing::WithParamInterface<GreyCase> {};

TEST_P(ItemMenuGreyTest, EntriesAreGreyedByKind) {
    const GreyCase& c = GetParam();
    // Points take record 0 and every other kind takes ELM ST's record. All items sit in slot 0
    // near the south end of ELM ST.
    g_ItemMenu.Set("item", c.kind, c.kind == kItemPoint ? 0 : kElmRecord, 0, kElmX, kElmY1 + 10);
    if (c.mark) {
        // Marks point 0 of slot 0 as the point to move.
        g_MoveRecord = 0;
        g_MoveSlot = 0;
    }
    std::vector<std::string> items;
    std::vector<uint8_t> greyed;
    ASSERT_TRUE(g_ItemMenu.BuildEntries(items, greyed));
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[2], "&Technical...");
    EXPECT_EQ(greyed, c.greyed);
}

// The pairs differ only in the last entry, which is enabled just when a point is marked. "User
// &Data" at index 1 is greyed for every kind but a point. Points with and without a mark differ
// only in that last flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemMenuGreyTest,
    testing::Values(GreyCase{"PointWithALink", kItemPoint, false, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
                    GreyCase{"PointWithAMark", kItemPoint, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
                    GreyCase{"Street", kItemStreet, false, {1, 1, 0, 0, 0, 1, 0, 1, 1}},
                    GreyCase{"AddressWithAMark", kItemAddress, true, {1, 1, 0, 0, 0, 1, 0, 1, 0}},
                    GreyCase{"Range", kItemRange, true, {1, 1, 0, 1, 1, 1, 1, 1, 1}},
                    GreyCase{"Coordinates", kItemXY, false, {1, 1, 1, 0, 0, 1, 0, 1, 1}},
                    GreyCase{"LatLong", kItemLatLong, true, {1, 1, 1, 0, 0, 1, 0, 1, 0}}),
    testing_support::CaseName());

TEST_F(IdentifyTest, APointWithoutLinksGreysUserDataAndAGreyedChoiceDoesNothing) {
    OpenElm("Open daily\r\n");
    g_ItemMenu.Set("WELL", kItemPoint, 0, 0, kPointX, kPointY);
    // Popup answers are entry positions counted from the first entry. Position 1 is "User &Data",
    // which stays greyed when the information holds no link.
    seam_.AnswerPopup(1);  // "User &Data...", greyed
    g_ItemMenu.Popup(*view_);
    ASSERT_EQ(seam_.Popups().size(), 1u);
    EXPECT_EQ(seam_.Popups()[0].greyed[1], 1);
    // Nothing runs: a report line or a dialog would show in the report file or go unanswered.
    EXPECT_TRUE(ReportLines().empty());
}

TEST_F(IdentifyTest, TechnicalDataOfALineNameItsTrafficGradeAndExits) {
    g_ItemMenu.Set("PINE RD", kItemStreet, kPineRecord, 0, 1000100000, 1000100000);
    // The answer is the technical entry's offset from the first entry of the menu.
    seam_.AnswerPopup(kItemTechnical - kItemUserInformation);
    g_ItemMenu.Popup(*view_);
    const std::vector<std::string> lines = ReportLines();
    EXPECT_TRUE(Has(lines, "--- Street/Line Data ---"));
    EXPECT_TRUE(Has(lines, "Primary Name: \t\"PINE RD\""));
    EXPECT_TRUE(Has(lines, "Status:\tONE WAY"));
    EXPECT_TRUE(Has(lines, "Grade: \t15%"));
    EXPECT_TRUE(Has(lines, "exit level: \t1 \tto \t2"));
    // The four coordinates are the line's two end points, x1, y1, x2, y2.
    EXPECT_TRUE(Has(lines, "X,Y: \t1000100000, 1000100000, 1000110000, 1000100000"));
}

TEST_F(IdentifyTest, ARunLinkStartsItsProgramWithItsParameterAsOneArgument) {
    const testing_support::StandInViewer program(fs::current_path().string(), "show.sh");
    g_ItemMenu.Set("WELL", kItemPoint, 0, 0, kPointX, kPointY);
    // Each run shows two menus, the item menu and then the list of links, which is why four are
    // recorded after two runs.
    for (int run = 1; run <= 2; ++run) {
        seam_.AnswerPopup(kItemUserData - kItemUserInformation);
        seam_.AnswerPopup(0);  // the link "Viewer"
        g_ItemMenu.Popup(*view_);
        // The program gets "a;b&&c" as a single argument.
        EXPECT_EQ(program.WaitForArguments(), (std::vector<std::string>{"a;b&&c"}));
        // Waits up to 200 settles for the start count to reach this run, so the second run is
        // checked as a new start.
        for (int i = 0; i < 200 && program.Starts() < run; ++i) Settle();
        EXPECT_EQ(program.Starts(), run);
        fs::remove("args.txt");
    }
    ASSERT_EQ(seam_.Popups().size(), 4u);
    EXPECT_EQ(seam_.Popups()[1].items, (std::vector<std::string>{"Viewer"}));
    // Nothing of the parameter ran as a command of its own.
    EXPECT_FALSE(fs::exists("b"));
    EXPECT_FALSE(fs::exists("c"));
}

TEST_F(IdentifyTest, AMissingLinkProgramIsReported) {
    g_ItemMenu.Set("WELL", kItemPoint, 0, 0, kPointX, kPointY);
    // With PATH emptied and no show.sh written, the link's program cannot be found, and the error
    // shows in a message box.
    seam_.AnswerPopup(kItemUserData - kItemUserInformation);
    seam_.AnswerPopup(0);
    g_ItemMenu.Popup(*view_);
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"* The specified file was not found."}));
}

struct LinkCase {
    const char* name;
    const char* line;
    int16_t isLink;
    const char* label;
    const char* target;
    const char* parameters;
    uint8_t isRun;
};

class ItemLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ItemLinkTest, ParsesTheLine) {
    const LinkCase& c = GetParam();
    ItemLink link;
    // Parse returns 1 for a line starting "@RUN" or "@FILE" and 0 for a plain line. The label sits
    // in optional parentheses, the target is the first word after it, and the rest forms the
    // parameters. isRun is set only for "@RUN".
    EXPECT_EQ(link.Parse(c.line), c.isLink);
    EXPECT_EQ(link.label, c.label);
    EXPECT_EQ(link.target, c.target);
    EXPECT_EQ(link.parameters, c.parameters);
    EXPECT_EQ(link.isRun, c.isRun);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemLinkTest,
    testing::Values(LinkCase{"RunWithLabel", "@RUN(Photo viewer) VIEW.EXE IMAGE1.BMP", 1,
                             "Photo viewer", "VIEW.EXE", "IMAGE1.BMP", 1},
                    LinkCase{"FileWithoutLabel", "@FILE DOC.TXT", 1, "", "DOC.TXT", "", 0},
                    LinkCase{"PlainLine", "Open daily", 0, "", "", "", 0},
                    LinkCase{"EmptyTarget", "@FILE(Nothing)", 1, "Nothing", "", "", 0}),
    testing_support::CaseName());

TEST_F(IdentifyTest, AnEmptyLinkTargetDoesNothing) {
    ItemLink link;
    ASSERT_EQ(link.Parse("@RUN(Nothing)"), 1);
    // A link with an empty target returns a value above 32 and starts nothing.
    EXPECT_GT(OpenItemLink(link), 32);
}

TEST_F(IdentifyTest, AMovedPointWidensTheMapBoxAndIsIdentifiedThere) {
    const int32_t farX = kMapMaxX + 50000;
    g_ItemMenu.Set("WELL", kItemPoint, 0, 0, kPointX, kPointY);
    // The queued answer presses OK on the dialog opened while marking the point.
    seam_.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        d.PressButton(platform::IDOK);
        return d.EndCode();
    });
    g_ItemMenu.MarkToMove();
    EXPECT_EQ(g_MoveRecord, 0);

    // No keeps both the point and the mark.
    g_ItemMenu.Set("1000160000, 1000005000", kItemXY, -1, -1, farX, kPointY);
    // Moving asks first. The answer No leaves the point where it was and keeps it marked.
    seam_.Answer(platform::IDNO);
    g_ItemMenu.MovePointHere();
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"Do you want to MOVE the point \"WELL\"?"}));
    EXPECT_EQ(g_MoveRecord, 0);

    seam_.Answer(platform::IDYES);
    g_ItemMenu.MovePointHere();
    seam_.TakeBoxTexts();
    // Yes moves the point and clears the mark.
    EXPECT_EQ(g_MoveRecord, -1);
    // Closing the set writes the files, so the new box and point position can be read from disk.
    g_MapSet.CloseAll();
    const ByteReader mp1(ReadFileBytes("elm.mp1"));
    EXPECT_GE(mp1.I32(176), farX);  // maxX of the box at 168: minX, minY, maxX, maxY
    const ByteReader mp4(ReadFileBytes("elm.mp4"));
    EXPECT_EQ(mp4.I32(64), farX);  // point 0 after the 64-byte header

    char name[256] = "elm";
    ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
    // The window is re-centred on the moved point so that a click 5 units away falls inside the
    // identify square.
    view_->Transform().SetWindowByWidth(40000.0 / 3.0, double{farX}, double{kPointY});
    view_->IdentifyPoint(farX + 5, kPointY, 0);
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name(), "WELL");
    EXPECT_EQ(int32_t{items[0].x1}, farX);
}

TEST_F(IdentifyTest, EditAndCreatePointOpenTheEditPointDialogOnTheItem) {
    struct Opened {
        int32_t record;
        int16_t slot;
        std::string name;
    };
    std::vector<Opened> opened;
    for (int i = 0; i < 2; ++i) {
        // Two answers are queued, one for each dialog opened below. Each records what the edit
        // point dialog shows and then cancels.
        seam_.AnswerDialog([&opened](platform::ModalDialog& d) {
            d.OpenHidden();
            auto& dialog = dynamic_cast<CEditPointDlg&>(d);
            opened.push_back(
                {dialog.Record(), dialog.Slot(), dialog.GetDlgItemText(IDC_EDIT_POINT_NAME)});
            d.PressButton(platform::IDCANCEL);
            return d.EndCode();
        });
    }
    g_ItemMenu.Set("WELL", kItemPoint, 0, 0, kPointX, kPointY);
    g_ItemMenu.RunCommand(*view_, kItemEditPoint);
    // A coordinate item has no record or slot (-1), so the dialog opens to create a new point.
    g_ItemMenu.Set("1, 2", kItemXY, -1, -1, 1000001000, 1000002000);
    g_ItemMenu.RunCommand(*view_, kItemCreatePoint);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].record, 0);
    EXPECT_EQ(opened[0].slot, 0);
    EXPECT_EQ(opened[0].name, "WELL") << "the point's own name from its map";
    EXPECT_EQ(opened[1].record, -1);
    EXPECT_EQ(opened[1].slot, -1);
    EXPECT_EQ(opened[1].name, "1, 2") << "a new point starts with the item's name";
}

// ---- Stops and labels at a position ----

TEST_F(IdentifyTest, AStopAddedToAnEmptyRouteIsReachedAndTheNextIsNot) {
    // With no stops yet, the first stop added is marked reached and the second is not.
    AddToRouteOrLabel(kAddRouteStop, 1000001000, 1000002000, "First");
    AddToRouteOrLabel(kAddRouteStop, 1000003000, 1000004000, "Second");
    const ByteReader stops(ReadFileBytes("Work.RT2"));
    ASSERT_GE(stops.Size(), 64u + 80u);
    // Work.RT2 has a 64-byte header with its stop count at byte 38. The records follow at 40-byte
    // steps, so the second starts at 104.
    EXPECT_EQ(stops.I32(38), 2);  // count
    EXPECT_EQ(stops.I32(64), 1000001000);
    // The reached flag sits 8 bytes into a record and the 30-byte name at 10.
    EXPECT_EQ(stops.U8(64 + 8), 1);
    EXPECT_EQ(stops.Text(64 + 10, 30), "First");
    EXPECT_EQ(stops.I32(104 + 4), 1000004000);
    EXPECT_EQ(stops.U8(104 + 8), 0);
}

TEST_F(IdentifyTest, ALabelAtAPositionGetsSymbol21AndItsTextCut) {
    // Opens Work.PJ3 for the label the editor dialog will add.
    ProjectRecord::OpenLabelFiles("Work.PJ1");
    seam_.AnswerDialog([](platform::ModalDialog& d) {
        EXPECT_EQ(d.DialogId(), IDD_LABEL_EDITOR);
        d.OpenHidden();
        d.PressButton(platform::IDOK);
        return d.EndCode();
    });
    AddToRouteOrLabel(kAddLabel, 1000001000, 1000002000, std::string(40, 'A'));
    // Closing the label file writes it out before it is read back.
    g_UserLabelFile.Close();
    const ByteReader labels(ReadFileBytes("Work.PJ3"));
    ASSERT_GE(labels.Size(), 12u + 148u);
    // The count is at byte 8 and the first record starts at byte 12. In that record x sits at +66,
    // the symbol number at +78 and the text at +112.
    EXPECT_EQ(labels.U32(8), 1u);
    EXPECT_EQ(labels.I32(12 + 66), 1000001000);
    EXPECT_EQ(labels.I16(12 + 66 + 12), 21);
    // Of the 40 characters given, the label keeps 35.
    EXPECT_EQ(labels.Text(12 + 112, 36), std::string(35, 'A'));
}

}  // namespace
