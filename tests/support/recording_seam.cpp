/*
 * Implements the seam as a recorder: each call appends what was shown to a list, and each question
 * takes its answer from the front of the matching queue. Whatever the test has not taken or used
 * by the time the seam is destroyed becomes a test failure.
 */
#include "tests/support/recording_seam.h"

#include <gtest/gtest.h>

namespace testing_support {

RecordingSeam::RecordingSeam() {
    platform::SetSeam(this);
}

RecordingSeam::~RecordingSeam() {
    platform::SetSeam(nullptr);
    // Boxes moved out by TakeBoxes or TakeBoxTexts are no longer in boxes_, so they do not fail
    // here.
    for (const auto& box : boxes_) ADD_FAILURE() << "unexpected message box: " << box.text;
    for (int id : answers_) ADD_FAILURE() << "an answer was queued but never asked for: " << id;
    if (!dialogAnswers_.empty()) ADD_FAILURE() << "a dialog answer was queued but never used";
    if (!popupAnswers_.empty()) ADD_FAILURE() << "a popup answer was queued but never used";
}

int RecordingSeam::MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
    boxes_.push_back({std::string(text), std::string(caption), style});
    // A plain OK box is recorded but uses no queued answer, so tests queue answers only for
    // questions.
    if ((style & platform::MB_TYPEMASK) == platform::MB_OK) return platform::IDOK;
    if (answers_.empty()) {
        ADD_FAILURE() << "question with no scripted answer: " << text;
        // An unanswered question fails the test and is treated as cancelled.
        return platform::IDCANCEL;
    }
    int id = answers_.front();
    answers_.pop_front();
    return id;
}

void RecordingSeam::SetStatusText(int pane, std::string_view text) {
    // status_ keeps only the last text of each pane, while the history keeps every text of all
    // panes in one sequence.
    status_[pane] = std::string(text);
    statusHistory_.emplace_back(text);
}

int RecordingSeam::DoModal(platform::ModalDialog& dialog) {
    // The id is recorded even when no answer is queued.
    dialogIds_.push_back(dialog.DialogId());
    if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.DialogId() << " " << dialog.DialogCaption();
        return platform::IDCANCEL;
    }
    // The answer is popped before it runs, so a dialog it opens in turn takes the next queued
    // answer.
    DialogAnswer answer = std::move(dialogAnswers_.front());
    dialogAnswers_.pop_front();
    return answer(dialog);
}

int RecordingSeam::FileDialog(platform::FileDialogRequest& request) {
    ADD_FAILURE() << "unexpected file dialog: " << request.title;
    return platform::IDCANCEL;
}

int RecordingSeam::ChooseColor(uint32_t&) {
    ADD_FAILURE() << "unexpected colour dialog";
    return platform::IDCANCEL;
}

int RecordingSeam::ChooseFont(platform::FontChoice&) {
    ADD_FAILURE() << "unexpected font dialog";
    return platform::IDCANCEL;
}

int RecordingSeam::PrintDialog(platform::PrintChoice&) {
    ADD_FAILURE() << "unexpected print dialog";
    return platform::IDCANCEL;
}

int RecordingSeam::PopupChoose(const std::vector<std::string>& items) {
    return PopupChooseGreyed(items, {});
}

int RecordingSeam::PopupChooseGreyed(const std::vector<std::string>& items,
                                     const std::vector<uint8_t>& greyed) {
    popups_.push_back({items, greyed});
    if (popupAnswers_.empty()) {
        ADD_FAILURE() << "unexpected popup menu of " << items.size() << " items";
        return -1;
    }
    const int index = popupAnswers_.front();
    popupAnswers_.pop_front();
    return index;
}

std::vector<std::string> RecordingSeam::TakeBoxTexts() {
    std::vector<std::string> texts;
    for (auto& box : TakeBoxes()) texts.push_back(std::move(box.text));
    return texts;
}

std::vector<RecordedBox> RecordingSeam::TakeBoxes() {
    std::vector<RecordedBox> out;
    out.swap(boxes_);
    return out;
}

}  // namespace testing_support
