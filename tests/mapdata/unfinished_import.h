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

// What an opener of the map "m" says when its .MP3 copy does not go back (a folder stands in its
// place) and the .MP1 copy is left with it.
inline const std::string kMp3CopyNotPutBack =
    "m: An import into this map did not finish, and the map could not be put back as it was "
    "before that import. The map is not opened; to put it back, rename \"m.mp3.before-import\" to "
    "\"m.mp3\", rename \"m.mp1.before-import\" to \"m.mp1\".";

}  // namespace testing_support
