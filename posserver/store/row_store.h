// Stores the rows of "Incoming Data" and the positions of "VEHICLE" on a thread of its own, so that
// the thread that reads the socket never waits on the database: a lock, a time limit, a database
// server that restarts or one that stops answering holds this thread only, while receiving, the
// position file, the map message and the log keep their pace.
//
// The rows wait in a RowQueue, in their order. A second thread, the keeper, moves the rows handed
// over into the queue at once and keeps every row that waited kKeepAfter in memory in the spool
// file, whatever the storing thread is doing: a call to a database that no longer answers can
// last until it answers again (no driver setting ends it: a paused server's kernel still takes
// its data), and a server killed meanwhile loses at most the last second of rows. The storing
// thread takes up to kChunkRows at a time from the queue's front and stores them in one
// transaction; what it cannot store yet (the table closed, the connection lost and not made
// again, a lock held past the statement time limit) stays at the front, kept in the spool file,
// and is tried again every second, across reconnections, until the table takes it. Whether the
// database is away is a matter of the connection: an error that says so (a lost connection, a
// time limit) or any error on a connection that no longer answers. A batch refused on a live
// connection, whatever the error, is stored again row by row, so only the rows the database
// refuses are left out, each with its reason; when no row at all is stored (the first row alone
// is refused, and so are the next and rows further on), the table refuses every row alike (a
// permission taken away, a table renamed) and the rows wait as in an outage. A conflict the
// database asks to retry (a serialization failure, a deadlock) is tried again at once. The
// thread owns its connections: Qt's connections may only be used by the thread that made them.
//
// What happened goes back to the reading thread as events, in order; `wake` is called (on the
// storing thread) when events wait and there were none before.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "posserver/store/record_sets.h"
#include "posserver/store/row_queue.h"

struct StoreEvent {
    enum Kind {
        kLines,     // `lines` go before the result of row `seq`: its "VEHICLE" lines
        kRefused,   // row `seq` was refused by the database; `lines` gives the reason
        kFinished,  // every row up to `seq` is finished, `stored` of them stored since the last
        kDropped,   // the rows `seqs` could not be kept (the spool full): not stored
        kNote,      // `lines` for the log now: why a table failed, a reconnection, the spool
        kWaiting,   // rows could not be stored and wait, kept in the spool
    };
    Kind kind = kNote;
    uint64_t seq = 0;
    int64_t stored = 0;
    std::vector<std::string> lines;
    std::vector<uint64_t> seqs;
};

// A datagram's position for "VEHICLE", with the number of its row.
struct VehiclePosition {
    uint64_t seq = 0;
    CurrentRow row;
};

class RowStore : public std::enable_shared_from_this<RowStore> {
  public:
    using Wake = std::function<void()>;
    // Rows stored in one transaction at most.
    static constexpr size_t kChunkRows = 1000;
    // Rows that could not be stored are tried again after this.
    static constexpr auto kRetryInterval = std::chrono::seconds(1);
    // At the end, rows that wait in memory are stored for at most this long before the rest is
    // kept in the spool.
    static constexpr auto kFinishTime = std::chrono::seconds(3);
    // A row that waited this long in memory is kept in the spool; the keeper looks every
    // kKeepCheck.
    static constexpr auto kKeepAfter = std::chrono::milliseconds(500);
    static constexpr auto kKeepCheck = std::chrono::milliseconds(250);
    // The end waits this long for the storing thread, then leaves it in its database call.
    static constexpr auto kEndWait = kFinishTime + std::chrono::seconds(1);
    // Open() waits this long for the tables to open: a connection attempt ends by its time
    // limit, but a database that stops answering once connected holds the opening as long as
    // it does, and the datagrams wait unread in the socket meanwhile.
    static constexpr auto kOpenWait = std::chrono::seconds(OdbcTable::kLoginTimeoutS);

