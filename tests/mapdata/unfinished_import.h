// What the tests of an import that did not finish need: the notices that openers of a map give,
// and part files written and grown by hand, as the copies and the writes of such an import.
#pragma once

#include <cstdint>
#include <fstream>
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

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void AppendFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

}  // namespace testing_support
