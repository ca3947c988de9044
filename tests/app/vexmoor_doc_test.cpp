/*
 * Tests three things about CVexmoorDoc. g_Doc always points at the newest live document. The
 * static PostRefresh queues an overlay redraw carrying a code to every view attached to g_Doc, and
 * to no other view. The title comes from g_Settings.projectPath. RefreshedView records the wParam
 * of each kMsgRedrawOverlays it receives, and checks before and after QApplication::processEvents
 * tell posting apart from sending.
 */
#include "app/vexmoor_doc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/view/vexmoor_view.h"
#include "platform/gui/view.h"
#include "project/settings_record.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/case_name.h"

namespace {

// A view that notes the overlay refreshes it gets (their wParam).
class RefreshedView : public platform::gui::CView {
  public:
    RefreshedView() {
        // The handler runs only when the posted message is delivered, so codes stays empty until
        // the event loop runs.
        OnMessage(kMsgRedrawOverlays, [this](platform::gui::WPARAM code, platform::gui::LPARAM) {
            codes.push_back(static_cast<int>(code));
            return platform::gui::LRESULT{0};
        });
    }
    std::vector<int> codes;
};

class VexmoorDocTest : public testing_support::QtAppTest<> {};

TEST_F(VexmoorDocTest, TheNewestDocumentIsGDocUntilItGoes) {
    ASSERT_EQ(g_Doc, nullptr);
    auto first = std::make_unique<CVexmoorDoc>();
    EXPECT_EQ(g_Doc, first.get());
    auto second = std::make_unique<CVexmoorDoc>();
    EXPECT_EQ(g_Doc, second.get());
    // Deleting the older document must not touch g_Doc; only deleting the document g_Doc points to
    // clears it, which leaves it null here.
    first.reset();
    EXPECT_EQ(g_Doc, second.get()) << "another document going leaves g_Doc";
    second.reset();
    EXPECT_EQ(g_Doc, nullptr);
}

TEST_F(VexmoorDocTest, PostRefreshPostsTheOverlayRedrawToEveryViewOfGDoc) {
    // other is made before doc, so doc becomes g_Doc and elsewhere, a view of a document that is
    // not g_Doc, must receive nothing.
    auto other = std::make_unique<CVexmoorDoc>();
    RefreshedView elsewhere;
    elsewhere.SetDocument(other.get());
    auto doc = std::make_unique<CVexmoorDoc>();
    RefreshedView a;
    RefreshedView b;
    a.SetDocument(doc.get());
    b.SetDocument(doc.get());

    CVexmoorDoc::PostRefresh(1);
    CVexmoorDoc::PostRefresh(0);
    EXPECT_TRUE(a.codes.empty()) << "posted";
    QApplication::processEvents();
    // Both posts arrive in the order they were posted, 1 then 0, at every view of g_Doc.
    EXPECT_EQ(a.codes, (std::vector<int>{1, 0}));
    EXPECT_EQ(b.codes, (std::vector<int>{1, 0}));
    EXPECT_TRUE(elsewhere.codes.empty());

    // With both documents gone g_Doc is null, so the later post reaches no view and a keeps its
    // two codes.
    doc.reset();
    other.reset();
    CVexmoorDoc::PostRefresh(1);  // no document: nothing
    QApplication::processEvents();
    EXPECT_EQ(a.codes.size(), 2u);
}

// The document's title, which its windows show: the current project's file name without folder
// and extension.
struct TitleCase {
    const char* name;
    const char* projectPath;
    const char* title;
};

class VexmoorDocTitleTest : public testing_support::QtAppTest<testing::TestWithParam<TitleCase>> {
  protected:
    void TearDown() override {
        // Zeroing the whole buffer after each case keeps one case's path from leaking into tests
        // that run later.
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        QtAppTest::TearDown();
    }
};

TEST_P(VexmoorDocTitleTest, TheTitleIsTheProjectsName) {
    std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
    // The memset first leaves no tail of an earlier, longer path behind the copied one.
    std::strcpy(g_Settings.projectPath, GetParam().projectPath);
    const CVexmoorDoc document;
    EXPECT_EQ(document.GetTitle(), GetParam().title);
}

// Either kind of folder separator is stripped, and only the text after the last dot goes, so
// "Town.v2.PJ1" gives "Town.v2". A name with no dot stays whole, and an empty path gives "Vx32".
INSTANTIATE_TEST_SUITE_P(
    Projects, VexmoorDocTitleTest,
    testing::Values(TitleCase{"InAFolder", "/home/ann/maps/Default.PJ1", "Default"},
                    TitleCase{"Windows", "C:\\MAPS\\TOWN.PJ1", "TOWN"},
                    TitleCase{"TwoDots", "work/Town.v2.PJ1", "Town.v2"},
                    TitleCase{"NoExtension", "Depot", "Depot"}, TitleCase{"NoProject", "", "Vx32"}),
    testing_support::CaseName());

}  // namespace
