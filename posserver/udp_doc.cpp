#include "posserver/udp_doc.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/format_text.h"
#include "platform/modal_seam.h"
#include "posserver/address_points.h"
#include "posserver/backup_file.h"
#include "posserver/map_message.h"
#include "posserver/number_text.h"
#include "posserver/store/row_spool.h"
#include "posserver/vehicle_list.h"
#include "texts/user_texts.h"

namespace {

void Box(const std::string& text, uint32_t style = platform::MB_OK | platform::MB_ICONEXCLAMATION) {
    platform::Seam().MessageBox(text, platform::AppTitle(), style);
}

std::string FileErrorText(platform::FileError error, const std::string& path) {
    switch (error) {
        case platform::FileError::SharingViolation:
            return texts::SharingViolationAccessing(path);
        case platform::FileError::AccessDenied:
            return texts::AccessDenied(path);
        case platform::FileError::NotFound:
            return texts::PathNotFound(path);
        case platform::FileError::PipeOrSocket:
            return platform::RefusedFileMessage(error, path);
        default:
            return texts::UnexpectedErrorAccessing(path);
    }
}

// A socket that reaches its peer directly: the vehicles, the map program and the redirect
// target are on the site's own network, and a proxy that the desktop sets for the web must not
// carry them. Asking Qt for the system's proxy would also start a lookup thread of its own.
template <class Socket>
Socket* DirectSocket(QObject* parent) {
    auto* socket = new Socket(parent);
    socket->setProxy(QNetworkProxy::NoProxy);
    return socket;
}

constexpr int kTcpConnectTimeoutMs = 5000;
// What the server socket asks the kernel to hold for it, in bytes: a burst of datagrams waits
// there while the server is busy instead of being dropped. Each small datagram costs about a
// kilobyte of it (the kernel counts its buffers, not the payload), so 8 MiB holds several
// thousand. Linux grants at most twice net.core.rmem_max.
constexpr qint64 kReceiveBufferBytes = 8 * 1024 * 1024;
// Map messages not yet taken by the map server, in bytes, beyond which new ones are dropped:
// a map server that stops reading must not make the server's memory grow without end.
constexpr qint64 kMaxTcpBacklog = 64 * 1024;
// How often the waiting rows are counted in the status bar, and the oldest result awaited is
// checked against kWaitingAfter.
constexpr int kWaitTimerMs = 250;

// The server's local date and time at `t`, as the databases store it, with its offset from UTC
// (so it names the same moment). localtime_r reads the time zone once, as for the daily file's
// name; a QDateTime in local time would ask for it again (a tzset, two stats of
// /etc/localtime) at every conversion, twice for every stored datagram.
QDateTime LocalDateTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::OffsetFromUTC,
                     static_cast<int>(local.tm_gmtoff));
}

}  // namespace

int SocketErrorCode(int qtSocketError) {
    switch (static_cast<QAbstractSocket::SocketError>(qtSocketError)) {
        case QAbstractSocket::AddressInUseError:
            return 10048;  // WSAEADDRINUSE
        case QAbstractSocket::SocketAccessError:
            return 10013;  // WSAEACCES
        case QAbstractSocket::SocketAddressNotAvailableError:
            return 10049;  // WSAEADDRNOTAVAIL
        case QAbstractSocket::SocketResourceError:
            return 10055;  // WSAENOBUFS
        case QAbstractSocket::ConnectionRefusedError:
            return 10061;  // WSAECONNREFUSED
        case QAbstractSocket::NetworkError:
            return 10050;  // WSAENETDOWN
        case QAbstractSocket::UnsupportedSocketOperationError:
            return 10045;  // WSAEOPNOTSUPP
        default:
            return 10022;  // WSAEINVAL
    }
}

CUDPDoc::CUDPDoc(LogSink log, QObject* parent)
    : QObject(parent),
      log_(std::move(log)),
      clock_([] { return std::time(nullptr); }),
      logQueue_([this](std::string_view line) {
          if (log_) log_(line);
      }) {
    waitTimer_.setInterval(kWaitTimerMs);
    connect(&waitTimer_, &QTimer::timeout, this, &CUDPDoc::OnWaitTimer);
}

