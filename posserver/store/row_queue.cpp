/*
 * Queues numbered rows in rising order until the caller confirms them. Rows stay in memory up to a
 * row limit and spill to a spool file when memory would overflow or when asked to. The file holds
 * a header, row records and done marks carrying the highest confirmed number. Pop overwrites the
 * trailing mark in place, and Recover rebuilds the queue from the file at a start. Peek serves the
 * file's rows, which are the older ones, before memory's. Every public method takes the mutex, and
 * the private helpers are called with it held.
 */
#include "posserver/store/row_queue.h"

#include <algorithm>

#include "platform/format_text.h"
#include "platform/path_resolver.h"
#include "texts/user_texts.h"

namespace {

// Damaged parts named one by one at a start; the rest are counted together.
constexpr int kDamageLines = 10;
// The records a read of the file's front takes start in its first kReadBlock bytes; it reads
// kSpoolMaxRecord bytes more, so that the last of them is whole.
constexpr int64_t kReadBlock = int64_t{1} << 20;

// Whether a record read after the file's first unfinished row is a row that waits: a row
// numbered above `last`, the row before it that waits (or the last finished one). A row out of
// order (a copy) is neither waiting nor finished, as Recover judged it.
bool Waits(const SpoolRecord& r, uint64_t last) {
    return r.kind == SpoolRecord::kRow && r.row.seq > last;
}

}  // namespace

RowQueue::RowQueue(std::string path) : RowQueue(std::move(path), Limits{}) {}

RowQueue::RowQueue(std::string path, Limits limits) : path_(std::move(path)), limits_(limits) {}

uint64_t RowQueue::NextSeq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return nextSeq_;
}

// Reads the whole file into memory at once and returns the lines to report: an unreadable file,
// damaged parts, and the count of rows recovered.
std::vector<std::string> RowQueue::Recover() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lines;
    // No file: the queue starts empty and nextSeq_ stays as it is.
    if (!platform::PathExists(path_)) return lines;
    // OPEN_EXISTING never creates the file; write access is needed because the tail may be cut and
    // marks and rows appended later.
    const bool opened = file_.Open(path_, platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                                   platform::OPEN_EXISTING, platform::OpenRule::RegularOnly);
    const int64_t size = opened ? file_.Size() : -1;
    std::string bytes(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
    // A failed open (size -1) or a short read counts as unreadable; fileFailed_ then keeps every
    // later row in memory.
    if (size < 0 || file_.ReadAt(0, bytes.data(), size) != size) {
        file_.Close();
        fileFailed_ = true;
        lines.push_back(platform::FormatText(texts::kSpoolUnreadableFormat, path_.c_str()));
        return lines;
    }
    std::vector<SpoolDamage> damage;
    int64_t from = static_cast<int64_t>(kSpoolMagic.size());
    if (bytes.compare(0, kSpoolMagic.size(), kSpoolMagic) != 0) {
        // Not the header: whatever records follow are still read.
        damage.push_back({0, std::min<int64_t>(size, from)});
    }
    uint64_t lastRow = 0;
    std::vector<std::pair<uint64_t, int64_t>> rows;  // number and start of each row
    // Where a cut tail would begin; it moves to the end of each whole record read.
    int64_t validEnd = std::min<int64_t>(size, from);
    int64_t lastMark = -1;  // the start of the last record when it is a mark
    ReadSpoolRecords(
        bytes, from, size,
        [&](const SpoolRecord& r, int64_t start, int64_t end) {
            // Only a mark that is the very last record is overwritten later; any record after it
            // resets this to -1.
            lastMark = r.kind == SpoolRecord::kDone ? start : -1;
            if (r.kind == SpoolRecord::kDone) {
                // The highest mark counts, even if an older one comes after it.
                doneSeq_ = std::max(doneSeq_, r.done);
            } else if (r.row.seq <= lastRow || r.row.seq == 0) {
                // Out of order: a copy, or a record from elsewhere; not stored.
                damage.push_back({start, end - start});
            } else {
                // Stored numbers rise strictly, so `rows` stays sorted, which the search for the
                // first waiting row relies on.
                lastRow = r.row.seq;
                rows.emplace_back(r.row.seq, start);
            }
            validEnd = end;
            return true;
        },
        [&](const SpoolDamage& d) { damage.push_back(d); });
    // The damage comes from the header check and two callbacks; sorting puts the report lines in
    // file order.
    std::sort(damage.begin(), damage.end(),
              [](const SpoolDamage& a, const SpoolDamage& b) { return a.offset < b.offset; });
    int64_t moreBytes = 0;
    // For example, 13 damaged parts give 10 lines, then one line for the other 3 and their byte
    // total.
    for (size_t i = 0; i < damage.size(); ++i) {
        if (static_cast<int>(i) < kDamageLines)
            lines.push_back(platform::FormatText(texts::kSpoolDamagedFormat, path_.c_str(),
                                                 static_cast<long long>(damage[i].size),
                                                 static_cast<long long>(damage[i].offset)));
        else
            moreBytes += damage[i].size;
    }
    if (damage.size() > static_cast<size_t>(kDamageLines))
        lines.push_back(platform::FormatText(texts::kSpoolMoreDamageFormat, path_.c_str(),
                                             static_cast<long long>(damage.size() - kDamageLines),
                                             static_cast<long long>(moreBytes)));
    // Past both the highest row and the highest mark, so a confirmed number is never handed out
    // again: rows up to 40 with a mark of 45 give 46.
    nextSeq_ = std::max(lastRow, doneSeq_) + 1;
    // Rows 1 to 10 with doneSeq_ 7 give three waiting rows and a cursor at the start of row 8.
    const auto firstOpen = std::find_if(rows.begin(), rows.end(),
                                        [this](const auto& r) { return r.first > doneSeq_; });
    fileRows_ = static_cast<size_t>(rows.end() - firstOpen);
    Counted();
    // Nothing waits: the file goes, and the next spill starts a fresh one.
    if (fileRows_ == 0) {
        RemoveFile();
        return lines;
    }
    fileCursor_ = firstOpen->second;
    // A record cut at the end goes, so that what is added follows the last whole one.
    fileEnd_ = validEnd;
    markAt_ = lastMark;
    // If the cut fails, later records go after the leftover bytes, and the next mark is appended
    // rather than written over the one before them.
    if (validEnd < size && !file_.Truncate(validEnd)) {
        fileEnd_ = size;
        markAt_ = -1;
    }
    lines.push_back(platform::FormatText(texts::kSpoolRecoveredFormat,
                                         static_cast<long long>(fileRows_), path_.c_str()));
    return lines;
}

