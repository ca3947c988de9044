// A modal seam for tests: records every box and status text, answers questions from a queue,
// and fails the test on a question it was not told to answer or a box it was not asked about.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/modal_seam.h"

namespace testing_support {

struct RecordedBox {
    std::string text;
    std::string caption;
    uint32_t style = 0;
};

// A showing of a modeless text window: its dialog id, its title and the text it showed.
struct RecordedTextWindow {
    int id = 0;
    std::string caption;
    std::string text;
};

class RecordingSeam : public platform::ModalSeam {
  public:
    RecordingSeam();            // installs itself as the seam
    ~RecordingSeam() override;  // restores the console seam; fails on boxes never taken

    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override;
    void SetStatusText(int pane, std::string_view text) override;
    // A dialog runs the next queued dialog answer; any other blocking interaction fails the
    // test, since no test expects it unless it says so.
    int DoModal(platform::ModalDialog& dialog) override;
    int FileDialog(platform::FileDialogRequest& request) override;
    int ChooseColor(uint32_t& colour) override;
    int ChooseFont(platform::FontChoice& font) override;
    int PrintDialog(platform::PrintChoice& choice) override;
    int PopupChoose(const std::vector<std::string>& items) override;
    int PopupChooseGreyed(const std::vector<std::string>& items,
                          const std::vector<uint8_t>& greyed) override;
    void TextWindowShown(const platform::ModalDialog& window, std::string_view text) override {
        textWindows_.push_back({window.DialogId(), window.DialogCaption(), std::string(text)});
    }

    // Queues the answer (IDYES, IDNO, ...) for the next box that is not a plain OK box.
    void Answer(int id) { answers_.push_back(id); }
    // Queues the handling of the next modal dialog: it gets the dialog (not yet open) and gives
    // the dialog's result, e.g. OpenHidden, SetControlText, PressButton, then EndCode.
    using DialogAnswer = std::function<int(platform::ModalDialog&)>;
    void AnswerDialog(DialogAnswer answer) { dialogAnswers_.push_back(std::move(answer)); }
    // Queues the index chosen in the next popup menu (-1 dismisses it); a popup without a
    // queued answer fails the test.
    void AnswerPopup(int index) { popupAnswers_.push_back(index); }
    struct RecordedPopup {
        std::vector<std::string> items;
        std::vector<uint8_t> greyed;  // empty: nothing greyed
    };
    const std::vector<RecordedPopup>& Popups() const { return popups_; }
    // The ids of the dialogs run so far, in order.
    const std::vector<int>& DialogIds() const { return dialogIds_; }
    // The box texts shown so far, in order; taking them tells the seam they were expected.
    std::vector<std::string> TakeBoxTexts();
    std::vector<RecordedBox> TakeBoxes();
    const std::string& Status(int pane) { return status_[pane]; }
    const std::vector<std::string>& StatusHistory() const { return statusHistory_; }
    // The text windows shown so far, in order.
    const std::vector<RecordedTextWindow>& TextWindows() const { return textWindows_; }

  private:
    std::vector<RecordedBox> boxes_;
    std::deque<int> answers_;
    std::deque<DialogAnswer> dialogAnswers_;
    std::deque<int> popupAnswers_;
    std::vector<RecordedPopup> popups_;
    std::vector<int> dialogIds_;
    std::map<int, std::string> status_;
    std::vector<std::string> statusHistory_;
    std::vector<RecordedTextWindow> textWindows_;
};

}  // namespace testing_support
