// The Search menu's commands on a map view with one street "OAK ST" and two points written
// byte by byte: each dialog answered by control id, the result shown and zoomed to through
// "Zoom to show search results?", and the Point Group Search window's criteria.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/shell_dialogs.h"
#include "app/edit/edit_point_dlg.h"
#include "app/search/point_group_dlg.h"
#include "app/search/search_dlgs.h"
#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "report/report_file.h"
#include "resources/vx32/vx32_resources.h"
#include "search/highlight_list.h"
#include "search/point_search.h"
#include "tests/app/map_view_fixture.h"
#include "tests/app/oak_street_map.h"
#include "tests/app/town_limits_map.h"
#include "tests/support/case_name.h"
#include "tests/support/map_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::ModalDialog;

// The dialog id and edit control id of the text prompt that the Point Group Search window's
// boundary button opens; the boundary test answers that prompt through Dialog with these two ids.
constexpr int kTextInputDialog = 163;
constexpr int kTextInputEdit = 1288;

// "OAK ST" from (1000000000, 1000000000) to (1000010000, 1000000000): left 101..199, right
// 100..198, ZIP "12345"; the point "OAK PARK" north of it and "LOST" without a position.
testing_support::MapContent OakMap() {
    // The points' name values 2 and 3 have to match the places these two entries take in names,
    // since the tests find the points by the texts "OAK PARK" and "LOST".
    testing_support::MapContent map = testing_support::OakStreetMap();
    map.names.push_back({.text = "OAK PARK", .kind = 1, .firstItem = 0});
    map.names.push_back({.text = "LOST", .kind = 1, .firstItem = 1});
    // The second point sits at (0, 0), which the tests treat as having no position: Edit Lost
    // Points finds it, and the group search with empty criteria leaves it out, so only OAK PARK is
    // found there.
    map.points = {{.x = 1000005000, .y = 1000050000, .name = 2, .infoEntry = 0, .typeCode = "PARK"},
                  {.x = 0, .y = 0, .name = 3, .typeCode = "PARK"}};
    // OAK PARK's infoEntry 0 ties it to this entry; the point-info test expects the line back as
    // "Open daily", so the run of spaces typed here is collapsed in the found text.
    map.mp5 =
        std::string(testing_support::MP5_BANNER) + "*---\r\nOpen   daily\r\nClosed Mondays\r\n";
    // Set to the park's y, so the map's stated extent reaches the point north of the street.
    map.mp1.maxY = 1000050000;
    return map;
}

class SearchCommandsTest : public testing_support::MapViewTest {
  protected:
    // Dialogs are registered and shell dialogs installed before any command runs; PATH then points
    // at the empty "nobin" folder and the text viewer setting is zeroed, so listing commands find
    // no program to run.
    void SetUp() override {
        MapViewTest::SetUp();
        RegisterVx32Dialogs();
        InstallShellDialogs();
        InitStartDir();
        // Open is expected to return 1; Clear then empties whatever the opened list already holds,
        // so each test's Highlights start from nothing.
        ASSERT_EQ(g_HighlightList.Open(g_StartDir), 1);
        g_HighlightList.Clear();
        ASSERT_EQ(g_ReportFile.Open(), 1);
        // getenv gives null when PATH is unset; it is kept as an empty string then, and TearDown
        // puts it back.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        std::memset(g_Settings.textViewer, 0, sizeof g_Settings.textViewer);
        fs::create_directories("nobin");
        setenv("PATH", fs::absolute("nobin").c_str(), 1);
        g_Settings.addressOffset = 50.0;
        // -1 means no point-info search map chosen; the refusal test relies on that, and the
        // point-info test expects slot 0 once the one map is chosen.
        g_InfoSearchSlot = -1;
        // The criteria live on PointGroupSearch, not on the dialog, so they outlive it and are
        // cleared for each test.
        PointGroupSearch::ClearCriteria();
        testing_support::WriteMap("oak", OakMap());
        char name[256] = "oak";
        // The oak map takes slot 0, which is why g_InfoSearchSlot, g_GroupMapSlot and the Edit
        // Point dialog's Slot are all expected to be 0; NameChoiceTest adds a second map in slot
        // 1.
        ASSERT_EQ(g_MapSet.OpenMap(0, name), 1);
        // Far from the street: its results are not on the screen at first.
        view_->Transform().SetWindowByWidth(400000.0, 1100000000.0, 1100000000.0);
    }
    void TearDown() override {
        // A test may leave the Point Group Search window open; deleting it here keeps it from
        // reaching the next test.
        if (g_PointGroupSearchDlg) delete g_PointGroupSearchDlg;
        // The street-name buffers are globals that keep the last search (one test reads
        // g_StreetNameText after the command), so they are zeroed to keep tests independent.
        std::memset(g_StreetNameText, 0, sizeof g_StreetNameText);
        std::memset(g_StreetNameZip, 0, sizeof g_StreetNameZip);
        g_MapSet.CloseAll();
        g_HighlightList.Discard();
        setenv("PATH", savedPath_.c_str(), 1);
        MapViewTest::TearDown();
    }