// CREATE_ALWAYS empties any file of that name, so it only runs while none is open; once
// fileFailed_ is set it returns false without trying again.
bool RowQueue::OpenFile(std::vector<std::string>& notes) {
    if (file_.IsOpen()) return true;
    if (fileFailed_) return false;
    if (file_.Open(path_, platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                   platform::CREATE_ALWAYS, platform::OpenRule::RegularOnly) &&
        file_.WriteAt(0, kSpoolMagic.data(), static_cast<int64_t>(kSpoolMagic.size()))) {
        fileEnd_ = static_cast<int64_t>(kSpoolMagic.size());
        fileCursor_ = fileEnd_;
        markAt_ = -1;
        return true;
    }
    file_.Close();
    fileFailed_ = true;
    notes.push_back(platform::FormatText(texts::kSpoolUnwritableFormat, path_.c_str()));
    return false;
}

// Writes the rows and then a mark with the current doneSeq_ in one write at fileEnd_; the previous
// trailing mark stays inside the file. With fileEnd_ at 100 and 60 bytes of rows, the new mark
// lands at 160.
bool RowQueue::WriteRows(const std::vector<NumberedRow>& rows, std::vector<std::string>& notes) {
    if (rows.empty()) return true;
    if (!OpenFile(notes)) return false;
    std::string bytes;
    for (const NumberedRow& row : rows) AppendSpoolRow(bytes, row);
    // The mark that the next Pop overwrites in place.
    const auto mark = static_cast<int64_t>(bytes.size());
    AppendSpoolDone(bytes, doneSeq_);
    // On failure fileEnd_, markAt_ and fileRows_ keep their old values, and the file is not tried
    // again.
    if (!file_.WriteAt(fileEnd_, bytes.data(), static_cast<int64_t>(bytes.size()))) {
        fileFailed_ = true;
        notes.push_back(platform::FormatText(texts::kSpoolUnwritableFormat, path_.c_str()));
        return false;
    }
    markAt_ = fileEnd_ + mark;
    fileEnd_ += static_cast<int64_t>(bytes.size());
    fileRows_ += rows.size();
    return true;
}

