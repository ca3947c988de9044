#include "mapdata/bfile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "texts/user_texts.h"

using platform::NativeFile;

Bfile::Bfile(void* header, int16_t headerSize, int16_t recordSize, int16_t cacheRecords) {
    Setup(header, headerSize, recordSize, cacheRecords);
}

Bfile::~Bfile() {
    Close();  // writes a dirty header first
    cache_.reset();
    if (deleteOnDestroy_ == 1 && !path_.empty() && Exists(path_) == 1) platform::RemoveFile(path_);
}

void Bfile::Setup(void* header, int16_t headerSize, int16_t recordSize, int16_t cacheRecords) {
    header_ = header;
    headerSize_ = headerSize;
    recordSize_ = recordSize;
    cacheCapacity_ = cacheRecords;
    const int64_t bytes =
        int64_t{recordSize > 0 ? recordSize : 0} * int64_t{cacheRecords > 0 ? cacheRecords : 0};
    cache_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    cacheSlots_ = cache_ && cacheRecords > 0 ? cacheRecords : 0;
    if (!cache_) {
        error_ = 1;
        ReportMessage(texts::kNotEnoughMemoryForBfile, 2);
    }
    firstCached_ = -1;
    lastCached_ = -1;
    ++cacheGeneration_;
}

void Bfile::Fail(std::string_view message) {
    error_ = 1;
    ReportMessage(message, 2);
}

int64_t Bfile::RecordOffset(int32_t n) const {
    return int64_t{n} * int64_t{recordSize_} + int64_t{headerSize_};
}

int16_t Bfile::Create(std::string_view path) {
    Close();  // empties the cache; a dirty header goes to the file bound before
    // That header has had its one write: when it failed, it is still owed to the previous file
    // and must not be written into whatever is bound next. Until the new file exists no file
    // is bound, so the fresh defaults cannot reach the previous file either.
    headerDirty_ = 0;
    path_.clear();
    InitHeader();

    NativeFile created;
    if (!created.Open(path, platform::GENERIC_WRITE, 0, platform::CREATE_ALWAYS)) {
        const std::string refusal = platform::RefusedFileMessage(created.LastError(), path);
        Fail(refusal.empty() ? texts::CantCreateFile(path) : refusal);
        return 0;
    }
    if (!created.Write(header_, headerSize_)) {
        created.Close();
        Fail(texts::CantWriteFileHeader(path));
        return 0;
    }
    created.Close();
    path_ = path;
    rule_ = platform::OpenRule::AnyFile;
    headerDirty_ = 0;
    return 1;
}

int16_t Bfile::Open(std::string_view path, uint32_t access, uint32_t share, platform::OpenRule rule,
                    bool keepOpen) {
    Close();
    headerDirty_ = 0;  // a header the previous file did not take is not this file's
    firstCached_ = -1;
    lastCached_ = -1;
    path_ = path;
    access_ = access;
    share_ = share;
    rule_ = rule;
    // Whatever happens below, the previous file's header (its counts, its projection) must not
    // pass for this file's.
    InitHeader();
    if (EnsureOpen() == 0) return 0;

    // Read into a copy so that a short header leaves the defaults whole.
    std::vector<uint8_t> bytes(static_cast<size_t>(headerSize_ > 0 ? headerSize_ : 0));
    const int64_t got = file_.Read(bytes.data(), headerSize_);
    if (got != headerSize_) {
        CloseHandle();  // the defaults in the buffer must never be written over the file
        Fail(texts::CantReadFileHeader(path_));
        return 0;
    }
    if (!bytes.empty()) std::memcpy(header_, bytes.data(), bytes.size());
    headerDirty_ = 0;
    if (!keepOpen) Close();
    return 1;
}

int16_t Bfile::EnsureOpen() {
    if (file_.IsOpen()) return 1;
    if (path_.empty()) return 0;
    if (!file_.Open(path_, access_, share_, platform::OPEN_EXISTING, rule_)) {
        const std::string refusal = platform::RefusedFileMessage(file_.LastError(), path_);
        Fail(refusal.empty() ? texts::CantOpenFile(path_) : refusal);
        return 0;
    }
    return 1;
}

void Bfile::CloseHandle() {
    file_.Close();
    knownEnd_ = -1;
    firstCached_ = -1;
    lastCached_ = -1;
    ++cacheGeneration_;
}

void Bfile::Close() {
    if (headerDirty_ == 1) WriteHeader();
    CloseHandle();
}