    // Queues the answer of the next dialog: it is opened hidden, `work` runs on it, and
    // unless it ended then, it is cancelled.
    void Dialog(int id, std::function<void(ModalDialog&)> work) {
        // The lambda captures id and work by value because it runs later, when the command opens
        // the dialog; its return value, the end code, becomes the dialog's result.
        seam_.AnswerDialog([id, work](ModalDialog& d) {
            EXPECT_EQ(d.DialogId(), id);
            d.OpenHidden();
            work(d);
            // Cancelling an unfinished dialog ends its modal loop so the command can return; the
            // empty second IDD_SEARCH_ZOOM answers rely on this to stop the prompt that comes
            // again.
            if (!d.IsEnded()) d.PressButton(platform::IDCANCEL);
            return d.EndCode();
        });
    }

    // Returns false when the dialog is not a CWnd or has no control with that id, so a missing
    // control counts as shown.
    static bool Hidden(ModalDialog& d, int id) {
        auto* dialog = dynamic_cast<platform::gui::CWnd*>(&d);
        QWidget* control = dialog ? dialog->GetDlgItem(id) : nullptr;
        return control && control->isHidden();
    }

    // Gives an empty string, not a failure, when the dialog is not a CWnd.
    static std::string Text(ModalDialog& d, int id) {
        auto* dialog = dynamic_cast<platform::gui::CWnd*>(&d);
        return dialog ? dialog->GetDlgItemText(id) : std::string();
    }

    // Reads items in list order and stops at Count or at the first failed ReadItem; one
    // HighlightItem is reused and copied into the vector on each pass.
    std::vector<HighlightItem> Highlights() {
        std::vector<HighlightItem> items;
        HighlightItem item;
        for (int32_t i = 0; i < g_HighlightList.Count() && g_HighlightList.ReadItem(i, item); ++i) {
            items.push_back(item);
        }
        return items;
    }

    // Holds the queued dialog and popup answers, and collects the message box texts that
    // TakeBoxTexts returns.
    testing_support::PumpingSeam seam_;
    std::string savedPath_;
};

// The zoom prompt first shows IDC_ZOOM_NOT_SHOWN because SetUp put the window far from the street;
// after OK zooms to one mile, the prompt comes again with it hidden and is cancelled.
TEST_F(SearchCommandsTest, AnAddressFoundIsZoomedToOneMileAndTheDialogComesAgain) {
    Dialog(IDD_ADDRESS_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_ADDRESS_TEXT, "123 OAK ST");
        d.SetControlText(IDC_ADDRESS_ZIP, "12345");
        d.PressButton(platform::IDOK);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) {
        EXPECT_EQ(Text(d, IDC_ZOOM_GIVEN), "123 OAK ST");
        EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), "123 OAK ST , 12345");
        EXPECT_EQ(Text(d, IDC_ZOOM_RANGE), "1.00  ");
        EXPECT_EQ(Text(d, IDC_ZOOM_UNITS), "mile(s)");
        EXPECT_FALSE(Hidden(d, IDC_ZOOM_NOT_SHOWN));
        d.PressButton(platform::IDOK);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) { EXPECT_TRUE(Hidden(d, IDC_ZOOM_NOT_SHOWN)); });
    view_->OnSearchStreetAddress();
    const MapRect window = view_->Transform().GetWindow();
    // One mile gives a window 200000 units wide, centred on x 1000005000, the middle of the
    // street's 1000000000..1000010000.
    EXPECT_NEAR(int64_t{window.x2} - window.x1, 200000, 1);
    EXPECT_NEAR((int64_t{window.x1} + window.x2) / 2, 1000005000, 1);
    // The street segment is highlighted first, then the found address under its found text.
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(int32_t{items[0].kind}, HighlightItem::KIND_SEGMENT);
    EXPECT_EQ(items[1].Name(), "123 OAK ST , 12345");
    EXPECT_EQ(g_HighlightList.FoundText(), "123 OAK ST , 12345");
}