    // `limits` bound the rows that wait: in memory (the hand-over to the keeper counts in it)
    // and in the spool file.
    RowStore(std::string spoolPath, Wake wake, RowQueue::Limits limits = {});
    // End() unless it was called.
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Reads the spool an earlier run left, starts the thread and opens "Incoming Data" (and
    // "VEHICLE" when `vehicle`); gives the start's log lines in their order. The opening is
    // waited for at most kOpenWait: the tables' lines of an opening that takes longer come as
    // a kNote event once it is done.
    std::vector<std::string> Open(bool vehicle);
    // The number the next row handed over must have.
    uint64_t NextSeq() const { return queue_.NextSeq(); }
    // Hands over rows numbered from NextSeq() up, and the positions of their datagrams. The
    // caller never waits on a file or the database here: the rows go into the queue (and the
    // spool) on the storing thread.
    void Submit(std::vector<NumberedRow> rows, std::vector<VehiclePosition> positions);
    std::vector<StoreEvent> TakeEvents();
    // Rows not finished yet.
    size_t Waiting() const;
    // Rows an earlier run kept in the spool, found by Open.
    size_t Recovered() const { return recovered_; }
    // While held, the keeper moves no row handed over into the queue and keeps none on file, as
    // when a write to the disk holds it up; the end moves them all the same. For tests: what
    // the hand-over does meanwhile.
    void HoldKeeper(bool held);
    // Waits until the thread has done what it can for now (everything handed over is finished,
    // or waits for its next try); false when `timeout` ran out first.
    bool Settle(std::chrono::milliseconds timeout);
    // Stops the threads; rows not stored are kept in the spool for the next start. A storing
    // thread still inside a database call after kEndWait is left there, with what it uses (owned
    // through shared_from_this(): a store that no shared_ptr owns is waited for): when the call
    // returns, it commits nothing and touches the spool no more.
    void End();
    // Whether an end left a storing thread behind in this process. Such a thread may come back
    // from its call at any time and then uses Qt's SQL classes: the process ends without the
    // destruction of statics (std::_Exit) once its work is done.
    static bool LeftBehind() { return leftBehind_.load(); }

  private:
    using Clock = std::chrono::steady_clock;
    // What the thread knows of one table's connection.
    struct TableState {
        std::string loggedError;       // the reason last logged; "" once the table works again
        Clock::time_point nextOpen{};  // no new attempt before this
    };

    void Run(bool vehicle);
    // The keeper: moves the rows handed over into the queue and keeps rows that waited on file.
    void Keeper();
    // Puts the rows handed over into the queue; the positions of rows it could not keep go.
    void Enqueue(std::vector<NumberedRow> rows);
    void Post(StoreEvent event);
    void Note(std::string line);
    // Tells the reading thread that the rows `seqs` were not kept.
    void PostDropped(std::vector<uint64_t> seqs);
    // Waits `ms` unless the store is stopped meanwhile; false when it was.
    bool Pause(int ms);
    TableState& State(const OdbcTable& table);
    void LogTableError(const OdbcTable& table);
    bool Reopen(OdbcTable& table);
    bool Recover(OdbcTable& table);
    // Writes the positions of datagrams handed over: "VEHICLE" once, with the last of them.
    void WritePositions(const std::vector<VehiclePosition>& positions);
    // Stores a chunk from the front of the queue; false when it failed and the rows wait.
    bool StoreFront();
    // How many of the leading `rows` were stored (in a transaction: all or none).
    size_t StoreRows(const std::vector<std::optional<IncomingRow>>& rows, size_t first,
                     size_t count);
    // What storing rows one by one came to.
    enum class Pass {
        kStored,      // rows were stored: the others were refused for their own values
        kNoneStored,  // every row tried was refused, on a connection that answers
        kFailed,      // something else (a lock, the connection): nothing was stored
    };
    // Stores `rows` one by one in one transaction on a connection where a refused row undoes
    // only itself (one commit, so one disk sync, for all of them); `refusals` gets the reason of
    // each refused row ("" for a stored one). The first two rows are tried, then rows ever
    // further on (the 3rd, 5th, 9th, 17th ... and the last) until one is stored; when none is,
    // the rest is not tried (kNoneStored).
    Pass StoreOneByOne(const std::vector<std::optional<IncomingRow>>& rows,
                       std::vector<std::string>& refusals);
    void Finished(uint64_t seq, int64_t stored);
    // The rows at the front could not be stored: they are kept and tried again later.
    void Keep();

    RowQueue queue_;
    Wake wake_;
    std::unique_ptr<CUDPRecSet> incoming_;  // made, used and destroyed by the thread
    std::unique_ptr<CUDPRecSet> oneByOne_;  // the same table for refused batches, opened then
    std::unique_ptr<CCurrLoc> vehicle_;
    TableState incomingState_;
    TableState vehicleState_;
    bool vehicleClosed_ = false;  // "VEHICLE" counts as closed after its first row was added
    bool waiting_ = false;        // rows wait since a failure (kWaiting was posted)
    int loneTries_ = 0;           // quick tries of a lone refused row with none behind it
    size_t recovered_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wakeThread_;
    std::condition_variable wakeKeeper_;
    std::condition_variable settled_;
    // Handed over, not yet in the queue: what came while the thread was busy.
    std::vector<NumberedRow> inbox_;
    std::vector<VehiclePosition> positions_;
    bool busy_ = false;
    bool handing_ = false;         // the keeper moves rows taken from inbox_ into the queue
    bool inboxFullNoted_ = false;  // the hand-over was full and the log said so
    bool keeperHeld_ = false;      // HoldKeeper(true)
    bool stop_ = false;            // End() was called
    bool ran_ = false;             // the storing thread has ended its work
    // The tables' lines once they are open, unless Open() stopped waiting for them (openLate_).
    std::optional<std::vector<std::string>> opened_;
    bool openLate_ = false;
    std::atomic<bool> abandoned_{false};  // the end did not wait for the storing thread
    std::shared_ptr<RowStore> self_;      // the store, kept for a storing thread left behind
    static inline std::atomic<bool> leftBehind_{false};
    Clock::time_point retryAt_{};
    std::vector<StoreEvent> events_;
    std::thread thread_;
    std::thread keeper_;
};