// The storing thread ends first: rows it has not stored are kept in the spool. A storing thread
// held in a call to a database that does not answer is not waited for past a few seconds.
CUDPDoc::~CUDPDoc() {
    if (store_) store_->End();
    store_.reset();
}

void CUDPDoc::LogText(std::string_view text) {
    if (deferring_) {
        pending_.push_back({PendingLine::kText, std::string(text)});
        return;
    }
    logQueue_.Add(text);
}

void CUDPDoc::LogText(std::string&& text) {
    if (deferring_) {
        pending_.push_back({PendingLine::kText, std::move(text)});
        return;
    }
    logQueue_.Add(std::move(text));
}

std::tm CUDPDoc::Now() const {
    const std::time_t t = clock_();
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

void CUDPDoc::Notice(NoticeKind kind, const std::string& text) {
    LogText(text);
    if (noticeShown_[kind]) return;
    noticeShown_[kind] = true;
    // Shown from the event loop once the datagram handler has returned: a box opened inside the
    // server socket's read notification would hold it back (the socket does not notify again
    // while its handler runs), and datagrams would overflow the socket buffer while the box
    // waits. Opened from the event loop, the box's own loop goes on receiving.
    QMetaObject::invokeMethod(
        this, [text] { Box(text); }, Qt::QueuedConnection);
}

void CUDPDoc::OnNewDocument() {
    settings_ = ReadFleetorSettings();
    started_ = 0;
}

void CUDPDoc::StartServer(int32_t port) {
    if (started_) return;
    settings_.serverPort = port;
    if (port != ReadServerPortSetting() && !WriteServerPort(port))
        Box(std::string(texts::kErrorWritingFleetorIni));
    ReadCorrections(settings_);
    StartSockets();
    if (settings_.backupEnabled) OpenTables();
    if (settings_.redirectEnabled && !StartRedirectSocket())
        Box(std::string(texts::kErrorStartingClientSocket));
    started_ = 1;
    // Reading begins once every output is ready: datagrams that came while the map server
    // question or a box waited are held by the socket until now, then handled in full.
    if (server_) {
        connect(server_, &QUdpSocket::readyRead, this, &CUDPDoc::OnReceiveDatagram);
        if (server_->hasPendingDatagrams()) OnReceiveDatagram();
    }
}

void CUDPDoc::StartSockets() {
    LogText(platform::FormatText(texts::kServerStartingFormat, settings_.serverPort));
    auto* socket = DirectSocket<QUdpSocket>(this);
    // IPv4 only, so senders read as dotted addresses; never shared, so a second server on the
    // same port fails instead of silently splitting the datagrams.
    if (socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(settings_.serverPort),
                     QAbstractSocket::DontShareAddress)) {
        server_ = socket;
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                                QVariant::fromValue(kReceiveBufferBytes));
        std::fprintf(stderr, texts::kReceiveBufferFormat,
                     static_cast<long long>(ReceiveBufferBytes()),
                     static_cast<long long>(kReceiveBufferBytes));
        LogText(texts::kSocketCreated);
    } else {
        const int code = SocketErrorCode(socket->error());
        delete socket;
        Box(platform::FormatText(texts::kErrorStartingSocketFormat, code));
    }
    if (settings_.tcpMapUpdate) ConnectTcpMapSocket();
}