// The range typed as 3 is ignored for a street: the window width 10500 is the street's length of
// 10000 plus 500.
TEST_F(SearchCommandsTest, AStreetFoundIsZoomedToItsLinesWhateverRangeIsTyped) {
    Dialog(IDD_NAME_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_NAME_TEXT, "OAK");
        d.PressButton(platform::IDOK);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) {
        EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), "OAK ST");
        d.SetControlText(IDC_ZOOM_RANGE, "3");
        d.PressButton(platform::IDOK);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog&) {});
    view_->OnSearchStreetName();
    const MapRect window = view_->Transform().GetWindow();
    EXPECT_NEAR(int64_t{window.x2} - window.x1, 10500, 1);
    EXPECT_EQ(std::string(g_StreetNameText), "OAK");
}

// No search runs: Dialog cancels the Name Search dialog, so no zoom answer is queued. Partial
// starts ticked and zip-only unticked; typing a ZIP ticks zip-only, and clearing the ZIP leaves it
// ticked.
TEST_F(SearchCommandsTest, TypingAZipTicksOnlyUseZipCode) {
    Dialog(IDD_NAME_SEARCH, [](ModalDialog& d) {
        auto* dialog = dynamic_cast<platform::gui::CWnd*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_NAME_ZIP_ONLY), 0);
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_NAME_PARTIAL), 1);
        d.SetControlText(IDC_NAME_ZIP, "12345");
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_NAME_ZIP_ONLY), 1);
        d.SetControlText(IDC_NAME_ZIP, "");
        EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_NAME_ZIP_ONLY), 1);
    });
    view_->OnSearchStreetName();
}

// 39:30:0 is 39 degrees and 30 minutes, which is 39.5 degrees, so both runs must highlight the
// same point; the name keeps the text as typed.
TEST_F(SearchCommandsTest, DegreesMinutesSecondsAndDecimalDegreesGiveTheSamePoint) {
    std::vector<MapPoint> found;
    for (const char* latitude : {"39:30:0", "39.5"}) {
        Dialog(IDD_LAT_LONG_SEARCH, [latitude](ModalDialog& d) {
            d.SetControlText(IDC_LATITUDE, latitude);
            d.SetControlText(IDC_LONGITUDE, "-95");
            d.PressButton(platform::IDOK);
        });
        Dialog(IDD_SEARCH_ZOOM, [](ModalDialog&) {});
        view_->OnSearchLatLong();
        const std::vector<HighlightItem> items = Highlights();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Name(), std::string(latitude) + ", -95");
        found.push_back({items[0].x1, int32_t{items[0].y1}});
    }
    ASSERT_EQ(found.size(), 2u);
    // A nonzero x shows that a conversion took place, not two empty results that happen to be
    // equal.
    EXPECT_NE(found[0].x, 0);
    EXPECT_EQ(found[0].x, found[1].x);
    EXPECT_EQ(found[0].y, found[1].y);
}

// OK is refused and the box text is shown while the dialog stays open; Dialog then cancels it, so
// no search runs.
TEST_F(SearchCommandsTest, AnInvalidLatitudeKeepsTheDialogOpen) {
    Dialog(IDD_LAT_LONG_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_LATITUDE, "abc");
        d.SetControlText(IDC_LONGITUDE, "-95");
        d.PressButton(platform::IDOK);
        EXPECT_FALSE(d.IsEnded());
    });
    view_->OnSearchLatLong();
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"* Latitude number invalid."}));
}