// Returns the numbers of the rows not kept; after Close every row is dropped.
std::vector<uint64_t> RowQueue::Push(std::vector<NumberedRow> rows,
                                     std::vector<std::string>& notes) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint64_t> dropped;
    if (rows.empty()) return dropped;
    if (closed_) {
        for (const NumberedRow& row : rows) dropped.push_back(row.seq);
        return dropped;
    }
    nextSeq_ = rows.back().seq + 1;
    // Spill when asked to, or when this batch would take memory past its limit.
    const bool toFile =
        !fileFailed_ && (keepOnFile_ || memory_.size() + rows.size() > limits_.memoryRows);
    if (toFile) {
        // The rows in memory are older: they go first.
        std::vector<NumberedRow> all(std::make_move_iterator(memory_.begin()),
                                     std::make_move_iterator(memory_.end()));
        all.insert(all.end(), std::make_move_iterator(rows.begin()),
                   std::make_move_iterator(rows.end()));
        // What fits under the bound is kept; the newest rows past it are not.
        size_t fit = 0;
        // Counting starts from the current end (or the header alone when no file exists yet) plus
        // the mark WriteRows adds. The first row that would cross fileBytes stops the count, so no
        // later, smaller row is kept either.
        int64_t bytes = std::max(fileEnd_, static_cast<int64_t>(kSpoolMagic.size())) +
                        static_cast<int64_t>(kSpoolDoneRecord);
        for (; fit < all.size(); ++fit) {
            std::string one;
            AppendSpoolRow(one, all[fit]);
            if (bytes + static_cast<int64_t>(one.size()) > limits_.fileBytes) break;
            bytes += static_cast<int64_t>(one.size());
        }
        for (size_t i = fit; i < all.size(); ++i) dropped.push_back(all[i].seq);
        // fullNoted_ is shared with the memory-full note and cleared only by RemoveFile.
        if (fit < all.size() && !fullNoted_) {
            fullNoted_ = true;
            notes.push_back(platform::FormatText(texts::kSpoolFullFormat, path_.c_str(),
                                                 static_cast<long long>(limits_.fileBytes >> 20)));
        }
        all.resize(fit);
        // keepOnFile_ is left as it was: later pushes can fill memory again while the file drains,
        // and Peek still takes the file first.
        if (WriteRows(all, notes)) {
            memory_.clear();
            added_.clear();
            Counted();
            return dropped;
        }
        // The file failed: everything stays in memory, as far as it may.
        memory_.assign(std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
        while (memory_.size() > limits_.memoryRows) {
            dropped.push_back(memory_.back().seq);
            memory_.pop_back();
        }
        // The rows cut by the file bound and those trimmed from memory's end are gathered out of
        // order; sorting restores rising order.
        std::sort(dropped.begin(), dropped.end());
        added_.clear();
        // One entry, stamped now, stands for all the rows left in memory.
        if (!memory_.empty()) added_.emplace_back(memory_.back().seq, Clock::now());
        Counted();
        return dropped;
    }
    for (NumberedRow& row : rows) {
        // Memory is full: this row and every later one of the batch are dropped, and the older
        // rows stay.
        if (memory_.size() >= limits_.memoryRows) {
            dropped.push_back(row.seq);
            continue;
        }
        memory_.push_back(std::move(row));
    }
    // One entry per batch, holding the newest row's number and its arrival time; it is skipped
    // when the batch added nothing.
    if (!memory_.empty() && (added_.empty() || added_.back().first != memory_.back().seq))
        added_.emplace_back(memory_.back().seq, Clock::now());
    if (!dropped.empty() && !fullNoted_) {
        fullNoted_ = true;
        notes.push_back(platform::FormatText(texts::kRowsMemoryFullFormat,
                                             static_cast<long long>(limits_.memoryRows)));
    }
    Counted();
    return dropped;
}

void RowQueue::KeepOnFile(std::vector<std::string>& notes) {
    std::lock_guard<std::mutex> lock(mutex_);
    KeepOnFileLocked(notes);
}

// added_'s front is the oldest batch still in memory, so a batch waiting since `cutoff` or earlier
// moves everything in memory to the file.
void RowQueue::KeepOnFileWhenAddedBy(Clock::time_point cutoff, std::vector<std::string>& notes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!added_.empty() && added_.front().second <= cutoff) KeepOnFileLocked(notes);
}

// Rows on the file stay on disk for Recover. Afterwards Push drops every row, Peek returns nothing
// and Pop does nothing.
void RowQueue::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    file_.Close();
}