void CUDPDoc::ConnectTcpMapSocket() {
    tcpMap_ = DirectSocket<QTcpSocket>(this);
    for (;;) {
        tcpMap_->connectToHost(QHostAddress(QHostAddress::LocalHost),
                               static_cast<quint16>(settings_.tcpMapPort));
        if (tcpMap_->waitForConnected(kTcpConnectTimeoutMs)) break;
        tcpMap_->abort();
        const int answer =
            platform::Seam().MessageBox(texts::kTcpMapServerNotResponding, platform::AppTitle(),
                                        platform::MB_YESNO | platform::MB_ICONQUESTION);
        if (answer != platform::IDYES) {
            delete tcpMap_;
            tcpMap_ = nullptr;
            settings_.tcpMapUpdate = 0;
            return;
        }
    }
    // The map server has nothing to say to us; whatever it sends is read and dropped.
    QTcpSocket* tcp = tcpMap_;
    connect(tcp, &QTcpSocket::readyRead, this, [tcp] { tcp->readAll(); });
}

int64_t CUDPDoc::ReceiveBufferBytes() const {
    if (!server_) return 0;
    return server_->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong();
}

void CUDPDoc::OnReceiveDatagram() {
    // Called when a datagram waits. Qt's socket turns its read notification off once it has
    // signalled and on again only with a read of its own, so the first datagram is read through
    // it; the rest come from its descriptor, up to DatagramReader::kSlots with one system call,
    // in the order they came, until the socket is empty.
    if (!server_) return;
    const int fd = static_cast<int>(server_->socketDescriptor());
    bool first = true;
    bool waiting = true;
    while (waiting) {
        BeginBatch();
        int n = 0;
        if (first) {
            ReceiveOne();
            first = false;
            ++n;
        }
        while (n < kMaxBatch) {
            const int asked = std::min(DatagramReader::kSlots, kMaxBatch - n);
            const int got = reader_.Read(fd, asked);
            for (int i = 0; i < got; ++i) {
                const ReceivedDatagram& d = reader_[i];
                HandleInBatch(d.bytes, d.count, DottedAddress(d.address), d.port);
            }
            n += got;
            if (got < asked) {
                waiting = false;
                break;
            }
        }
        EndBatch();
    }
}

void CUDPDoc::ReceiveOne() {
    // One byte more than a datagram may have: a longer one fills it (the rest of it is
    // dropped by the kernel), which tells it apart without asking for its size first.
    char buffer[kMaxDatagram + 1];
    QHostAddress from;
    quint16 fromPort = 0;
    int64_t count = server_->readDatagram(buffer, sizeof buffer, &from, &fromPort);
    // Too long for the buffer: dropped whole, reported as a failed receive.
    if (count > static_cast<int64_t>(kMaxDatagram)) count = -1;
    HandleDatagram(buffer, count, from.toString().toStdString(), fromPort);
}

void CUDPDoc::BeginBatch() {
    ++batchDepth_;
}

void CUDPDoc::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The next batch opens "vovo.kvt" again, so a file replaced or held between batches is seen.
    addressPoints_.Check();
    if (!deferring_) return;
    WriteDailyRecords();
    dailyFirstPending_ = 0;
    const bool positionWritten = !positionPending_ || gpsFile_.WriteFile();
    positionPending_ = false;
    if (!rows_.empty()) {
        store_->Submit(std::move(rows_), std::move(positions_));
        rows_.clear();
        positions_.clear();
    }
    deferring_ = false;
    std::vector<PendingLine> lines;
    lines.swap(pending_);
    for (PendingLine& line : lines) {
        switch (line.kind) {
            case PendingLine::kText:
                logQueue_.Add(std::move(line.text));
                break;
            case PendingLine::kDatagram:
                logQueue_.BeginDatagram();
                break;
            case PendingLine::kRowStored:
                logQueue_.AddSlot(line.row);
                break;
            case PendingLine::kPositionWritten:
                if (!positionWritten)
                    Notice(kPositionFileNotice,
                           FileErrorText(gpsFile_.LastError(), gpsFile_.Path()));
                break;
            case PendingLine::kDailyWritten:
                if (!line.ok) Notice(kDailyFileNotice, FileErrorText(line.error, line.text));
                break;
        }
    }
    logQueue_.Flush();
    // The lines above were no longer deferred, so pending_ is still empty: it takes their room
    // back, and a busy server does not grow it again for every batch.
    if (pending_.empty()) {
        lines.clear();
        pending_.swap(lines);
    }
}

