// The position server's document: its settings, its three sockets (the UDP server socket, the
// redirect socket and the TCP map socket), its record sets and the position file writer. It
// receives every datagram, logs it, checks it and writes the outputs the settings ask for, on the
// user-interface thread, driven by the sockets' notifications; only the database rows are
// stored on a thread of their own (posserver/store/row_store.h), so that reading never waits on the
// database.
//
// The log goes to a sink (the log view); message boxes go through the modal seam. Notices that
// would come with every datagram (the address-point file missing, the position file or the
// daily file locked) are logged each time and shown in a box only the first time, so an
// unattended server never stalls behind a pile of boxes.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_file.h"
#include "posserver/address_points.h"
#include "posserver/datagram_parser.h"
#include "posserver/datagram_reader.h"
#include "posserver/fleetor_settings.h"
#include "posserver/gps_file_writer.h"
#include "posserver/log_queue.h"
#include "posserver/store/record_sets.h"
#include "posserver/store/row_store.h"

class QAbstractSocket;
class QTcpSocket;
class QUdpSocket;

class CUDPDoc : public QObject {
  public:
    using LogSink = std::function<void(std::string_view)>;
    using Clock = std::function<std::time_t()>;

    explicit CUDPDoc(LogSink log, QObject* parent = nullptr);
    ~CUDPDoc() override;

    // Reads every setting from "fleetor.ini"; the server is not started.
    void OnNewDocument();
    // The Start command once the port dialog was confirmed with `port`: saves the port,
    // reads the corrections again, starts the sockets and, as the settings say, opens the
    // record sets and the redirect socket. Runs once per program run.
    void StartServer(int32_t port);
    bool Started() const { return started_ != 0; }
    bool HasServerSocket() const { return server_ != nullptr; }