void Bfile::CloseUnwritten() {
    headerDirty_ = 0;
    CloseHandle();
}

int16_t Bfile::Flush() {
    if (headerDirty_ == 1 && WriteHeader() == 0) return 0;
    if (EnsureOpen() == 0) return 0;
    if (!file_.Flush()) {
        Fail(texts::CantWriteFile(path_));
        return 0;
    }
    return 1;
}

void Bfile::Unbind() {
    Close();
    headerDirty_ = 0;
    path_.clear();
    rule_ = platform::OpenRule::AnyFile;
    InitHeader();
}

namespace {

// The longest run a sequential walk refills the cache with. A system call costs as much as
// copying some kilobytes, so a walk of a large file reads 256 KiB at a time: a quarter of a
// 1 MiB second-level cache, which the run stays in until the walk has read it.
constexpr int64_t SEQUENTIAL_RUN_BYTES = 256 * 1024;

}  // namespace

int16_t Bfile::Read(int32_t n, void* buffer) {
    if (n < 0 || EnsureOpen() == 0) return 0;
    const int64_t got = file_.ReadAt(RecordOffset(n), buffer, recordSize_);
    if (got < 0) {
        Close();
        Fail(texts::CantReadFileE02(path_));
        return 0;
    }
    if (got < recordSize_) {  // at or past the end: no record there
        std::memset(buffer, 0, static_cast<size_t>(recordSize_));
        return 0;
    }
    return 1;
}

int16_t Bfile::ReadCachedMiss(int32_t n, void* buffer) {
    if (n < 0 || EnsureOpen() == 0) return 0;
    const size_t recordBytes = static_cast<size_t>(recordSize_ > 0 ? recordSize_ : 0);
    if (firstCached_ >= 0 && firstCached_ <= n && n <= lastCached_) {
        // The file was opened just now (a hit would have been served inline).
        std::memcpy(buffer, cache_.get() + size_t(n - firstCached_) * recordBytes, recordBytes);
        return 1;
    }

    ++cacheGeneration_;
    // A walk going on right after the cached run gets a run twice as long as that one, up to
    // SEQUENTIAL_RUN_BYTES: a short walk reads little more than it uses, a long one makes few
    // system calls. The buffer of the longest run is taken once and kept.
    int64_t slots = cacheCapacity_ > 0 ? cacheCapacity_ : 0;
    const bool sequential = firstCached_ >= 0 && int64_t{n} == int64_t{lastCached_} + 1;
    if (sequential && recordBytes > 0 && cache_) {
        const int64_t longest = std::max(SEQUENTIAL_RUN_BYTES / int64_t(recordBytes), slots);
        if (longest > cacheSlots_) {
            std::unique_ptr<uint8_t[]> larger(new (std::nothrow)
                                                  uint8_t[size_t(longest) * recordBytes]);
            if (larger) {
                cache_ = std::move(larger);
                cacheSlots_ = static_cast<int32_t>(longest);
            }
        }
        const int64_t doubled = 2 * (int64_t{lastCached_} - firstCached_ + 1);
        slots = std::min(int64_t{cacheSlots_}, std::max(slots, doubled));
    }

    firstCached_ = n;
    const int64_t got =
        cache_ ? file_.ReadAt(RecordOffset(n), cache_.get(), slots * int64_t(recordBytes)) : 0;
    if (got < 0) {
        Close();
        Fail(texts::CantReadFileE04(path_));
        return 0;
    }
    lastCached_ = static_cast<int32_t>(n + (recordBytes > 0 ? got / int64_t(recordBytes) : 0) - 1);

    if (firstCached_ > lastCached_) {  // n is at or past the end of the file
        std::memset(buffer, 0, recordBytes);
        return 0;
    }
    std::memcpy(buffer, cache_.get(), recordBytes);
    return 1;
}

int16_t Bfile::Write(int32_t n, const void* buffer) {
    if (n < 0 || EnsureOpen() == 0) return 0;
    ++cacheGeneration_;
    const size_t recordBytes = static_cast<size_t>(recordSize_ > 0 ? recordSize_ : 0);
    if (firstCached_ < 0) {
        // empty cache: nothing to keep coherent, and no run for the record to join
    } else if (firstCached_ <= n && n <= lastCached_) {
        std::memcpy(cache_.get() + size_t(n - firstCached_) * recordBytes, buffer, recordBytes);
    } else if (int64_t{n} == int64_t{lastCached_} + 1 &&
               int64_t{cacheCapacity_} > int64_t{lastCached_} - firstCached_ + 1) {
        // A record appended right after the cached run joins it while the cache has room.
        std::memcpy(cache_.get() + size_t(n - firstCached_) * recordBytes, buffer, recordBytes);
        lastCached_ = n;
    }

    if (!file_.WriteAt(RecordOffset(n), buffer, recordSize_)) {
        Close();
        Fail(texts::CantWriteFile(path_));
        return 0;
    }
    if (knownEnd_ >= 0) knownEnd_ = std::max(knownEnd_, RecordOffset(n) + recordSize_);
    headerDirty_ = 1;  // the derived header holds the record count
    return 1;
}

