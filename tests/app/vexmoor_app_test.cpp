#include "app/vexmoor_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <deque>
#include <memory>
#include <string>

#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/recording_seam.h"

namespace {

// Answers print dialogs from a queue: a PDF file name, or "" for Cancel.
class PrintSeam : public testing_support::RecordingSeam {
  public:
    int PrintDialog(platform::PrintChoice& choice) override {
        shownWith.push_back(choice.pdfFile);
        const std::string answer = answers.front();
        answers.pop_front();
        if (answer.empty()) return platform::IDCANCEL;
        choice.pdfFile = answer;
        return platform::IDOK;
    }
    std::deque<std::string> answers;
    std::vector<std::string> shownWith;
};

class VexmoorAppTest : public testing_support::QtAppTest<> {};

TEST_F(VexmoorAppTest, PrintSetupKeepsTheChosenPrinterUntilTheNextChoice) {
    PrintSeam seam;
    seam.answers = {"first.pdf", "", "second.pdf"};
    CVexmoorApp app;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(app.OnCmdMsg(ID_FILE_PRINT_SETUP));

    // Each set-up starts from the printer chosen before; Cancel keeps it.
    EXPECT_EQ(seam.shownWith, (std::vector<std::string>{"", "first.pdf", "first.pdf"}));
    EXPECT_EQ(app.PrintSetup().pdfFile, "second.pdf");
}

}  // namespace