// With g_InfoSearchSlot at -1, OK is refused until a search file is chosen.
TEST_F(SearchCommandsTest, PointInformationRefusesOkWithoutASearchFile) {
    Dialog(IDD_POINT_INFO_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_INFO_WORDS, "open");
        d.PressButton(platform::IDOK);
        EXPECT_FALSE(d.IsEnded());
    });
    view_->OnSearchPointInfo();
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"* You need to select a search file..."}));
}

// Only the first run presses IDC_INFO_FILE; SetUp resets g_InfoSearchSlot once per test, so the
// second run finds "oak" already chosen. "DAILY" matches "Open   daily" without regard to case.
TEST_F(SearchCommandsTest, PointInformationFindsTheLineInTheChosenMapAndKeepsTheChoice) {
    for (int run = 0; run < 2; ++run) {
        Dialog(IDD_POINT_INFO_SEARCH, [run](ModalDialog& d) {
            // The one map is taken without asking; the second time it is still chosen.
            if (run == 0) d.PressButton(IDC_INFO_FILE);
            EXPECT_EQ(Text(d, IDC_INFO_FILE), "oak");
            d.SetControlText(IDC_INFO_WORDS, "DAILY");
            d.PressButton(platform::IDOK);
        });
        Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) {
            EXPECT_EQ(Text(d, IDC_ZOOM_GIVEN), "DAILY");
            EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), "OAK PARK --> \"Open daily\" ");
        });
        view_->OnSearchPointInfo();
        const std::vector<HighlightItem> items = Highlights();
        ASSERT_EQ(items.size(), 1u);
        // 1000005000 is OAK PARK's x, the point whose info line matched.
        EXPECT_EQ(int32_t{items[0].x1}, 1000005000);
    }
    EXPECT_EQ(g_InfoSearchSlot, 0);
}

// A single point found is offered at a range of 1.00, as an address is.
TEST_F(SearchCommandsTest, APointFoundAloneIsOfferedAtOneMile) {
    Dialog(IDD_POINT_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_POINT_NAME, "OAK");
        d.PressButton(platform::IDOK);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) {
        EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), "OAK PARK");
        EXPECT_EQ(Text(d, IDC_ZOOM_RANGE), "1.00  ");
    });
    view_->OnSearchPoint();
    EXPECT_EQ(g_HighlightList.FoundText(), "OAK PARK");
}

// Edit points... and Edit Lost Points...: the Point Search dialog, then the Edit Point dialog on
// the point found; the lost-points form finds only points without a position.
struct EditFoundPointCase {
    // The test case's name, turned into the gtest name by CaseName.
    const char* name;
    // Menu command id handed to OnCmdMsg.
    int command;
    const char* typed;
    int32_t record;  // the point the Edit Point dialog opens on; -1: none, the name not found
};

class EditFoundPointTest : public SearchCommandsTest,
                           public testing::WithParamInterface<EditFoundPointCase> {};

// The Edit Point dialog's answer is queued only when a record is expected; otherwise the not-found
// box is checked, and no dialog must open.
TEST_P(EditFoundPointTest, OpensTheEditPointDialogOnThePointFoundByName) {
    const EditFoundPointCase& c = GetParam();
    const std::string typed = c.typed;
    Dialog(IDD_POINT_SEARCH, [typed](ModalDialog& d) {
        d.SetControlText(IDC_POINT_NAME, typed);
        d.PressButton(platform::IDOK);
    });
    std::vector<std::pair<int32_t, int16_t>> opened;
    if (c.record >= 0) {
        Dialog(IDD_EDIT_POINT, [&opened](ModalDialog& d) {
            auto& dialog = dynamic_cast<CEditPointDlg&>(d);
            opened.emplace_back(dialog.Record(), dialog.Slot());
        });
    }
    EXPECT_TRUE(view_->OnCmdMsg(c.command));
    if (c.record >= 0) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.record);
        // Slot 0 is the oak map opened in SetUp.
        EXPECT_EQ(opened[0].second, 0);
    } else {
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* \"" + typed + "\" not found."});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditFoundPointTest,
    testing::Values(EditFoundPointCase{"AnyPoint", ID_EDIT_POINTS, "OAK", 0},
                    EditFoundPointCase{"LostPoint", ID_EDIT_LOST_POINTS, "LOST", 1},
                    EditFoundPointCase{"PlacedPointIsNotLost", ID_EDIT_LOST_POINTS, "OAK", -1}),
    testing_support::CaseName());