int16_t Bfile::ReadRun(int32_t first, int32_t count, void* buffer) {
    if (first < 0 || count < 0 || EnsureOpen() == 0) return 0;
    const int64_t bytes = int64_t{count} * int64_t{recordSize_ > 0 ? recordSize_ : 0};
    const int64_t got = file_.ReadAt(RecordOffset(first), buffer, bytes);
    if (got < 0) {
        Close();
        Fail(texts::CantReadFileE02(path_));
        return 0;
    }
    return got == bytes ? 1 : 0;
}

int16_t Bfile::WriteRun(int32_t first, int32_t count, const void* buffer) {
    if (first < 0 || count < 0 || EnsureOpen() == 0) return 0;
    firstCached_ = -1;  // the cached copies may be older than these records
    lastCached_ = -1;
    ++cacheGeneration_;
    const int64_t bytes = int64_t{count} * int64_t{recordSize_ > 0 ? recordSize_ : 0};
    if (!file_.WriteAt(RecordOffset(first), buffer, bytes)) {
        Close();
        Fail(texts::CantWriteFile(path_));
        return 0;
    }
    if (knownEnd_ >= 0) knownEnd_ = std::max(knownEnd_, RecordOffset(first) + bytes);
    headerDirty_ = 1;
    return 1;
}

int16_t Bfile::WriteHeader() {
    if (EnsureOpen() == 0) return 0;
    // A failure closes without writing the header again, which is what just failed.
    if (!file_.WriteAt(0, header_, headerSize_)) {
        CloseHandle();
        Fail(texts::CantWriteFileHeaderE02(path_));
        return 0;
    }
    headerDirty_ = 0;
    return 1;
}

int16_t Bfile::ReadHeader() {
    if (EnsureOpen() == 0) return 0;
    ++cacheGeneration_;  // the counts may change
    if (file_.ReadAt(0, header_, headerSize_) < 0) {
        Close();
        Fail(texts::CantReadFileHeaderE02(path_));
        return 0;
    }
    return 1;
}

int16_t Bfile::Exists(std::string_view path) {
    return platform::PathExists(path) ? 1 : 0;
}

uint32_t Bfile::FileSize() {
    EnsureOpen();
    const int64_t size = file_.Size();
    if (size < 0) {
        Close();
        Fail(texts::CantReadFileSize(path_));
        return 0;
    }
    return static_cast<uint32_t>(size);
}

int16_t Bfile::Stamp(platform::FileStamp& stamp) {
    if (!file_.IsOpen() &&
        (path_.empty() || !file_.Open(path_, access_, share_, platform::OPEN_EXISTING, rule_))) {
        return 0;
    }
    return file_.Stamp(stamp) ? 1 : 0;
}

int16_t Bfile::CutAfter(int32_t count) {
    if (count < 0) return 0;
    const int64_t cut = RecordOffset(count);
    if (knownEnd_ >= 0 && file_.IsOpen()) {
        if (knownEnd_ <= cut) return 1;
    } else {
        if (EnsureOpen() == 0) return 0;
        const int64_t size = file_.Size();
        if (size >= 0 && size <= cut) {
            knownEnd_ = size;
            return 1;
        }
    }
    ++cacheGeneration_;
    if (firstCached_ >= 0 && lastCached_ >= count) {
        lastCached_ = count - 1;
        if (lastCached_ < firstCached_) firstCached_ = lastCached_ = -1;
    }
    if (!file_.Truncate(cut)) {
        Fail(texts::CantWriteFile(path_));
        return 0;
    }
    knownEnd_ = cut;
    return 1;
}

int32_t Bfile::RecordCount() {
    if (recordSize_ <= 0) return 0;
    int64_t bytes = int64_t{FileSize()} - headerSize_;
    if (bytes < 0) bytes = 0;
    return static_cast<int32_t>(bytes / recordSize_);
}
