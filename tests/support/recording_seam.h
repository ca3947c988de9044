// A modal seam for tests: records every box and status text, answers questions from a queue,
// and fails the test on a question it was not told to answer or a box it was not asked about.
#pragma once

#include <deque>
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

class RecordingSeam : public platform::ModalSeam {
public:
    RecordingSeam();            // installs itself as the seam
    ~RecordingSeam() override;  // restores the console seam; fails on boxes never taken

    int MessageBox(std::string_view text, std::string_view caption, uint32_t style) override;
    void SetStatusText(int pane, std::string_view text) override;

    // Queues the answer (IDYES, IDNO, ...) for the next box that is not a plain OK box.
    void Answer(int id) { answers_.push_back(id); }
    // The box texts shown so far, in order; taking them tells the seam they were expected.
    std::vector<std::string> TakeBoxTexts();
    std::vector<RecordedBox> TakeBoxes();
    const std::string& Status(int pane) { return status_[pane]; }
    const std::vector<std::string>& StatusHistory() const { return statusHistory_; }

private:
    std::vector<RecordedBox> boxes_;
    std::deque<int> answers_;
    std::map<int, std::string> status_;
    std::vector<std::string> statusHistory_;
};

}  // namespace testing_support
