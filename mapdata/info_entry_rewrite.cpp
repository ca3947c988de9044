#include "mapdata/info_entry_rewrite.h"

#include "mapdata/text_file.h"
#include "platform/path_resolver.h"

namespace info_entry_rewrite {
namespace {

// Characters kept of a line that is only told apart by its start.
constexpr size_t MARK_LENGTH = 4;

// The start of a text line of an entry as it is stored.
std::string_view EntryLinePrefix(std::string_view start) {
    return IsEntryMark(start) ? " " : "";
}

// Writes `piece` and the rest of its line read from `from`, chunk by chunk, then CR LF; `ended`
// tells whether the line ends after `piece`. false when a write fails.
bool CopyLineRest(TextFile& from, std::string& piece, bool ended, TextFile& to) {
    for (;;) {
        if (!to.Write(piece)) return false;
        if (ended) return to.Write("\r\n") == 1;
        from.ReadLinePiece(piece, TextFile::kChunk, ended);
    }
}

// The two streams of one rewrite: the backup copy being read and the new text being written.
// Lines are read a chunk at a time, so a text without line ends never has to fit in memory.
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
    // Reads the start of the next old line: false at the end of the old text.
    bool ReadLine() { return old_.ReadLinePiece(piece_, TextFile::kChunk, ended_) == 1; }
    // The line begun by ReadLine begins an entry.
    bool AtEntryMark() const { return IsEntryMark(piece_); }
    // Copies the line begun by ReadLine as it is.
    bool CopyLine() { return Check(CopyLineRest(old_, piece_, ended_, new_)); }
    // Passes over the rest of the line begun by ReadLine.
    void SkipLine() {
        while (!ended_) old_.ReadLinePiece(piece_, TextFile::kChunk, ended_);
    }
    // Writes an entry's marker line.
    bool WriteMark() { return Check(new_.WriteLine(ENTRY_MARK) == 1); }
    // Writes a line of text that must not read as a marker.
    bool WriteTextLine(std::string_view text) { return Check(WriteEntryLine(new_, text)); }
    // Copies the next line of `text` into the new entry: false at its end or on a failure.
    bool CopyTextLine(TextFile& text) {
        std::string piece;
        bool ended = true;
        if (!text.ReadLinePiece(piece, TextFile::kChunk, ended)) return false;
        return Check(new_.Write(EntryLinePrefix(piece)) && CopyLineRest(text, piece, ended, new_));
    }
    // Closes both; a rewrite that failed, also in writing its last buffered lines, puts the
    // backup back as the text.
    int16_t Finish() {
        if (failed_ || !new_.Flush()) return Fail();
        old_.Close();
        new_.Close();
        return 1;
    }

  private:
    bool Check(bool written) {
        if (!written) failed_ = true;
        return !failed_;
    }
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
    std::string piece_;  // the part of the current old line read last
    bool ended_ = true;  // the current old line ends after piece_
    bool renamed_ = false;
    bool failed_ = false;
};

// Copies the lines of the old text up to and including the marker of entry n; false when the
// old text ends first or a write fails.
bool CopyThroughEntryMark(Rewrite& rewrite, int32_t n) {
    int32_t entry = -1;
    while (rewrite.ReadLine()) {
        const bool mark = rewrite.AtEntryMark();
        if (!rewrite.CopyLine()) return false;
        if (mark && ++entry == n) return true;
    }
    return false;
}

// Skips the old lines of the entry just passed up to the next marker, which is left to be
// copied: true when there was one.
bool SkipEntryLines(Rewrite& rewrite) {
    while (rewrite.ReadLine()) {
        if (rewrite.AtEntryMark()) return true;
        rewrite.SkipLine();
    }
    return false;
}

// Copies every line after the one read last.
void CopyRest(Rewrite& rewrite) {
    while (rewrite.ReadLine() && rewrite.CopyLine()) {
    }
}

}  // namespace

bool IsEntryMark(std::string_view line) {
    return line.substr(0, MARK_LENGTH) == ENTRY_MARK;
}

bool WriteEntryLine(TextFile& out, std::string_view text) {
    return out.Write(EntryLinePrefix(text)) && out.WriteLine(text);
}

int32_t CountEntries(const std::string& infoPath) {
    if (!platform::PathExists(infoPath)) return -1;
    TextFile info;
    if (!info.Open(infoPath, "rb", platform::OpenRule::RegularOnly)) return -1;
    int32_t count = 0;
    std::string start;
    while (info.ReadLineStart(start, MARK_LENGTH)) {
        if (IsEntryMark(start)) ++count;
    }
    return count;
}

int16_t DeleteEntry(const std::string& infoPath, const std::string& backupPath, int32_t n) {
    if (n < 0) return 1;
    if (CountEntries(infoPath) <= n) return 0;
    Rewrite rewrite(infoPath, backupPath);
    if (!rewrite.Begin()) return 0;
    // The marker of entry n stays and takes the lines of entry n + 1 on.
    if (CopyThroughEntryMark(rewrite, n) && SkipEntryLines(rewrite)) {
        rewrite.SkipLine();  // entry n + 1's marker
        CopyRest(rewrite);
    }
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
        rewrite.WriteMark();
    } else {
        CopyThroughEntryMark(rewrite, n);
    }
    while (rewrite.CopyTextLine(text)) {
    }
    if (SkipEntryLines(rewrite)) {
        rewrite.SkipLine();  // the next entry's marker is written afresh
        if (rewrite.WriteMark()) CopyRest(rewrite);
    }
    return rewrite.Finish();
}

int16_t WriteTitles(const std::string& infoPath, const std::string& backupPath,
                    const std::vector<std::string>& titles) {
    if (!platform::PathExists(infoPath)) return 0;
    Rewrite rewrite(infoPath, backupPath);
    if (!rewrite.Begin()) return 0;
    if (rewrite.ReadLine()) rewrite.CopyLine();  // the banner
    for (const std::string& title : titles) rewrite.WriteTextLine(title);
    if (SkipEntryLines(rewrite) && rewrite.CopyLine()) CopyRest(rewrite);
    return rewrite.Finish();
}

}  // namespace info_entry_rewrite