void RowQueue::KeepOnFileLocked(std::vector<std::string>& notes) {
    if (fileFailed_ || closed_) return;
    // Set even when memory is empty, so later pushes go to the file until RemoveFile clears it.
    keepOnFile_ = true;
    std::vector<NumberedRow> rows(std::make_move_iterator(memory_.begin()),
                                  std::make_move_iterator(memory_.end()));
    if (WriteRows(rows, notes)) {
        memory_.clear();
        added_.clear();
    } else {
        // WriteRows failed and set fileFailed_, so the rows return to memory and later pushes stay
        // there.
        memory_.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    Counted();
}

// Copies without removing. While the file has waiting rows it returns only those, at most the ones
// that start in the first kReadBlock bytes past the cursor.
std::vector<NumberedRow> RowQueue::Peek(size_t max) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<NumberedRow> out;
    if (closed_) return out;
    if (fileRows_ > 0) {
        const std::string bytes = FrontBytes();
        uint64_t last = doneSeq_;
        ReadSpoolRecords(
            bytes, 0, std::min(static_cast<int64_t>(bytes.size()), kReadBlock),
            [&](const SpoolRecord& r, int64_t, int64_t) {
                if (Waits(r, last)) {
                    out.push_back(r.row);
                    last = r.row.seq;
                }
                // Stops at `max`, or once every waiting row of the file is taken.
                return out.size() < max && out.size() < fileRows_;
            },
            [](const SpoolDamage&) {});
        return out;
    }
    for (size_t i = 0; i < memory_.size() && i < max; ++i) out.push_back(memory_[i]);
    return out;
}

void RowQueue::Pop(uint64_t lastSeq, std::vector<std::string>& notes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    // A lastSeq not above doneSeq_ confirms nothing new on the file.
    if (fileRows_ > 0 && lastSeq > doneSeq_) {
        // Past the finished rows of the file, as far as they go.
        uint64_t last = doneSeq_;
        // Each pass reads one block at the cursor and moves the cursor past what it walked. With
        // rows 5 to 9 waiting and lastSeq 7, three rows are counted off and the cursor stops at
        // row 8.
        for (;;) {
            const std::string bytes = FrontBytes();
            if (bytes.empty()) break;
            int64_t advance = 0;
            bool past = false;
            ReadSpoolRecords(
                bytes, 0, std::min(static_cast<int64_t>(bytes.size()), kReadBlock),
                [&](const SpoolRecord& r, int64_t start, int64_t end) {
                    if (Waits(r, last)) {
                        if (r.row.seq > lastSeq) {
                            // The cursor lands on the first row still waiting, where the next Peek
                            // starts.
                            advance = start;
                            past = true;
                            return false;
                        }
                        if (fileRows_ > 0) --fileRows_;
                        last = r.row.seq;
                    }
                    advance = end;
                    return true;
                },
                [](const SpoolDamage&) {});
            fileCursor_ += advance;
            // An empty or unreadable block ends the walk and leaves the cursor where it is.
            if (past || advance == 0 || fileRows_ == 0) break;
        }
        doneSeq_ = lastSeq;
        if (fileRows_ == 0) {
            RemoveFile();
        } else {
            // Over the mark that ends the file, else after the last row.
            std::string mark;
            AppendSpoolDone(mark, lastSeq);
            // Overwriting the last mark keeps the file from growing with every Pop; with no such
            // mark known, the new one goes at the end.
            const int64_t at = markAt_ >= 0 ? markAt_ : fileEnd_;
            if (file_.WriteAt(at, mark.data(), static_cast<int64_t>(mark.size()))) {
                markAt_ = at;
                fileEnd_ = at + static_cast<int64_t>(mark.size());
            } else if (!markNoted_) {
                markNoted_ = true;
                notes.push_back(platform::FormatText(texts::kSpoolUnmarkedFormat, path_.c_str()));
            }
        }
    }
    // doneSeq_ never moves backwards; this also covers a Pop with no waiting rows on the file.
    doneSeq_ = std::max(doneSeq_, lastSeq);
    while (!memory_.empty() && memory_.front().seq <= lastSeq) memory_.pop_front();
    while (!added_.empty() && added_.front().first <= lastSeq) added_.pop_front();
    Counted();
}

std::string RowQueue::FrontBytes() {
    // Reading kSpoolMaxRecord bytes past kReadBlock means a record starting inside the block is
    // read whole; near the end, less is read.
    const int64_t size =
        std::min(fileEnd_ - fileCursor_, kReadBlock + static_cast<int64_t>(kSpoolMaxRecord));
    if (size <= 0) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    // A short read gives nothing, which ends Pop's walk and leaves Peek with no file rows.
    if (file_.ReadAt(fileCursor_, bytes.data(), size) != size) return {};
    return bytes;
}

// Clearing keepOnFile_ and fullNoted_ sends pushes to memory again and lets the next overflow be
// noted again; fileFailed_ and doneSeq_ are kept.
void RowQueue::RemoveFile() {
    file_.Close();
    platform::RemoveFile(path_);
    fileEnd_ = 0;
    fileCursor_ = 0;
    markAt_ = -1;
    fileRows_ = 0;
    keepOnFile_ = false;
    fullNoted_ = false;
}
