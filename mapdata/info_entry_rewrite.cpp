#include "mapdata/info_entry_rewrite.h"

#include "mapdata/text_file.h"
#include "platform/path_resolver.h"

namespace info_entry_rewrite {
namespace {

// The two streams of one rewrite: the backup copy being read and the new text being written.
class Rewrite {
  public:
    // The new text takes the name of the old one as it is spelled on disk ("base.mp5" stays
    // "base.mp5" when the map set asks for "base.MP5").
    Rewrite(const std::string& infoPath, const std::string& backupPath)
        : infoPath_(platform::ResolvePath(infoPath)), backupPath_(backupPath) {}

    // Renames the text to the backup and opens both; 0 (with the text in place) on failure.
    int16_t Begin() {
        if (platform::PathExists(backupPath_)) platform::RemoveFile(backupPath_);
        if (!platform::RenameFile(infoPath_, backupPath_)) return 0;
        renamed_ = true;
        if (!old_.Open(backupPath_, "rb") || !new_.Open(infoPath_, "wb+")) return Fail();
        return 1;
    }
    int16_t Read(std::string& line) { return old_.ReadWholeLine(line); }
    // Copies a line of the old text as it is.
    bool Write(std::string_view line) {
        if (!new_.WriteLine(line)) failed_ = true;
        return !failed_;
    }
    // Writes a line of the new entry's text.
    bool WriteText(std::string_view line) {
        if (!WriteEntryLine(new_, line)) failed_ = true;
        return !failed_;
    }
    // Closes both; a rewrite that failed puts the backup back as the text.
    int16_t Finish() {
        if (failed_) return Fail();
        old_.Close();
        new_.Close();
        return 1;
    }

  private:
    int16_t Fail() {
        old_.Close();
        new_.Close();
        if (renamed_) {
            platform::RemoveFile(infoPath_);
            platform::RenameFile(backupPath_, infoPath_);
            renamed_ = false;
        }
        return 0;
    }

    std::string infoPath_;
    std::string backupPath_;
    TextFile old_;
    TextFile new_;
    bool renamed_ = false;
    bool failed_ = false;
};

// Copies the lines of the old text up to and including the marker of entry n; false when the
// old text ends first or a write fails.
bool CopyThroughEntryMark(Rewrite& rewrite, int32_t n) {
    int32_t entry = -1;
    std::string line;
    while (rewrite.Read(line)) {
        if (!rewrite.Write(line)) return false;
        if (IsEntryMark(line) && ++entry == n) return true;
    }
    return false;
}

// Skips the old lines of the entry just passed up to and including the next marker: true when
// there was one.
bool SkipEntryLines(Rewrite& rewrite) {
    std::string line;
    while (rewrite.Read(line)) {
        if (IsEntryMark(line)) return true;
    }
    return false;
}

void CopyRest(Rewrite& rewrite) {
    std::string line;
    while (rewrite.Read(line) && rewrite.Write(line)) {
    }
}

}  // namespace

bool IsEntryMark(std::string_view line) {
    return line.substr(0, 4) == ENTRY_MARK;
}

bool WriteEntryLine(TextFile& out, std::string_view text) {
    if (!IsEntryMark(text)) return out.WriteLine(text) == 1;
    std::string kept = " ";
    kept += text;
    return out.WriteLine(kept) == 1;
}

int32_t CountEntries(const std::string& infoPath) {
    if (!platform::PathExists(infoPath)) return -1;
    TextFile info;
    if (!info.Open(infoPath, "rb")) return -1;
    int32_t count = 0;
    std::string line;
    while (info.ReadWholeLine(line)) {
        if (IsEntryMark(line)) ++count;
    }
    return count;
}

int16_t DeleteEntry(const std::string& infoPath, const std::string& backupPath, int32_t n) {
    if (n < 0) return 1;
    if (CountEntries(infoPath) <= n) return 0;
    Rewrite rewrite(infoPath, backupPath);
    if (!rewrite.Begin()) return 0;
    if (CopyThroughEntryMark(rewrite, n) && SkipEntryLines(rewrite)) CopyRest(rewrite);
    return rewrite.Finish();
}

int16_t WriteEntry(const std::string& infoPath, const std::string& backupPath,
                   const std::string& textPath, int32_t n) {
    if (n < 0) return 0;
    TextFile text;
    if (!text.Open(textPath, "rb")) return 0;
    const int32_t count = CountEntries(infoPath);
    if (count < n) return 0;  // also a missing text (-1)

    Rewrite rewrite(infoPath, backupPath);
    if (!rewrite.Begin()) return 0;
    if (count == n) {
        CopyRest(rewrite);  // every old line, then the new entry at the end
        rewrite.Write(ENTRY_MARK);
    } else {
        CopyThroughEntryMark(rewrite, n);
    }
    std::string line;
    while (text.ReadWholeLine(line) && rewrite.WriteText(line)) {
    }
    if (SkipEntryLines(rewrite) && rewrite.Write(ENTRY_MARK)) CopyRest(rewrite);
    return rewrite.Finish();
}

}  // namespace info_entry_rewrite