// Clearing turns off g_ShowHighlights but keeps the item, so the results can be shown again.
TEST_F(SearchCommandsTest, ClearHidesTheHighlightsButKeepsTheList) {
    g_HighlightList.AddPoint(1000005000, 1000050000, "OAK PARK", -1, 0);
    view_->OnClearSearch();
    EXPECT_EQ(g_ShowHighlights, 0);
    EXPECT_EQ(g_HighlightList.Count(), 1);
}

TEST_F(SearchCommandsTest, AGroupSearchWithEmptyCriteriaFindsEveryPositionedPoint) {
    view_->OnSearchPointGroup();
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    // The answer is queued before Continue opens the popup; index 1 picks the second item.
    seam_.AnswerPopup(1);  // "&Display results"
    g_PointGroupSearchDlg->PressButton(IDC_GROUP_CONTINUE);
    ASSERT_EQ(seam_.Popups().size(), 1u);
    EXPECT_EQ(seam_.Popups()[0].items,
              (std::vector<std::string>{"&List results", "&Display results", "&Add to route"}));
    const std::vector<HighlightItem> items = Highlights();
    // LOST, having no position, is left out, so only OAK PARK is highlighted.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Name(), "OAK PARK");
}

TEST_F(SearchCommandsTest, TheMapChoiceSurvivesAReopen) {
    view_->OnSearchPointGroup();
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    // The assertion expects 1 when an existing map name is picked in the combo box.
    ASSERT_EQ(g_PointGroupSearchDlg->SetControlText(IDC_GROUP_MAP, "oak"), 1);
    g_PointGroupSearchDlg->PressButton(platform::IDCANCEL);
    // Cancel deletes the window and clears g_PointGroupSearchDlg, while g_GroupMapSlot keeps the
    // choice that the reopened window shows.
    EXPECT_EQ(g_PointGroupSearchDlg, nullptr);
    EXPECT_EQ(g_GroupMapSlot, 0);
    Settle();
    view_->OnSearchPointGroup();
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    auto* maps = qobject_cast<QComboBox*>(g_PointGroupSearchDlg->GetDlgItem(IDC_GROUP_MAP));
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->currentText().toStdString(), "oak");
}

TEST_F(SearchCommandsTest, AFirstBoundaryTextThatFindsNothingLeavesTheSearchUnlimited) {
    view_->OnSearchPointGroup();
    ASSERT_NE(g_PointGroupSearchDlg, nullptr);
    // Queued before the boundary button, which opens the text prompt by kTextInputDialog.
    Dialog(kTextInputDialog, [](ModalDialog& d) {
        d.SetControlText(kTextInputEdit, "NOWHERE");
        d.PressButton(platform::IDOK);
    });
    g_PointGroupSearchDlg->PressButton(IDC_GROUP_BOUNDARY);
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"* \"NOWHERE\" not found."}));
    // The failed boundary name is not kept in g_GroupBoundaryName or on the button, so the later
    // Continue search has no boundary and still finds the one point.
    EXPECT_EQ(std::string(g_GroupBoundaryName), "");
    EXPECT_EQ(g_PointGroupSearchDlg->GetDlgItemText(IDC_GROUP_BOUNDARY), "");
    seam_.AnswerPopup(1);
    g_PointGroupSearchDlg->PressButton(IDC_GROUP_CONTINUE);
    EXPECT_EQ(Highlights().size(), 1u);
}

// ---- Cross Street and Zip Code ----

