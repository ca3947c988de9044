#include "posserver/store/row_store.h"

#include <algorithm>
#include <set>

#include "platform/format_text.h"
#include "texts/user_texts.h"

namespace {

// A connection lost to a database server is made again with this many attempts, the waits
// between them growing from the first (in ms): about two seconds in all, enough for a server
// that restarts. After them the rows wait and are tried again every kRetryInterval.
constexpr int kReconnectTries = 4;
constexpr int kReconnectFirstWaitMs = 250;
// A "VEHICLE" table that could not be opened is tried again at most this often.
constexpr auto kReopenInterval = std::chrono::seconds(1);
// A conflict the database asks to retry (a serialization failure, a deadlock) is tried again at
// once this many times before the rows wait.
constexpr int kConflictRetries = 3;
// A lone row refused with no row behind it: whether the database refuses that row or every row
// is told by the next row, so it is tried again after 50 ms, then 100, 200 and 400 ms (the rows
// of a stream are behind it by then), and after that waits as rows do in an outage.
constexpr int kLoneRowTries = 4;
constexpr int kLoneRowFirstWaitMs = 50;

// A row not kept has no result to wait for: the positions of the rows `seqs` are left out too.
void LeaveOutPositions(std::vector<VehiclePosition>& positions, const std::vector<uint64_t>& seqs) {
    const std::set<uint64_t> gone(seqs.begin(), seqs.end());
    std::erase_if(positions, [&gone](const VehiclePosition& p) { return gone.count(p.seq) != 0; });
}

std::string TableError(const OdbcTable& table) {
    return platform::FormatText(texts::kTableErrorFormat, table.DataSource().toStdString().c_str(),
                                table.Table().toStdString().c_str(), table.LastError().c_str());
}

}  // namespace

RowStore::RowStore(std::string spoolPath, Wake wake, RowQueue::Limits limits)
    : queue_(std::move(spoolPath), limits), wake_(std::move(wake)) {}

RowStore::~RowStore() {
    End();
}

void RowStore::End() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    wakeThread_.notify_all();
    wakeKeeper_.notify_all();
    // The keeper moves the last rows handed over into the queue.
    if (keeper_.joinable()) keeper_.join();
    if (!thread_.joinable()) return;
    std::shared_ptr<RowStore> self = weak_from_this().lock();
    bool ran = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ran = !self || settled_.wait_for(lock, kEndWait, [this] { return ran_; });
        if (!ran) {
            // Left in a call to a database that does not answer: the thread keeps the store
            // until it comes back, and then ends.
            abandoned_ = true;
            leftBehind_ = true;
            self_ = std::move(self);
        }
    }
    // What the storing thread did not store: in the spool for the next start.
    std::vector<std::string> notes;
    queue_.KeepOnFile(notes);
    queue_.Close();
    if (ran)
        thread_.join();
    else
        thread_.detach();
}

std::vector<std::string> RowStore::Open(bool vehicle) {
    std::vector<std::string> spool = queue_.Recover();
    recovered_ = queue_.Size();
    waiting_ = recovered_ > 0;
    thread_ = std::thread([this, vehicle] {
        Run(vehicle);
        std::shared_ptr<RowStore> self;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ran_ = true;
            self.swap(self_);
        }
        settled_.notify_all();
        // A thread left behind by the end holds the last owner: the store goes with it.
    });
    keeper_ = std::thread(&RowStore::Keeper, this);
    std::vector<std::string> out;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (settled_.wait_for(lock, kOpenWait, [this] { return opened_.has_value(); }))
            out = std::move(*opened_);
        else
            openLate_ = true;
    }
    out.insert(out.end(), spool.begin(), spool.end());
    return out;
}

