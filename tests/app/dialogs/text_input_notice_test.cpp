/*
 * Tests two shell dialogs through the recording seam: the text input dialog (id 163), which edits
 * a caller's char buffer, and the notice (id 191) that ShowNotice opens. Each test registers a
 * callback that opens the dialog hidden, reads its caption and controls, may type text, presses a
 * button and returns the end code. The code under test receives that code as its modal result.
 * TextInputTest runs one body over a table of TextInputCase rows.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs/notice_dlg.h"
#include "app/dialogs/shell_dialogs.h"
#include "app/dialogs/text_input_dlg.h"
#include "picklist/pick_list_dlg.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;

class ShellDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::GuiTestApp();
        InstallShellDialogs();
    }
    // Resets CPickListDlg's runner after each case, as the pick list tests do.
    void TearDown() override { CPickListDlg::SetRunner(nullptr); }

    testing_support::RecordingSeam seam;
};

struct TextInputCase {
    const char* name;
    // A nonzero value opens the edit empty instead of showing the buffer's text.
    int32_t startEmpty;
    const char* typed;  // nullptr: the text is left as shown
    int button;
    std::string shown;   // the edit's text when the dialog opens
    std::string result;  // the caller's buffer afterwards
};

class TextInputTest : public ShellDialogTest, public testing::WithParamInterface<TextInputCase> {};

TEST_P(TextInputTest, EditsTheCallersBuffer) {
    const TextInputCase& c = GetParam();
    // The buffer's 32 bytes set the edit's limit to 31 characters plus the terminator.
    char buffer[32] = "Harbour view";
    std::string shown;
    std::string prompt;
    std::string caption;
    // The value stays -1 when control 1288 is not a QLineEdit, which fails the length check.
    int maxLength = -1;
    seam.AnswerDialog([&](platform::ModalDialog& dialog) {
        EXPECT_EQ(dialog.DialogId(), 163);
        dialog.OpenHidden();
        auto& input = dynamic_cast<CTextInputDlg&>(dialog);
        caption = dialog.DialogCaption();
        prompt = input.GetDlgItemText(1289);
        shown = input.GetDlgItemText(1288);
        if (auto* edit = qobject_cast<QLineEdit*>(input.GetDlgItem(1288))) {
            maxLength = edit->maxLength();
        }
        if (c.typed) {
            // SetControlText gives 1 on success. The 40 typed characters come back as 31, the
            // buffer's size minus one.
            EXPECT_EQ(dialog.SetControlText(1288, c.typed), 1);
        }
        dialog.PressButton(c.button);
        return dialog.EndCode();
    });
    CTextInputDlg input("Save Screen Picture", "Enter a description of the picture:", buffer,
                        sizeof buffer, c.startEmpty);
    // DoModal returns the id of the pressed button.
    EXPECT_EQ(input.DoModal(), c.button);
    EXPECT_EQ(caption, "Save Screen Picture");
    EXPECT_EQ(prompt, "Enter a description of the picture:");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(maxLength, 31) << "the edit takes what the 32-character buffer holds";
    EXPECT_EQ(std::string(buffer), c.result);
}

// Cancel leaves the buffer as it was, even when the edit opened empty: the buffer keeps "Harbour
// view" because only OK writes to it.
INSTANTIATE_TEST_SUITE_P(Shell, TextInputTest,
                         testing::Values(TextInputCase{"OkKeepsTheShownText", 0, nullptr, IDOK,
                                                       "Harbour view", "Harbour view"},
                                         TextInputCase{"OkStoresTheTypedText", 0, "Bridge at night",
                                                       IDOK, "Harbour view", "Bridge at night"},
                                         TextInputCase{"AtMostSizeMinusOneCharacters", 0,
                                                       "0123456789012345678901234567890123456789",
                                                       IDOK, "Harbour view",
                                                       "0123456789012345678901234567890"},
                                         TextInputCase{"StartEmpty", 1, "Park", IDOK, "", "Park"},
                                         TextInputCase{"CancelKeepsTheBuffer", 0, "Bridge",
                                                       IDCANCEL, "Harbour view", "Harbour view"},
                                         TextInputCase{"CancelKeepsTheBufferWhenStartedEmpty", 1,
                                                       nullptr, IDCANCEL, "", "Harbour view"}),
                         testing_support::CaseName());

TEST_F(ShellDialogTest, ANoticeShowsItsCaptionAndSevenLines) {
    std::vector<std::string> shown;
    std::string caption;
    seam.AnswerDialog([&](platform::ModalDialog& dialog) {
        EXPECT_EQ(dialog.DialogId(), 191);
        dialog.OpenHidden();
        caption = dialog.DialogCaption();
        auto& notice = dynamic_cast<CNoticeDlg&>(dialog);
        // Controls 1408 to 1414 are the seven lines. ShowNotice fills the first two here and
        // leaves the other five empty.
        for (int id = 1408; id <= 1414; ++id) shown.push_back(notice.GetDlgItemText(id));
        dialog.PressButton(IDOK);
        return dialog.EndCode();
    });
    // A 120-character line comes back whole, so the notice does not cut long lines.
    const std::string longLine(120, 'L');
    ShowNotice("Import Points", "1204 points imported.", longLine);
    EXPECT_EQ(caption, "Import Points");
    EXPECT_EQ(shown,
              (std::vector<std::string>{"1204 points imported.", longLine, "", "", "", "", ""}));
    // The seam recorded exactly one dialog, the notice.
    EXPECT_EQ(seam.DialogIds(), (std::vector<int>{191}));
}

}  // namespace