// The Name Search dialog's choices; the street both commands find (empty: none) and the cross
// street the Cross Street command then finds, with the corner where they meet.
struct NameChoiceCase {
    // The test case's name, turned into the gtest name by CaseName.
    std::string name;
    std::string text;
    std::string zip;
    // Ticks IDC_NAME_BOUNDARIES, which unticks IDC_NAME_STREETS.
    bool boundaries;
    bool middleOfWord;
    bool water;
    // The text the zoom prompt shows as found; a ZIP typed is appended, as in "MAIN ST, 54321".
    std::string street;
    std::string cross;
    // Added to kTownLimitsX and kTownLimitsY to give the highlighted corner.
    int32_t cornerX, cornerY;  // offsets from the town's corner
};

class NameChoiceTest : public SearchCommandsTest,
                       public testing::WithParamInterface<NameChoiceCase> {
  protected:
    // Both maps stay open, so each search covers the oak map and the town map.
    void SetUp() override {
        SearchCommandsTest::SetUp();
        testing_support::WriteMap("town", testing_support::TownLimitsMap());
        char name[256] = "town";
        ASSERT_EQ(g_MapSet.OpenMap(1, name), 1);
    }

    // Answers the Name Search dialog with the case's choices, as a user clicks them.
    void AnswerNameSearch() {
        // Copied by value because the lambda runs after this method returns.
        const NameChoiceCase c = GetParam();
        Dialog(IDD_NAME_SEARCH, [c](ModalDialog& d) {
            auto* dialog = dynamic_cast<platform::gui::CWnd*>(&d);
            ASSERT_NE(dialog, nullptr);
            d.SetControlText(IDC_NAME_TEXT, c.text);
            d.SetControlText(IDC_NAME_ZIP, c.zip);
            if (c.boundaries) {
                // Setting "1" on a check box ticks it; the expectation shows that boundaries and
                // streets exclude each other.
                d.SetControlText(IDC_NAME_BOUNDARIES, "1");
                EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_NAME_STREETS), 0);
            }
            d.SetControlText(IDC_NAME_MIDDLE, c.middleOfWord ? "1" : "0");
            d.SetControlText(IDC_NAME_WATER, c.water ? "1" : "0");
            d.PressButton(platform::IDOK);
        });
    }

    void ExpectNotFound() {
        EXPECT_EQ(seam_.TakeBoxTexts(),
                  std::vector<std::string>{"* \"" + GetParam().text + "\" not found."});
    }
};

TEST_P(NameChoiceTest, StreetNameFindsTheStreetOfTheChoices) {
    const NameChoiceCase& c = GetParam();
    AnswerNameSearch();
    // With no street expected, no zoom answer is queued and the not-found box is checked instead.
    if (!c.street.empty()) {
        Dialog(IDD_SEARCH_ZOOM, [c](ModalDialog& d) {
            EXPECT_EQ(Text(d, IDC_ZOOM_GIVEN), c.text);
            EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), c.street);
        });
    }
    view_->OnSearchStreetName();
    if (c.street.empty()) ExpectNotFound();
}