    FleetorSettings& Settings() { return settings_; }
    const DatagramValues& LastValues() const { return last_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Creates the server socket (read from the end of StartServer on) and, with the TCP map
    // update on, the connection to the map server.
    void StartSockets();
    // Reads every datagram waiting on the server socket, up to kMaxBatch at a time as one batch:
    // the first through Qt's socket, the rest many at a time from its descriptor.
    void OnReceiveDatagram();
    // Handles one datagram of `count` bytes (-1: the receive failed, for example because the
    // datagram was longer than 200 bytes) from `address`:`port`; outside a batch it is a batch
    // of its own.
    void HandleDatagram(const char* bytes, int64_t count, std::string_view address, uint16_t port);
    // The datagrams handled between BeginBatch and EndBatch go to the database's storing thread
    // together, the position file is written once, with the list as the last datagram left it,
    // and the daily file's records with one open, write and close per day, at EndBatch;
    // "vovo.kvt" is opened once per batch. Once the batch has such a write, its log lines wait
    // and are written at EndBatch, after the writes, in their order: a position or daily file
    // that could not be written gets its notice where each datagram's write would have logged
    // it, and a datagram's "Database Updated" follows once its row is stored (LogQueue). The
    // rows, the files and the log lines are those the same datagrams give one by one. Batches
    // nest: the outermost EndBatch ends it.
    void BeginBatch();
    void EndBatch();
    static constexpr int kMaxBatch = 1000;
    // What the kernel granted the server socket for waiting datagrams, in bytes (0: no socket).
    int64_t ReceiveBufferBytes() const;
    // True when the datagram is invalid. A valid one becomes the last values and goes to the
    // map program (TCP map message, or the position file).
    bool ParseDatagram(std::string_view text);

    // Starts the storing thread, which opens the tables and reads the spool an earlier run left.
    void OpenTables();
    // Hands the row of a handled datagram to the storing thread, with its position for
    // "VEHICLE"; its result is logged once the row is stored.
    void SaveRecord(std::string_view text);
    // Waits until the storing thread has done what it can for now and logs what it did; false
    // when `timeout` ran out first (tests, which have no event loop running meanwhile).
    bool SettleRows(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Rows handed to the storing thread and not finished yet.
    size_t RowsWaiting() const { return store_ ? store_->Waiting() : 0; }
    // How long a row's result may be awaited before the log lets later datagrams pass.
    static constexpr auto kWaitingAfter = std::chrono::seconds(1);
    void WriteGpsFile(const std::string& id, const std::string& latitude,
                      const std::string& longitude, const std::string& vehicleId,
                      const std::string& stateText);
    // Sends the map message; 1 when all of it went. While the map server leaves more than
    // 64 KiB unread the message is dropped (logged once each time it falls behind) and 0 given.
    int32_t SendMapUpdate(const DatagramValues& v);
    int32_t StartRedirectSocket();
    int32_t ResendDatagram(std::string_view text);
    void AppendBackup(std::string_view text);

    // Writes the server set-up keys of the settings (after Server Setup, OK or Cancel); a
    // server port that cannot be written shows "Error writing Fleetor.ini".
    void SaveServerSetup();
    // Writes the four "VEXMOOR" keys (after Vexmoor Setup's OK).
    void SaveVexmoorSetup();
    // Sends the poll datagram "W" CR from the server socket to `address`:`port` (a dotted IPv4
    // address); 1 when both bytes went. Nothing is sent without a server socket or with an
    // address or port that is not one; nobody is told, the unit's answer is what counts.
    int32_t SendUpdateRequest(const std::string& address, const std::string& port);

    void LogText(std::string_view text);
    void LogText(std::string&& text);

  private:
    enum NoticeKind { kAddressPointsNotice, kPositionFileNotice, kDailyFileNotice, kNoticeKinds };
    void Notice(NoticeKind kind, const std::string& text);
    std::tm Now() const;
    void ConnectTcpMapSocket();
    // Reads one waiting datagram and handles it.
    void ReceiveOne();
    void HandleInBatch(const char* bytes, int64_t count, std::string_view address, uint16_t port);
    // The current-location row of the last values.
    CurrentRow CurrentLocation() const;
    // What the storing thread did: its results go into the log in their places.
    void OnStoreEvents();
    // Rows wait: the log lets later datagrams pass, and says so once; the status bar counts them.
    void EnterWaiting();
    // Every row is finished: the log says so once.
    void CheckCaughtUp();
    void OnWaitTimer();
    // Appends the daily records waiting in dailyRecords_ to their file and notes the outcome in
    // the pending lines of their datagrams.
    void WriteDailyRecords();

    // A log line of a batch that writes the database, the position file or the daily file,
    // written at the end of the batch.
    struct PendingLine {
        enum Kind {
            kText,             // `text` as it is
            kDatagram,         // the lines that follow belong to a new datagram
            kRowStored,        // the place of the row's result (LogQueue)
            kPositionWritten,  // nothing, or the position file's notice when the write failed
            kDailyWritten      // nothing, or the notice of the daily file `text` when it failed
        } kind;
        std::string text;
        uint64_t row = 0;  // kRowStored: the row's number
        bool ok = true;    // kDailyWritten: the record was written
        platform::FileError error = platform::FileError::None;  // kDailyWritten, when not ok
    };

    LogSink log_;
    Clock clock_;
    FleetorSettings settings_;
    int32_t started_ = 0;
    DatagramValues last_;
    std::time_t lastStored_ = 0;  // time of the last datagram stored in the database
    LogQueue logQueue_;

    QUdpSocket* server_ = nullptr;
    DatagramReader reader_;  // the server socket's datagrams after the first of a notification
    QUdpSocket* redirect_ = nullptr;
    QTcpSocket* tcpMap_ = nullptr;
    std::shared_ptr<RowStore> store_;  // from the start with the database on
    uint64_t firstSeq_ = 0;            // the first row of this run (below: kept by an earlier one)
    uint64_t nextSeq_ = 0;
    bool waiting_ = false;  // rows wait: said in the log and the status bar
    int64_t storedWhileWaiting_ = 0;
    std::string status_;  // the status bar's count of waiting rows, as last shown
    QTimer waitTimer_;
    CGpsFileWriter gpsFile_;
    bool noticeShown_[kNoticeKinds] = {};

    int batchDepth_ = 0;
    bool deferring_ = false;  // the batch has a write at its end: log lines wait in pending_
    std::vector<PendingLine> pending_;
    // The batch's rows for "Incoming Data" (no row: a row of NULLs) and positions for "VEHICLE",
    // handed to the storing thread at its end.
    std::vector<NumberedRow> rows_;
    std::vector<VehiclePosition> positions_;
    bool positionPending_ = false;  // the position file's list changed in this batch
    AddressPointFile addressPoints_{kAddressPointFile};  // opened again in every batch
    std::string dailyName_;          // the daily file of the records in dailyRecords_
    std::string dailyRecords_;       // daily records of this batch not yet written
    size_t dailyFirstPending_ = 0;   // pending_ from here on may hold lines of those records
    bool tcpBacklogLogged_ = false;  // map messages are being dropped and that was logged
};

// The Windows Sockets number of a socket error (QAbstractSocket::SocketError), which is what
// the server reports: 10048 for an address in use.
int SocketErrorCode(int qtSocketError);