void CUDPDoc::HandleDatagram(const char* bytes, int64_t count, std::string_view address,
                             uint16_t port) {
    BeginBatch();
    HandleInBatch(bytes, count, address, port);
    EndBatch();
}

void CUDPDoc::HandleInBatch(const char* bytes, int64_t count, std::string_view address,
                            uint16_t port) {
    if (deferring_)
        pending_.push_back({PendingLine::kDatagram, {}});
    else
        logQueue_.BeginDatagram();
    LogText(texts::Received(count, address, port));
    if (count < 0) return;
    // The text ends at the received bytes or at a NUL among them.
    const std::string text(bytes, strnlen(bytes, static_cast<size_t>(count)));
    LogText(texts::ReceivedData(text));
    if (text.find_first_of("|;") != std::string::npos) {
        if (settings_.backupEnabled) {
            SaveRecord(text);
        } else if (ParseDatagram(text)) {
            LogText(texts::kIncorrectDataFormat);
        } else {
            AppendBackup(text);
        }
    }
    if (settings_.redirectEnabled)
        LogText(ResendDatagram(text) ? texts::kDataResent : texts::kProblemResendingData);
}

bool CUDPDoc::ParseDatagram(std::string_view text) {
    ParseSettings ps;
    ps.longCorr = settings_.longCorr;
    ps.latCorr = settings_.latCorr;
    ps.longMean = settings_.longMean;
    ps.latMean = settings_.latMean;
    ps.latLongDev = settings_.latLongDev;
    ps.timeDiff = settings_.timeDiff;
    auto values = ReadDatagramValues(text, ps, Now());
    if (!values) return true;
    last_ = std::move(*values);
    if (settings_.tcpMapUpdate) {
        SendMapUpdate(last_);
    } else if (settings_.vexmoorEnable) {
        WriteGpsFile(last_.vehicleId, last_.latitudeText, last_.longitudeText, last_.vehicleId,
                     last_.stateText);
    }
    return false;
}

void CUDPDoc::WriteGpsFile(const std::string& id, const std::string& latitude,
                           const std::string& longitude, const std::string& vehicleId,
                           const std::string& stateText) {
    BeginBatch();
    gpsFile_.SetPath(settings_.gpsPath);
    const std::string& token = stateText != "0" ? settings_.tokenOpen : settings_.tokenClose;
    gpsFile_.SetRecord(id, latitude, longitude, token, vehicleId);
    gpsFile_.UpdateEntry();
    positionPending_ = true;
    deferring_ = true;
    pending_.push_back({PendingLine::kPositionWritten, {}});
    EndBatch();
}

int32_t CUDPDoc::SendMapUpdate(const DatagramValues& v) {
    // Switched on while the server runs: there is no connection until the next start.
    if (!tcpMap_ || tcpMap_->state() != QAbstractSocket::ConnectedState) return 0;
    const std::string message = FormatMapMessage(v);
    const qint64 backlog = tcpMap_->bytesToWrite();
    if (backlog == 0) tcpBacklogLogged_ = false;
    if (backlog + static_cast<qint64>(message.size()) > kMaxTcpBacklog) {
        // Logged once for each time the map server falls behind.
        if (!tcpBacklogLogged_) LogText(texts::kTcpMapServerNotReading);
        tcpBacklogLogged_ = true;
        return 0;
    }
    const qint64 sent = tcpMap_->write(message.data(), static_cast<qint64>(message.size()));
    tcpMap_->flush();
    return sent == static_cast<qint64>(message.size()) ? 1 : 0;
}