void RowStore::Submit(std::vector<NumberedRow> rows, std::vector<VehiclePosition> positions) {
    std::vector<uint64_t> dropped;
    bool full = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The hand-over counts in the queue's bound of rows in memory: past it (the keeper held
        // up by the disk) the newest rows are not kept, as the queue would not keep them.
        const size_t memory = queue_.MemoryRows() + inbox_.size();
        const size_t room = queue_.MemoryLimit() > memory ? queue_.MemoryLimit() - memory : 0;
        if (rows.size() > room) {
            for (size_t i = room; i < rows.size(); ++i) dropped.push_back(rows[i].seq);
            rows.resize(room);
            LeaveOutPositions(positions, dropped);
            full = !inboxFullNoted_;
            inboxFullNoted_ = true;
        } else if (rows.size() > 0) {
            inboxFullNoted_ = false;
        }
        if (inbox_.empty())
            inbox_ = std::move(rows);
        else
            inbox_.insert(inbox_.end(), std::make_move_iterator(rows.begin()),
                          std::make_move_iterator(rows.end()));
        positions_.insert(positions_.end(), std::make_move_iterator(positions.begin()),
                          std::make_move_iterator(positions.end()));
        // Positions wait too while the storing thread is held (a database that does not answer):
        // "VEHICLE" keeps the last one, so past the bound the oldest go.
        if (positions_.size() > queue_.MemoryLimit())
            positions_.erase(positions_.begin(),
                             positions_.end() - static_cast<std::ptrdiff_t>(queue_.MemoryLimit()));
        busy_ = true;
    }
    if (full)
        Note(platform::FormatText(texts::kRowsMemoryFullFormat,
                                  static_cast<long long>(queue_.MemoryLimit())));
    if (!dropped.empty()) PostDropped(std::move(dropped));
    wakeKeeper_.notify_one();
    wakeThread_.notify_all();
}

void RowStore::HoldKeeper(bool held) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        keeperHeld_ = held;
    }
    wakeKeeper_.notify_all();
}

size_t RowStore::Waiting() const {
    size_t inbox = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox = inbox_.size();
    }
    return inbox + queue_.Size();
}

void RowStore::Enqueue(std::vector<NumberedRow> rows) {
    if (rows.empty()) return;
    std::vector<std::string> notes;
    std::vector<uint64_t> dropped = queue_.Push(std::move(rows), notes);
    for (std::string& note : notes) Note(std::move(note));
    if (dropped.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        LeaveOutPositions(positions_, dropped);
    }
    PostDropped(std::move(dropped));
}

void RowStore::PostDropped(std::vector<uint64_t> seqs) {
    StoreEvent e;
    e.kind = StoreEvent::kDropped;
    e.seqs = std::move(seqs);
    Post(std::move(e));
}

std::vector<StoreEvent> RowStore::TakeEvents() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<StoreEvent> out;
    out.swap(events_);
    return out;
}

bool RowStore::Settle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return settled_.wait_for(lock, timeout, [this] {
        return (!busy_ && !handing_ && inbox_.empty()) || ran_ || !thread_.joinable();
    });
}

void RowStore::Post(StoreEvent event) {
    // Under the lock: once the end has left the storing thread behind, the owner of `wake` may
    // be gone.
    std::lock_guard<std::mutex> lock(mutex_);
    const bool first = events_.empty();
    events_.push_back(std::move(event));
    if (first && wake_ && !abandoned_) wake_();
}

void RowStore::Note(std::string line) {
    StoreEvent e;
    e.kind = StoreEvent::kNote;
    e.lines.push_back(std::move(line));
    Post(std::move(e));
}

bool RowStore::Pause(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !wakeThread_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_; });
}

