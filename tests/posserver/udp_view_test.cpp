// The log view offscreen: what the edit shows after its repaint, and that a repaint changes only
// the cut front and the new end of the text.
#include "posserver/udp_view.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextDocument>
#include <string>
#include <vector>

#include "tests/platform/gui/gui_test_app.h"
#include "tests/posserver/event_loop.h"

namespace {

// The buffer as the edit must show it: without CRs, every other byte one character (the bytes
// used here are ASCII but for 0x80, the euro sign in Windows-1252).
QString Expected(const LogBuffer& buffer) {
    QString out;
    for (char c : buffer.Text()) {
        if (c == '\r') continue;
        out += static_cast<unsigned char>(c) == 0x80 ? QChar(0x20AC)
                                                     : QChar(static_cast<unsigned char>(c));
    }
    return out;
}

// Lines of many lengths: short ones, ones longer than the 120-byte cut, an empty one and one
// with a byte above 0x7F, so the cuts fall inside lines and between CR and LF.
std::string Line(int i) {
    switch (i % 5) {
        case 0:
            return "RxData= 36, IP Addr = 127.0.0.1, Port = " + std::to_string(40000 + i);
        case 1:
            return "Data = " + std::to_string(i) + "|50|-12312345|4925000|43200|1|DOOR";
        case 2:
            return std::string(130 + i % 7, static_cast<char>('a' + i % 26));
        case 3:
            return "";
        default:
            return "Price \x80" + std::to_string(i);
    }
}

TEST(CUDPView, LinesAppearWithTheRepaintAndTheEditShowsTheBufferWithoutCr) {
    testing_support::GuiTestApp();
    CUDPView view(nullptr, nullptr);
    view.AddText("Server process starting on port 4099");
    view.AddText("Socket Successfully Created");
    // Not yet shown: the edit follows with the repaint timer.
    EXPECT_TRUE(view.RepaintPending());
    EXPECT_EQ(view.Edit()->toPlainText(), QString());
    ASSERT_TRUE(testing_support::RunUntil([&] { return !view.RepaintPending(); }));
    EXPECT_EQ(view.Edit()->toPlainText(),
              QString("Server process starting on port 4099\nSocket Successfully Created\n"));

    // Many lines between two repaints: the edit shows the same lines in the same order.
    for (int i = 0; i < 400; ++i) view.AddText(Line(i));
    ASSERT_TRUE(testing_support::RunUntil([&] { return !view.RepaintPending(); }));
    EXPECT_EQ(view.Edit()->toPlainText(), Expected(view.Buffer()));

    view.Clear();
    EXPECT_EQ(view.Edit()->toPlainText(), QString());
    view.AddText("after");
    view.Repaint();
    EXPECT_EQ(view.Edit()->toPlainText(), QString("after\n"));
}

TEST(CUDPView, ARepaintDeletesTheCutFrontAndAddsTheNewEndOnly) {
    testing_support::GuiTestApp();
    CUDPView view(nullptr, nullptr);
    for (int i = 0; i < 60; ++i) view.AddText(Line(i));
    view.Repaint();
    ASSERT_EQ(view.Edit()->toPlainText(), Expected(view.Buffer()));

    struct Change {
        int position, removed, added;
    };
    std::vector<Change> changes;
    QObject::connect(view.Edit()->document(), &QTextDocument::contentsChange,
                     [&](int position, int removed, int added) {
                         changes.push_back({position, removed, added});
                     });
    for (int i = 60; i < 260; ++i) {
        SCOPED_TRACE(i);
        const QString before = view.Edit()->toPlainText();
        const std::string line = Line(i);
        view.AddText(line);
        changes.clear();
        view.Repaint();
        const QString after = view.Edit()->toPlainText();
        ASSERT_EQ(after, Expected(view.Buffer()));
        // Characters gone from the front: what the old text had beyond the part kept.
        const int gone = static_cast<int>(before.size() - (after.size() - line.size() - 1));
        ASSERT_GE(gone, 0);
        ASSERT_FALSE(changes.empty());
        for (const Change& c : changes) {
            // A whole new layout would remove and add the whole text; a change here touches
            // the cut front or the new line (plus the one closing paragraph mark at most).
            EXPECT_LE(c.removed, gone + 1) << c.position;
            EXPECT_LE(c.added, static_cast<int>(line.size()) + 2) << c.position;
        }
    }
}

}  // namespace
