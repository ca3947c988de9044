// A text file on a C stdio stream, always in untranslated modes ("rb", "wb", "rb+", "ab" ...):
// lines are written with an explicit CR LF and read back with CR and LF removed. Besides whole
// lines it reads the quoted comma-separated fields of the import files and position lists.
// Lines and fields are kept up to the limit of 100 characters (99 for a line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/native_file.h"

class TextFile {
  public:
    static constexpr uint16_t kLimit = 100;

    TextFile() = default;
    // Closes the stream, then deletes the file when delete on close is set.
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens `name` (through the platform's path resolver) with a stdio mode. On failure
    // "Can't open file: %s" is reported (level 2) and the result is 0. A stream still open is
    // closed first. A file that a user, a dialog or a command file named is opened with
    // platform::OpenRule::RegularOnly: a device, a pipe, a socket or a folder is then reported
    // as not a regular file instead. A pipe or a socket opened for writing is reported as such
    // under any rule (never waited on).
    int16_t Open(std::string_view name, const char* mode,
                 platform::OpenRule rule = platform::OpenRule::AnyFile);
    // As Open, without the message for a file that cannot be opened: for callers whose design
    // gives a missing file no message. A name refused by the rule is still reported: the name
    // given was no file to read.
    int16_t OpenQuietly(std::string_view name, const char* mode,
                        platform::OpenRule rule = platform::OpenRule::AnyFile);
    void Close();
    // Closes, deletes the file and opens it again with the same name and mode: a file opened
    // for writing starts empty.
    void Recreate();
    void Rewind();
    bool IsOpen() const { return stream_ != nullptr; }
    void SetDeleteOnClose(uint16_t flag) { deleteOnClose_ = flag; }

    // Reads the next line into `buffer` (at least kLimit characters) without its CR and LF.
    // A line longer than 99 characters comes in pieces of 99 by successive calls. 0 when the
    // file is closed, in error or at its end (the buffer is then empty).
    int16_t ReadLine(char* buffer);
    // Reads at most `max` characters of the current line, without CR and LF, going on from
    // where the previous piece of the line stopped: 1 with the piece, `lineEnded` telling
    // whether the line ends after it (a full piece followed at once by the line end ends the
    // line); 0 when the file is closed, in error or at its end (piece empty, lineEnded set).
    // Lines of any length, even a whole file without line ends, are read in bounded pieces.
    int16_t ReadLinePiece(std::string& piece, size_t max, bool& lineEnded);
    // Reads the next line, keeping only its first `keep` characters: enough to tell a line by
    // its start whatever its length. 0 at the end of the file.
    int16_t ReadLineStart(std::string& start, size_t keep);
    // Characters of a line read at a time by the readers that copy or skip whole lines.
    static constexpr size_t kChunk = 4096;
    // Writes the text and CR LF.
    int16_t WriteLine(std::string_view text);
    // Writes the text as it is; a failure reports "Can't write text line." (level 2).
    int16_t Write(std::string_view text);
    // Hands what the stream still buffers to the file. Writes are buffered, so a full disk may
    // show only here: a writer that must know its text is whole flushes before it closes.
    // 0 when closed, in error or when the flush fails (reported as Write does).
    int16_t Flush();
    // Current offset from the start; 0 when closed or in error.
    int32_t Tell() const;
    int16_t Seek(int32_t offset);
    void SeekEnd();

    // Reads one comma-separated field into `buffer` (at least kLimit + 1 characters): a comma
    // inside double quotes belongs to the field, the quotes themselves are never kept, and a
    // field keeps its first characters up to the field limit (100 unless set lower).
    // 1: a comma ended the field; 2: the field ended its line: at a CR (the LF of a CR LF is
    // taken with it), at an LF outside quotes (files written on Linux), or at the end of the
    // file right after the field's text (a last line without a line end); 0: the end of the
    // file came before any of the field (the buffer is empty) or inside its quotes (a cut
    // field: the buffer holds what was read), or the stream is in error. An LF inside quotes is
    // skipped.
    int16_t ReadField(char* buffer);
    // Characters a field keeps (1..kLimit).
    void SetFieldLimit(uint16_t limit) {
        fieldLimit_ = limit < 1 ? 1 : (limit > kLimit ? kLimit : limit);
    }
    // Reads field n (from 1) of the line that starts at `offset`: 1 when the line has it, else 0
    // and an empty buffer.
    int16_t ReadFieldAt(int16_t n, char* buffer, int32_t offset);

  private:
    bool Usable() const { return stream_ && !std::ferror(stream_); }
    // After a line piece that stopped at the length limit: consumes the line end that follows
    // at once, so that a line of exactly 98 or 99 characters is not followed by an empty one.
    void SkipLineEndAfterPiece(char last);

    FILE* stream_ = nullptr;
    // The last open was refused for what the name stands for (and said so).
    bool refused_ = false;
    std::string name_;
    std::string mode_;
    uint16_t deleteOnClose_ = 0;
    uint16_t limit_ = kLimit;
    uint16_t fieldLimit_ = kLimit;
};