void RowStore::Run(bool vehicle) {
    incoming_ = std::make_unique<CUDPRecSet>();
    oneByOne_ = std::make_unique<CUDPRecSet>(CUDPRecSet::FailedStatement::kStatement);
    vehicle_ = std::make_unique<CCurrLoc>();
    std::vector<std::string> lines;
    const auto open = [this, &lines](OdbcTable& table, std::string_view openedText,
                                     std::string_view failedText) {
        if (table.Open()) {
            lines.emplace_back(openedText);
            return;
        }
        lines.emplace_back(failedText);
        State(table).loggedError = table.LastError();
        lines.push_back(TableError(table));
    };
    open(*incoming_, texts::kTableOpened, texts::kTableOpenFailed);
    if (vehicle)
        open(*vehicle_, texts::kCurrentLocationTableOpened, texts::kCurrentTableOpenFailed);
    bool late = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        late = openLate_;
        if (!late) opened_ = std::move(lines);
    }
    settled_.notify_all();
    // Open() stopped waiting for them: they go to the log now.
    if (late)
        for (std::string& line : lines) Note(std::move(line));

    for (;;) {
        std::vector<VehiclePosition> positions;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                if (stop_ || !positions_.empty()) break;
                if (!queue_.Empty() && Clock::now() >= retryAt_) break;
                // Rows the keeper has yet to move into the queue keep the store busy.
                if (inbox_.empty() && !handing_) {
                    busy_ = false;
                    settled_.notify_all();
                }
                if (queue_.Empty())
                    wakeThread_.wait(lock);
                else
                    wakeThread_.wait_until(lock, retryAt_);
            }
            if (stop_) break;
            busy_ = true;
            positions.swap(positions_);
        }
        if (!positions.empty()) WritePositions(positions);
        // Rows that wait are tried again at their time, not with every batch handed over.
        if (Clock::now() >= retryAt_) StoreFront();
        // Every row finished: a later failure says so again.
        if (waiting_ && queue_.Empty()) waiting_ = false;
    }

    // The end: what waits in memory is stored while the database takes it, for a short while
    // (the keeper has moved the last rows handed over into the queue); End() keeps the rest in
    // the spool for the next start.
    const auto until = Clock::now() + kFinishTime;
    if (!abandoned_) {
        std::vector<VehiclePosition> positions;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            positions.swap(positions_);
        }
        if (!waiting_ && !positions.empty()) WritePositions(positions);
    }
    while (!abandoned_ && !waiting_ && !queue_.Empty() && Clock::now() < until && StoreFront()) {
    }
    incoming_.reset();
    oneByOne_.reset();
    vehicle_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
    }
    settled_.notify_all();
}

void RowStore::Keeper() {
    for (;;) {
        std::vector<NumberedRow> rows;
        bool stop = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wakeKeeper_.wait_for(lock, kKeepCheck,
                                 [this] { return stop_ || (!keeperHeld_ && !inbox_.empty()); });
            if (keeperHeld_ && !stop_) continue;
            stop = stop_;
            rows.swap(inbox_);
            handing_ = !rows.empty();
        }
        Enqueue(std::move(rows));
        // Rows that waited are kept in the spool, whether the storing thread is in a database
        // call or not.
        std::vector<std::string> notes;
        queue_.KeepOnFileWhenAddedBy(Clock::now() - kKeepAfter, notes);
        for (std::string& note : notes) Note(std::move(note));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (handing_) busy_ = true;
            handing_ = false;
        }
        wakeThread_.notify_all();
        if (stop) return;
    }
}

RowStore::TableState& RowStore::State(const OdbcTable& table) {
    return &table == vehicle_.get() ? vehicleState_ : incomingState_;
}

void RowStore::LogTableError(const OdbcTable& table) {
    TableState& state = State(table);
    if (table.LastError().empty() || table.LastError() == state.loggedError) return;
    state.loggedError = table.LastError();
    Note(TableError(table));
}

bool RowStore::Reopen(OdbcTable& table) {
    TableState& state = State(table);
    const auto now = Clock::now();
    if (now < state.nextOpen) return false;
    if (table.Open()) {
        state = {};
        return true;
    }
    state.nextOpen = now + kReopenInterval;
    LogTableError(table);
    return false;
}

bool RowStore::Recover(OdbcTable& table) {
    LogTableError(table);
    if (table.Alive()) return false;
    for (int attempt = 0; attempt < kReconnectTries; ++attempt) {
        if (attempt > 0 && !Pause(kReconnectFirstWaitMs << (attempt - 1))) return false;
        table.Close();
        if (table.Open()) {
            State(table) = {};
            Note(platform::FormatText(texts::kReconnectedFormat,
                                      table.DataSource().toStdString().c_str()));
            return true;
        }
    }
    // Given up for now: the table stays closed and is opened again later.
    State(table).nextOpen = Clock::now() + kReopenInterval;
    LogTableError(table);
    return false;
}