int32_t CUDPDoc::StartRedirectSocket() {
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(settings_.redirectAddress))) return 0;
    auto* socket = DirectSocket<QUdpSocket>(this);
    if (!socket->bind(QHostAddress::AnyIPv4, 0)) {
        delete socket;
        return 0;
    }
    socket->connectToHost(address, static_cast<quint16>(settings_.redirectPort));
    if (!socket->waitForConnected(1000)) {
        delete socket;
        return 0;
    }
    redirect_ = socket;
    // Whatever the redirect peer sends back is read and dropped, so the notification stops.
    connect(redirect_, &QUdpSocket::readyRead, this, [socket] {
        while (socket->hasPendingDatagrams()) socket->receiveDatagram(0);
    });
    return 1;
}

int32_t CUDPDoc::ResendDatagram(std::string_view text) {
    if (!redirect_) return 0;
    const qint64 sent = redirect_->write(text.data(), static_cast<qint64>(text.size()));
    return sent == static_cast<qint64>(text.size()) ? 1 : 0;
}

void CUDPDoc::AppendBackup(std::string_view text) {
    BeginBatch();
    const BackupLine line = FormatBackupLine(text, settings_.longCorr, settings_.latCorr,
                                             settings_.timeDiff, addressPoints_);
    if (!line.addressPointsRead)
        Notice(kAddressPointsNotice, std::string(texts::kAddressPointsFailed));
    const std::tm today = Now();
    std::string name = DailyFileName(today);
    // A batch that runs past midnight: the records of the day before go to their own file.
    if (name != dailyName_) WriteDailyRecords();
    dailyName_ = std::move(name);
    dailyRecords_ += DailyRecord(today, line.line);
    deferring_ = true;
    pending_.push_back({PendingLine::kDailyWritten, dailyName_});
    EndBatch();
}

void CUDPDoc::WriteDailyRecords() {
    if (!dailyRecords_.empty()) {
        platform::FileError error = platform::FileError::None;
        const bool written = AppendToDailyFile(dailyName_, dailyRecords_, error);
        for (size_t i = dailyFirstPending_; i < pending_.size(); ++i) {
            if (pending_[i].kind != PendingLine::kDailyWritten) continue;
            pending_[i].ok = written;
            pending_[i].error = error;
        }
        dailyRecords_.clear();
    }
    dailyFirstPending_ = pending_.size();
}

void CUDPDoc::SaveServerSetup() {
    if (!WriteServerSetupSettings(settings_)) Box(std::string(texts::kErrorWritingFleetorIni));
}

void CUDPDoc::SaveVexmoorSetup() {
    WriteVexmoorSettings(settings_);
}

int32_t CUDPDoc::SendUpdateRequest(const std::string& address, const std::string& port) {
    static constexpr char kPoll[] = {'W', '\r'};
    if (!server_) return 0;
    QHostAddress to;
    const auto toPort = VehiclePort(port);
    if (!to.setAddress(QString::fromStdString(address)) ||
        to.protocol() != QAbstractSocket::IPv4Protocol || !toPort)
        return 0;
    return server_->writeDatagram(kPoll, sizeof kPoll, to, *toPort) == sizeof kPoll ? 1 : 0;
}

void CUDPDoc::OpenTables() {
    // The storing thread's events are taken on this thread, from its event loop.
    if (store_) store_->End();
    store_ = std::make_shared<RowStore>(kSpoolFile, [this] {
        QMetaObject::invokeMethod(this, &CUDPDoc::OnStoreEvents, Qt::QueuedConnection);
    });
    for (const std::string& line : store_->Open(!settings_.tcpMapUpdate)) LogText(line);
    firstSeq_ = nextSeq_ = store_->NextSeq();
    waitTimer_.start();
    // Rows an earlier run kept: the log says once they are stored, however fast that goes.
    if (store_->Recovered() > 0) EnterWaiting();
}

