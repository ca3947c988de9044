// The rows of "Incoming Data" that are not stored yet, in their order: the oldest in the spool
// file (posserver/store/row_spool.h), the newer ones in memory. The reading thread adds rows at the
// end, the storing thread takes them from the front and says which are finished; both lock the
// queue.
//
// Rows go to the file when they are asked to (the database failed, or rows waited in memory for
// longer than a moment: every row that waits is kept there, in memory no more, until the file is
// empty again) or when more than kMemoryRows wait in memory (a slow database). Past kFileBytes of
// file a new row is not kept, and the caller is told which; a file that cannot be written leaves
// the rows in memory, up to kMemoryRows. A finished row is marked in the file; the file is removed
// once every row in it is finished. Every write of rows ends with a mark (repeating the last one),
// which the next mark overwrites in place while nothing follows it: marking stored rows never
// needs the file to grow, so a full disk cannot keep rows already stored from being marked (they
// would be stored again at the next start).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "posserver/store/row_spool.h"

class RowQueue {
  public:
    using Clock = std::chrono::steady_clock;
    // About ten seconds of datagrams at 10,000 a second, some 20 MB.
    static constexpr size_t kMemoryRows = 100'000;
    // About 1.5 million rows of 150 to 200 bytes.
    static constexpr int64_t kFileBytes = int64_t{256} << 20;
    struct Limits {
        size_t memoryRows = kMemoryRows;
        int64_t fileBytes = kFileBytes;
    };

    explicit RowQueue(std::string path);
    RowQueue(std::string path, Limits limits);
    RowQueue(const RowQueue&) = delete;
    RowQueue& operator=(const RowQueue&) = delete;

    // Reads what an earlier run left in the file: its rows not finished wait first. Gives the
    // lines for the log (how many rows, what was skipped as damage).
    std::vector<std::string> Recover();
    // The number the next row added must have (the file's rows are numbered below it).
    uint64_t NextSeq() const;
    // Adds `rows` at the end, numbered from NextSeq() up. Gives the numbers of the rows that
    // could not be kept; `notes` gets what the log should say about it (once).
    std::vector<uint64_t> Push(std::vector<NumberedRow> rows, std::vector<std::string>& notes);
    // From now on until the file is empty, every waiting row is kept in the file.
    void KeepOnFile(std::vector<std::string>& notes);
    // KeepOnFile when a row in memory was added at `cutoff` or before.
    void KeepOnFileWhenAddedBy(Clock::time_point cutoff, std::vector<std::string>& notes);
    // The end: the file is closed as it is, and nothing is added, taken or marked any more.
    void Close();
    // Up to `max` rows from the front, in order, without taking them.
    std::vector<NumberedRow> Peek(size_t max);
    // The rows numbered up to `lastSeq` are finished. `notes` gets what the log should say when
    // the file cannot be marked (once).
    void Pop(uint64_t lastSeq, std::vector<std::string>& notes);
    // Read without the lock, so that the reading thread never waits while the storing thread
    // reads or writes the file.
    size_t Size() const { return size_.load(std::memory_order_relaxed); }
    bool Empty() const { return Size() == 0; }
    // Rows that wait in memory, read without the lock.
    size_t MemoryRows() const { return memoryRows_.load(std::memory_order_relaxed); }
    size_t MemoryLimit() const { return limits_.memoryRows; }

  private:
    bool OpenFile(std::vector<std::string>& notes);
    void KeepOnFileLocked(std::vector<std::string>& notes);
    // Writes `rows` at the end of the file; false (and noted once) when it cannot.
    bool WriteRows(const std::vector<NumberedRow>& rows, std::vector<std::string>& notes);
    // The file from its first unfinished row on, as much as one reading of records takes
    // (kReadBlock, and a record more); empty when nothing is left or it cannot be read.
    std::string FrontBytes();
    void RemoveFile();
    void Counted() {
        size_.store(fileRows_ + memory_.size(), std::memory_order_relaxed);
        memoryRows_.store(memory_.size(), std::memory_order_relaxed);
    }

    mutable std::mutex mutex_;
    std::string path_;
    Limits limits_;
    platform::NativeFile file_;
    int64_t fileEnd_ = 0;     // bytes in the file
    int64_t fileCursor_ = 0;  // where its first unfinished row is, or before
    int64_t markAt_ = -1;     // where the mark that ends the file starts; -1: a row ends it
    size_t fileRows_ = 0;     // unfinished rows in the file
    uint64_t doneSeq_ = 0;    // every row numbered up to this is finished
    std::deque<NumberedRow> memory_;
    // When the rows in memory were added: the last number of each Push that kept rows there.
    std::deque<std::pair<uint64_t, Clock::time_point>> added_;
    uint64_t nextSeq_ = 1;
    bool keepOnFile_ = false;
    bool fileFailed_ = false;  // the file could not be written: rows stay in memory
    bool fullNoted_ = false;   // "full" was said since the file last emptied
    bool markNoted_ = false;   // a mark that could not be written was said
    bool closed_ = false;
    std::atomic<size_t> size_{0};  // fileRows_ + memory_.size()
    std::atomic<size_t> memoryRows_{0};
};