void RowStore::WritePositions(const std::vector<VehiclePosition>& positions) {
    std::vector<StoreEvent> lines;
    const auto linesOf = [&lines](uint64_t seq) -> std::vector<std::string>& {
        if (lines.empty() || lines.back().seq != seq) {
            StoreEvent e;
            e.kind = StoreEvent::kLines;
            e.seq = seq;
            lines.push_back(std::move(e));
        }
        return lines.back().lines;
    };
    std::optional<CurrentRow> row;
    bool add = false;  // the table was empty: the row is added
    std::vector<uint64_t> taken;
    for (const VehiclePosition& p : positions) {
        if (!vehicle_->IsOpen() || vehicleClosed_) {
            if (!vehicle_->IsOpen() && Clock::now() < vehicleState_.nextOpen) {
                linesOf(p.seq).emplace_back(texts::kNoLocationFieldsModified);
                continue;
            }
            linesOf(p.seq).emplace_back(texts::kOpeningCurrentTable);
            vehicleClosed_ = false;
            if (!Reopen(*vehicle_)) {
                linesOf(p.seq).emplace_back(texts::kNoLocationFieldsModified);
                continue;
            }
        }
        if (!row) {
            // The first position: an empty table gets its row added, and counts as closed after
            // it (the next position opens it again and then finds the row).
            bool empty = false;
            if (!vehicle_->IsEmpty(empty) && !(Recover(*vehicle_) && vehicle_->IsEmpty(empty))) {
                linesOf(p.seq).emplace_back(texts::kNoLocationFieldsModified);
                continue;
            }
            add = empty;
            if (empty) vehicleClosed_ = true;
        }
        row = p.row;
        taken.push_back(p.seq);
    }
    if (row) {
        const auto write = [&] { return add ? vehicle_->AddRow(*row) : vehicle_->UpdateRow(*row); };
        bool written = write();
        if (!written && Recover(*vehicle_)) written = write();
        if (!written) {
            for (uint64_t seq : taken) linesOf(seq).emplace_back(texts::kNoLocationFieldsModified);
        }
        if (vehicleClosed_) {
            vehicle_->Close();
            vehicleClosed_ = false;
        }
    }
    // In the order of the rows: a datagram's lines may have been started before a later one's.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StoreEvent& a, const StoreEvent& b) { return a.seq < b.seq; });
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size() && lines[i + 1].seq == lines[i].seq) {
            lines[i + 1].lines.insert(lines[i + 1].lines.begin(), lines[i].lines.begin(),
                                      lines[i].lines.end());
            continue;
        }
        Post(std::move(lines[i]));
    }
}

size_t RowStore::StoreRows(const std::vector<std::optional<IncomingRow>>& rows, size_t first,
                           size_t count) {
    // In one transaction: one commit, so one disk sync, for the rows, in a few statements. A
    // failure rolls all of them back (PostgreSQL's driver, as its data sources set it, rolls the
    // transaction back at the failed statement itself). A driver without transactions commits
    // each row by itself, so each row goes in a statement of its own.
    const std::span<const std::optional<IncomingRow>> span =
        std::span<const std::optional<IncomingRow>>(rows).subspan(first, count);
    if (!incoming_->IsOpen()) return 0;
    if (!incoming_->Begin()) {
        for (size_t i = 0; i < span.size(); ++i) {
            if (!incoming_->AddRows(span.subspan(i, 1))) return i;
        }
        return span.size();
    }
    // A store left behind by the end commits nothing: its rows are in the spool.
    if (incoming_->AddRows(span) && !abandoned_ && incoming_->Commit()) return span.size();
    incoming_->Rollback();
    return 0;
}

RowStore::Pass RowStore::StoreOneByOne(const std::vector<std::optional<IncomingRow>>& rows,
                                       std::vector<std::string>& refusals) {
    refusals.assign(rows.size(), {});
    if (!oneByOne_->IsOpen() && !oneByOne_->Open()) return Pass::kFailed;
    const std::span<const std::optional<IncomingRow>> all(rows);
    const bool transaction = oneByOne_->Begin();
    const auto failed = [&] {
        if (transaction) oneByOne_->Rollback();
        return Pass::kFailed;
    };
    std::vector<bool> tried(rows.size(), false);
    bool stored = false;
    // False when the row met something other than a refusal.
    const auto tryRow = [&](size_t i) {
        tried[i] = true;
        if (oneByOne_->AddRows(all.subspan(i, 1))) {
            stored = true;
            return true;
        }
        if (oneByOne_->LastFailure() != DbFailure::kRefused) return false;
        refusals[i] = TableError(*oneByOne_);
        return true;
    };
    // Whether the table takes rows at all: the first two rows, then rows ever further on, so that
    // a run of refused rows (one vehicle's) is passed and a table that refuses every row costs a
    // dozen statements a try, not one a row.
    for (size_t i = 0; !stored && i < rows.size(); i = i < 2 ? i + 1 : 2 * i) {
        if (!tryRow(i)) return failed();
    }
    if (!stored && !tried[rows.size() - 1] && !tryRow(rows.size() - 1)) return failed();
    if (!stored) {
        if (transaction) oneByOne_->Rollback();
        // Refused each time; an error on a connection that no longer answers is the database away.
        return oneByOne_->Alive() ? Pass::kNoneStored : Pass::kFailed;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!tried[i] && !tryRow(i)) return failed();
    }
    if (transaction && (abandoned_ || !oneByOne_->Commit())) {
        oneByOne_->Rollback();
        return Pass::kFailed;
    }
    return Pass::kStored;
}