void CUDPDoc::SaveRecord(std::string_view text) {
    // Switched on while the server runs, there is no storing thread until the next start.
    if (!store_) {
        LogText(texts::kCannotAddRecord);
        return;
    }
    BeginBatch();
    deferring_ = true;
    const uint64_t seq = nextSeq_++;
    if (ParseDatagram(text)) {
        LogText(texts::kIncorrectDataFormatStored);
        rows_.push_back({seq, std::nullopt});
    } else {
        lastStored_ = clock_();
        IncomingRow row;
        row.data = text;
        row.date = LocalDateTime(lastStored_);
        row.state = static_cast<uint8_t>(last_.state);
        row.velocity = last_.speed;
        row.longitude = last_.longitude;
        row.latitude = last_.latitude;
        row.time = last_.timeText;
        row.vehicleId = last_.vehicleId;
        rows_.push_back({seq, std::move(row)});
        if (!settings_.tcpMapUpdate) positions_.push_back({seq, CurrentLocation()});
    }
    pending_.push_back({PendingLine::kRowStored, {}, seq});
    EndBatch();
}

CurrentRow CUDPDoc::CurrentLocation() const {
    CurrentRow row;
    row.longitude = last_.longitude;
    row.velocity = last_.speed;
    row.date = LocalDateTime(lastStored_);
    row.state = last_.state != 0 ? 1.0 : 0.0;
    row.vehicleId = ReadInteger(last_.vehicleId).value_or(0);
    row.time = last_.timeText;
    row.latitude = last_.latitude;
    return row;
}

bool CUDPDoc::SettleRows(std::chrono::milliseconds timeout) {
    if (!store_) return true;
    const bool settled = store_->Settle(timeout);
    OnStoreEvents();
    return settled;
}

void CUDPDoc::OnStoreEvents() {
    if (!store_) return;
    for (StoreEvent& e : store_->TakeEvents()) {
        switch (e.kind) {
            case StoreEvent::kLines:
                logQueue_.Lines(e.seq, std::move(e.lines));
                break;
            case StoreEvent::kRefused:
                // A row an earlier run kept has no datagram in this log: its reason goes at once.
                if (e.seq < firstSeq_) {
                    for (const std::string& line : e.lines) logQueue_.Note(line);
                } else {
                    logQueue_.Refused(e.seq, std::move(e.lines));
                }
                break;
            case StoreEvent::kFinished:
                logQueue_.Finished(e.seq);
                if (waiting_) storedWhileWaiting_ += e.stored;
                break;
            case StoreEvent::kDropped:
                for (uint64_t seq : e.seqs) logQueue_.Dropped(seq);
                break;
            case StoreEvent::kNote:
                for (const std::string& line : e.lines) logQueue_.Note(line);
                break;
            case StoreEvent::kWaiting:
                EnterWaiting();
                break;
        }
    }
    logQueue_.Flush();
    CheckCaughtUp();
}

void CUDPDoc::EnterWaiting() {
    if (waiting_) return;
    waiting_ = true;
    storedWhileWaiting_ = 0;
    logQueue_.SetPassing(true);
    logQueue_.Note(texts::kRowsWaiting);
    logQueue_.Flush();
    OnWaitTimer();
}

void CUDPDoc::CheckCaughtUp() {
    if (!waiting_ || logQueue_.Unresolved() > 0 || store_->Waiting() > 0) return;
    waiting_ = false;
    logQueue_.SetPassing(false);
    logQueue_.Note(platform::FormatText(texts::kRowsCaughtUpFormat,
                                        static_cast<long long>(storedWhileWaiting_)));
    status_.clear();
    platform::Seam().SetStatusText(0, texts::kFleetorReady);
}

void CUDPDoc::OnWaitTimer() {
    if (!store_) return;
    if (!waiting_ && logQueue_.Unresolved() > 0 &&
        LogQueue::Clock::now() - logQueue_.OldestSince() >= kWaitingAfter) {
        EnterWaiting();
        return;
    }
    if (!waiting_) return;
    const size_t rows = std::max(store_->Waiting(), logQueue_.Unresolved());
    std::string status =
        platform::FormatText(texts::kRowsWaitingStatusFormat, static_cast<long long>(rows));
    if (status != status_) {
        status_ = std::move(status);
        platform::Seam().SetStatusText(0, status_);
    }
    CheckCaughtUp();
}
