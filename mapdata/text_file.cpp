#include "mapdata/text_file.h"

#include <cstring>

#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"

TextFile::~TextFile() {
    Close();
    if (deleteOnClose_ == 1 && !name_.empty() && platform::PathExists(name_)) {
        platform::RemoveFile(name_);
    }
}

int16_t TextFile::Open(std::string_view name, const char* mode, platform::OpenRule rule) {
    if (OpenQuietly(name, mode, rule)) return 1;
    if (!refused_) ReportMessage(texts::CantOpenFile(name_), 2);
    return 0;
}

int16_t TextFile::OpenQuietly(std::string_view name, const char* mode, platform::OpenRule rule) {
    Close();
    name_ = std::string(name);
    mode_ = mode;
    platform::FileError error = platform::FileError::None;
    stream_ = platform::OpenStdio(name_, mode_.c_str(), rule, &error);
    const std::string refusal = platform::RefusedFileMessage(error, name_);
    refused_ = !refusal.empty();
    if (refused_) ReportMessage(refusal, 2);
    return stream_ ? 1 : 0;
}

void TextFile::Close() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

void TextFile::Recreate() {
    Close();
    platform::RemoveFile(name_);
    Open(name_, mode_.c_str());
}

void TextFile::Rewind() {
    if (stream_) std::rewind(stream_);
}

int16_t TextFile::ReadLine(char* buffer) {
    buffer[0] = '\0';
    if (!Usable()) return 0;
    const int max = limit_ - 1;
    int read = 0;  // characters taken from the stream, line end included
    int kept = 0;  // characters stored (CR and LF are dropped)
    int c = EOF;
    int last = EOF;
    while (read < max && (c = std::getc(stream_)) != EOF) {
        ++read;
        last = c;
        if (c != '\r' && c != '\n') buffer[kept++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[kept] = '\0';
    if (read == 0) return 0;
    if (last != '\n' && read == max) SkipLineEndAfterPiece(static_cast<char>(last));
    return 1;
}

int16_t TextFile::ReadLinePiece(std::string& piece, size_t max, bool& lineEnded) {
    piece.clear();
    lineEnded = true;
    if (!Usable()) return 0;
    bool any = false;  // a character taken from the stream, line end included
    int c;
    while (piece.size() < max) {
        if ((c = std::getc(stream_)) == EOF) return any ? 1 : 0;
        any = true;
        if (c == '\n') return 1;
        if (c != '\r') piece.push_back(static_cast<char>(c));
    }
    // The piece is full: the line ends here when only its CR and LF (or the file's end) follow.
    // A CR inside a line is dropped like any other, so taking it here loses nothing.
    while ((c = std::getc(stream_)) == '\r') any = true;
    if (c == '\n') return 1;
    if (c == EOF) return any ? 1 : 0;
    std::ungetc(c, stream_);
    lineEnded = false;
    return 1;
}

int16_t TextFile::ReadLineStart(std::string& start, size_t keep) {
    bool ended = false;
    if (!ReadLinePiece(start, keep, ended)) return 0;
    std::string rest;
    while (!ended && ReadLinePiece(rest, kChunk, ended)) {
    }
    return 1;
}

void TextFile::SkipLineEndAfterPiece(char last) {
    int c = std::getc(stream_);
    if (c == '\r' && last != '\r') c = std::getc(stream_);
    if (c != '\n' && c != EOF) std::ungetc(c, stream_);
}

int16_t TextFile::WriteLine(std::string_view text) {
    if (!Write(text)) return 0;
    return Write("\r\n");
}

int16_t TextFile::Flush() {
    if (!Usable()) return 0;
    if (std::fflush(stream_) != 0) {
        ReportMessage(texts::kCantWriteTextLine, 2);
        return 0;
    }
    return 1;
}

int16_t TextFile::Write(std::string_view text) {
    if (!Usable()) return 0;
    if (text.empty()) return 1;
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
        ReportMessage(texts::kCantWriteTextLine, 2);
        return 0;
    }
    return 1;
}

int32_t TextFile::Tell() const {
    if (!Usable()) return 0;
    const long offset = std::ftell(stream_);
    return offset < 0 ? 0 : static_cast<int32_t>(offset);
}

int16_t TextFile::Seek(int32_t offset) {
    if (!stream_) return 0;
    return std::fseek(stream_, offset, SEEK_SET) == 0 ? 1 : 0;
}

void TextFile::SeekEnd() {
    if (stream_) std::fseek(stream_, 0, SEEK_END);
}

int16_t TextFile::ReadField(char* buffer) {
    buffer[0] = '\0';
    if (!Usable()) return 0;
    size_t length = 0;
    bool inQuotes = false;
    bool anyRead = false;  // a character of this field (quotes included) has been taken
    for (;;) {
        const int c = std::getc(stream_);  // 0..255, so 0xFF is a character like any other
        // A field cut inside its quotes by the end of the file is no whole field.
        if (c == EOF) return anyRead && !inQuotes && !std::ferror(stream_) ? 2 : 0;
        if (c == '\r') {  // the field never holds a CR or an LF
            const int next = std::getc(stream_);
            if (next != '\n' && next != EOF) std::ungetc(next, stream_);
            return 2;
        }
        if (c == '\n') {
            if (!inQuotes) return 2;
            continue;
        }
        anyRead = true;
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == ',' && !inQuotes) return 1;
        if (length < fieldLimit_) {
            buffer[length++] = static_cast<char>(c);
            buffer[length] = '\0';
        }
    }
}

int16_t TextFile::ReadFieldAt(int16_t n, char* buffer, int32_t offset) {
    buffer[0] = '\0';
    if (!Seek(offset)) return 0;
    for (int32_t field = 1;; ++field) {
        const int16_t result = ReadField(buffer);
        if (result == 1 && field == n) return 1;
        if (result == 2 && field == n) return 1;
        if (result != 1) {
            buffer[0] = '\0';
            return 0;
        }
    }
}