void RowStore::Finished(uint64_t seq, int64_t stored) {
    std::vector<std::string> notes;
    queue_.Pop(seq, notes);
    for (std::string& note : notes) Note(std::move(note));
    StoreEvent e;
    e.kind = StoreEvent::kFinished;
    e.seq = seq;
    e.stored = stored;
    Post(std::move(e));
}

void RowStore::Keep() {
    std::vector<std::string> notes;
    queue_.KeepOnFile(notes);
    for (std::string& note : notes) Note(std::move(note));
    if (!waiting_) {
        waiting_ = true;
        StoreEvent e;
        e.kind = StoreEvent::kWaiting;
        Post(std::move(e));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    retryAt_ = Clock::now() + kRetryInterval;
}

bool RowStore::StoreFront() {
    std::vector<NumberedRow> front = queue_.Peek(kChunkRows);
    if (front.empty()) return true;
    if (!incoming_->IsOpen()) {
        if (!incoming_->Open()) {
            LogTableError(*incoming_);
            Keep();
            return false;
        }
        incomingState_ = {};
    }
    std::vector<std::optional<IncomingRow>> rows;
    rows.reserve(front.size());
    for (NumberedRow& r : front) rows.push_back(std::move(r.row));
    // The leading rows stored (all or none in a transaction) are finished and leave the chunk.
    const auto finish = [&](size_t count) {
        if (count == 0) return;
        loneTries_ = 0;
        Finished(front[count - 1].seq, static_cast<int64_t>(count));
        front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(count));
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count));
    };
    finish(StoreRows(rows, 0, rows.size()));
    if (rows.empty()) return true;
    // Whether the database is away is a matter of the connection: an error that says so (the
    // connection lost, a lock held past the statement time limit) or any error on a connection
    // that no longer answers leaves the rows waiting, after one more try on a connection made
    // again. A conflict the database asks to retry is tried again at once.
    for (int retry = 1;; ++retry) {
        const DbFailure failure = incoming_->LastFailure();
        if (failure == DbFailure::kRefused && incoming_->Alive()) break;
        const bool conflict = failure == DbFailure::kRetry;
        if (retry > (conflict ? kConflictRetries : 1)) {
            LogTableError(*incoming_);
            Keep();
            return false;
        }
        if (!conflict && !Recover(*incoming_)) {
            Keep();
            return false;
        }
        finish(StoreRows(rows, 0, rows.size()));
        if (rows.empty()) return true;
    }
    // Refused by the database on a live connection, whatever the error: each row is tried once
    // more on its own, so that only the rows it refuses are left out, each with its reason.
    std::vector<std::string> refusals;
    const Pass pass = StoreOneByOne(rows, refusals);
    if (pass == Pass::kNoneStored && rows.size() == 1 && loneTries_ < kLoneRowTries) {
        // No row behind it yet tells whether the table takes rows: tried again soon, with the
        // rows that came meanwhile.
        const auto wait = std::chrono::milliseconds(kLoneRowFirstWaitMs << loneTries_++);
        std::lock_guard<std::mutex> lock(mutex_);
        retryAt_ = Clock::now() + wait;
        return false;
    }
    if (pass != Pass::kStored) {
        // Something else now (a lock, the connection), or every row refused alike (a permission
        // taken away, a table renamed): the rows wait, the reason logged once.
        LogTableError(*oneByOne_);
        Keep();
        return false;
    }
    loneTries_ = 0;
    int64_t stored = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (refusals[i].empty()) {
            ++stored;
            continue;
        }
        StoreEvent e;
        e.kind = StoreEvent::kRefused;
        e.seq = front[i].seq;
        e.lines.push_back(std::move(refusals[i]));
        Post(std::move(e));
    }
    Finished(front.back().seq, stored);
    return true;
}
