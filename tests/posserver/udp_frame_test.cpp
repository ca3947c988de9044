// The position server's window as it opens offscreen: every line of its log shows on one row,
// and its status bar shows no empty box.
#include "posserver/udp_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/gui/qt_seam.h"
#include "platform/modal_seam.h"
#include "posserver/udp_view.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/posserver/windir_fixture.h"
#include "texts/user_texts.h"

namespace {

using UdpFrameTest = testing_support::WindirTest;

TEST_F(UdpFrameTest, ALogLineShowsOnOneRow) {
    testing_support::GuiTestApp();
    CUDPFrame frame(nullptr);
    frame.show();
    const std::vector<std::string> lines = {
        texts::Received(123456, "192.168.100.200", 65535),
        texts::ReceivedData("T123|45|-12311410|4925458|43200|1|Delivered 12 pallets to dock 4"),
        texts::SharingViolationAccessing("/home/dispatch/positions/GPS/positions.TXT"),
    };
    for (const std::string& line : lines) frame.View()->AddText(line + "\r\n");
    frame.View()->Repaint();
    QPlainTextEdit* edit = frame.View()->Edit();
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty()) continue;
        ASSERT_NE(block.layout(), nullptr);
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    }
}

// The status bar holds its message pane and nothing else: an indicator pane that nothing
// fills (CAP, NUM, SCRL) would show as an empty sunken box at its right.
TEST_F(UdpFrameTest, TheStatusBarShowsTheMessagePaneAndNoEmptyBox) {
    testing_support::GuiTestApp();
    // The program's own seam, which puts the status texts into the panes.
    platform::gui::QtSeam seam;
    platform::SetSeam(&seam);
    std::vector<std::string> shown;
    {
        CUDPFrame frame(nullptr);
        frame.show();
        QApplication::processEvents();
        for (const QLabel* pane : frame.statusBar()->findChildren<QLabel*>()) {
            if (pane->isVisible()) shown.push_back(pane->text().toStdString());
        }
    }
    platform::SetSeam(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{std::string(texts::kFleetorReady)});
}

}  // namespace
