// What the tests of an import that did not finish need: the notices that openers of a map give.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mapdata/import_copies.h"

namespace testing_support {

// Takes the texts of what openers of a map found of an import that did not finish, while it
// lives.
class NoticeRecorder {
  public:
    NoticeRecorder() {
        SetUnfinishedImportNotice(
            [this](const UnfinishedImport& found) { texts_.push_back(found.Text()); });
    }
    ~NoticeRecorder() { SetUnfinishedImportNotice(nullptr); }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    std::vector<std::string> Take() { return std::exchange(texts_, {}); }

  private:
    std::vector<std::string> texts_;
};

}  // namespace testing_support