// The same choices find the same street, then the street that meets it (the only one, so taken
// without asking), highlighted at the corner as "street / cross street".
TEST_P(NameChoiceTest, CrossStreetTakesTheChoicesAsStreetNameDoes) {
    const NameChoiceCase& c = GetParam();
    AnswerNameSearch();
    if (!c.street.empty()) {
        Dialog(IDD_SEARCH_ZOOM, [c](ModalDialog& d) {
            // For Cross Street the zoom prompt gives the street first found and finds the street
            // that meets it.
            EXPECT_EQ(Text(d, IDC_ZOOM_GIVEN), c.street);
            EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), c.cross);
        });
    }
    view_->OnSearchCrossStreet();
    if (c.street.empty()) {
        ExpectNotFound();
        // A failed first search must leave the list empty, with no corner added.
        EXPECT_TRUE(Highlights().empty());
        return;
    }
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(int32_t{items[0].kind}, HighlightItem::KIND_POINT);
    EXPECT_EQ(items[0].Name(), c.street + " / " + c.cross);
    EXPECT_EQ(int32_t{items[0].x1}, testing_support::kTownLimitsX + c.cornerX);
    EXPECT_EQ(int32_t{items[0].y1}, testing_support::kTownLimitsY + c.cornerY);
    EXPECT_EQ(g_HighlightList.FoundText(), c.street + " / " + c.cross);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, NameChoiceTest,
    testing::Values(
        NameChoiceCase{"BoundariesFindTheTownLimits", "TOWN", "", true, false, false, "TOWN LIMITS",
                       "WEST RD", -5000, -5000},
        NameChoiceCase{"StreetsDoNotFindABoundary", "TOWN", "", false, false, false, "", "", 0, 0},
        NameChoiceCase{"MiddleOfAWordOfABoundary", "LIMITS", "", true, true, false, "TOWN LIMITS",
                       "WEST RD", -5000, -5000},
        NameChoiceCase{"BoundariesDoNotFindAStreet", "MAIN", "", true, false, false, "", "", 0, 0},
        NameChoiceCase{"WaterFeaturesWhenAsked", "WB", "", false, false, true, "WB CREEK",
                       "ELM AVE", 10000, 10000},
        NameChoiceCase{"NoWaterFeaturesUnlessAsked", "WB", "", false, false, false, "", "", 0, 0},
        NameChoiceCase{"OnlyInTheZipTyped", "MAIN", "54321", false, false, false, "MAIN ST, 54321",
                       "ELM AVE", 10000, 0},
        NameChoiceCase{"NotInAnotherZip", "MAIN", "99999", false, false, false, "", "", 0, 0}),
    testing_support::CaseName());

// "&Display Results": every street line of the ZIP highlighted, shown with the ZIP as the
// found text.
TEST_F(SearchCommandsTest, AZipCodeDisplayedHighlightsItsStreets) {
    // Display highlights the ZIP's street lines rather than writing a report; the zoom prompt
    // shows no given text and the ZIP as found.
    Dialog(IDD_ZIP_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_ZIP_TEXT, "12345");
        d.PressButton(IDC_ZIP_DISPLAY);
    });
    Dialog(IDD_SEARCH_ZOOM, [](ModalDialog& d) {
        EXPECT_EQ(Text(d, IDC_ZOOM_GIVEN), "");
        EXPECT_EQ(Text(d, IDC_ZOOM_FOUND), "12345");
    });
    view_->OnSearchZip();
    const std::vector<HighlightItem> items = Highlights();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(int32_t{items[0].kind}, HighlightItem::KIND_SEGMENT);
    // One segment spanning the whole OAK ST line, 1000000000 to 1000010000.
    EXPECT_EQ(int32_t{items[0].x1}, 1000000000);
    EXPECT_EQ(int32_t{items[0].x2}, 1000010000);
}

// "&List Results": the street list report with both ranges of OAK ST, shown by the text
// display program.
TEST_F(SearchCommandsTest, AZipCodeListedWritesItsStreetList) {
    // The typed "123" still reports ZIP 12345; the report holds the street line with its left and
    // right ranges, then the heading line.
    Dialog(IDD_ZIP_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_ZIP_TEXT, "123");
        d.PressButton(IDC_ZIP_LIST);
    });
    view_->OnSearchZip();
    EXPECT_TRUE(Highlights().empty());
    EXPECT_EQ(testing_support::ReadFileText(g_ReportFile.FileName()),
              "OAK ST (101-199) (100-198)\r\n--- Street list for zip code 12345 ---\r\n");
}

// An unknown ZIP brings the not-found box and leaves the highlights empty.
TEST_F(SearchCommandsTest, AZipCodeThatNoMapHasIsReported) {
    Dialog(IDD_ZIP_SEARCH, [](ModalDialog& d) {
        d.SetControlText(IDC_ZIP_TEXT, "99999");
        d.PressButton(IDC_ZIP_DISPLAY);
    });
    view_->OnSearchZip();
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"* Zip \"99999\" not found."});
    EXPECT_TRUE(Highlights().empty());
}

}  // namespace
