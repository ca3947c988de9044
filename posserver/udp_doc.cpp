#include "posserver/udp_doc.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QThread>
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
// A connection lost to a database server is made again with this many attempts, the waits
// between them growing from the first (in ms): about two seconds in all, enough for a server
// that restarts, while the datagrams that come meanwhile wait in the socket.
constexpr int kReconnectTries = 4;
constexpr int kReconnectFirstWaitMs = 250;
// A table that could not be opened is tried again at most this often, so a server that is
// down (or slow to refuse) does not cost every datagram a connection attempt.
constexpr auto kReopenInterval = std::chrono::seconds(1);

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
    : QObject(parent), log_(std::move(log)), clock_([] { return std::time(nullptr); }) {}

CUDPDoc::~CUDPDoc() = default;

void CUDPDoc::LogText(std::string_view text) {
    if (deferring_) {
        pending_.push_back({PendingLine::kText, std::string(text)});
        return;
    }
    if (log_) log_(text);
}

void CUDPDoc::LogText(std::string&& text) {
    if (deferring_) {
        pending_.push_back({PendingLine::kText, std::move(text)});
        return;
    }
    if (log_) log_(text);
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
    const size_t linesBefore = pending_.size();
    WriteDailyRecords();
    dailyFirstPending_ = 0;
    const bool vehicleWritten = WriteCurrentLocation();
    const bool positionWritten = !positionPending_ || gpsFile_.WriteFile();
    positionPending_ = false;
    const std::vector<bool> stored = StoreRows();
    // What the writes logged (why a table failed, a reconnection) goes before the results.
    const auto firstResult =
        std::find_if(pending_.begin(), pending_.begin() + linesBefore,
                     [](const PendingLine& l) { return l.kind != PendingLine::kText; });
    std::rotate(firstResult, pending_.begin() + linesBefore, pending_.end());
    deferring_ = false;
    std::vector<PendingLine> lines;
    lines.swap(pending_);
    for (const PendingLine& line : lines) {
        switch (line.kind) {
            case PendingLine::kText:
                LogText(line.text);
                break;
            case PendingLine::kRowStored:
                LogText(stored[line.row] ? texts::kDatabaseUpdated : texts::kNoRecordsChanged);
                break;
            case PendingLine::kVehicleWritten:
                if (!vehicleWritten) LogText(texts::kNoLocationFieldsModified);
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
    incoming_ = std::make_unique<CUDPRecSet>();
    incomingState_ = {};
    vehicleState_ = {};
    if (incoming_->Open()) {
        LogText(texts::kTableOpened);
    } else {
        LogText(texts::kTableOpenFailed);
        LogTableError(*incoming_);
    }
    if (!settings_.tcpMapUpdate) {
        if (currentLocation_.Open()) {
            LogText(texts::kCurrentLocationTableOpened);
        } else {
            LogText(texts::kCurrentTableOpenFailed);
            LogTableError(currentLocation_);
        }
    }
}

CUDPDoc::TableState& CUDPDoc::State(const OdbcTable& table) {
    return &table == &currentLocation_ ? vehicleState_ : incomingState_;
}

void CUDPDoc::LogTableError(const OdbcTable& table) {
    TableState& state = State(table);
    if (table.LastError().empty() || table.LastError() == state.loggedError) return;
    state.loggedError = table.LastError();
    LogText(platform::FormatText(texts::kTableErrorFormat, table.DataSource().toStdString().c_str(),
                                 table.Table().toStdString().c_str(), table.LastError().c_str()));
}

bool CUDPDoc::Reopen(OdbcTable& table) {
    TableState& state = State(table);
    const auto now = std::chrono::steady_clock::now();
    if (now < state.nextOpen) return false;
    if (table.Open()) {
        state = {};
        return true;
    }
    state.nextOpen = now + kReopenInterval;
    LogTableError(table);
    return false;
}

bool CUDPDoc::Recover(OdbcTable& table) {
    LogTableError(table);
    if (table.Alive()) return false;
    for (int attempt = 0; attempt < kReconnectTries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(static_cast<unsigned long>(kReconnectFirstWaitMs << (attempt - 1)));
        table.Close();
        if (table.Open()) {
            State(table) = {};
            LogText(platform::FormatText(texts::kReconnectedFormat,
                                         table.DataSource().toStdString().c_str()));
            return true;
        }
    }
    // Given up for now: the table stays closed and later datagrams open it again.
    State(table).nextOpen = std::chrono::steady_clock::now() + kReopenInterval;
    LogTableError(table);
    return false;
}

void CUDPDoc::SaveRecord(std::string_view text) {
    // Switched on while the server runs, the record set does not exist until the next start.
    // A table that could not be opened (the server down at the start, or gone since) is
    // opened again once it can be.
    if (!incoming_ || (!incoming_->CanAppend() && !Reopen(*incoming_))) {
        LogText(texts::kCannotAddRecord);
        return;
    }
    BeginBatch();
    deferring_ = true;
    if (ParseDatagram(text)) {
        LogText(texts::kIncorrectDataFormatStored);
        rows_.emplace_back();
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
        if (!settings_.tcpMapUpdate) {
            if (UpdateCurrentLocation() == 0)
                LogText(texts::kNoLocationFieldsModified);
            else
                pending_.push_back({PendingLine::kVehicleWritten, {}});
        }
        rows_.emplace_back(std::move(row));
    }
    pending_.push_back({PendingLine::kRowStored, {}, rows_.size() - 1});
    EndBatch();
}

std::vector<bool> CUDPDoc::StoreRows() {
    std::vector<bool> stored(rows_.size(), false);
    if (!rows_.empty() && incoming_ && !TryStoreRows(stored) && Recover(*incoming_))
        TryStoreRows(stored);
    rows_.clear();
    return stored;
}

bool CUDPDoc::TryStoreRows(std::vector<bool>& stored) {
    // In one transaction: one commit, so one disk sync, for the batch, and the rows in a few
    // statements. A failure rolls all of them back (PostgreSQL's driver, as its data sources set
    // it, rolls the transaction back at the failed statement itself). A driver without
    // transactions commits each row by itself, so each row goes in a statement of its own.
    std::fill(stored.begin(), stored.end(), false);
    if (!incoming_->IsOpen()) return false;
    const std::span<const std::optional<IncomingRow>> rows = rows_;
    if (!incoming_->Begin()) {
        bool all = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            stored[i] = incoming_->AddRows(rows.subspan(i, 1));
            all = all && stored[i];
        }
        return all;
    }
    if (incoming_->AddRows(rows) && incoming_->Commit()) {
        std::fill(stored.begin(), stored.end(), true);
        return true;
    }
    incoming_->Rollback();
    return false;
}

int32_t CUDPDoc::UpdateCurrentLocation() {
    if (!currentLocation_.IsOpen() || vehicleClosed_) {
        if (!currentLocation_.IsOpen() && std::chrono::steady_clock::now() < vehicleState_.nextOpen)
            return 0;
        LogText(texts::kOpeningCurrentTable);
        vehicleClosed_ = false;
        if (!Reopen(currentLocation_)) return 0;
    }
    CurrentRow row;
    row.longitude = last_.longitude;
    row.velocity = last_.speed;
    row.date = LocalDateTime(lastStored_);
    row.state = last_.state != 0 ? 1.0 : 0.0;
    row.vehicleId = ReadInteger(last_.vehicleId).value_or(0);
    row.time = last_.timeText;
    row.latitude = last_.latitude;
    if (!vehicleRow_) {
        // The batch's first position: an empty table gets its row added, and counts as closed
        // after it (the next position opens it again and then finds the row).
        bool empty = false;
        if (!currentLocation_.IsEmpty(empty) &&
            !(Recover(currentLocation_) && currentLocation_.IsEmpty(empty)))
            return 0;
        vehicleAdd_ = empty;
        if (empty) vehicleClosed_ = true;
    }
    vehicleRow_ = row;
    return 1;
}

bool CUDPDoc::WriteCurrentLocation() {
    if (!vehicleRow_) return true;
    const auto write = [this] {
        return vehicleAdd_ ? currentLocation_.AddRow(*vehicleRow_)
                           : currentLocation_.UpdateRow(*vehicleRow_);
    };
    bool written = write();
    if (!written && Recover(currentLocation_)) written = write();
    vehicleRow_.reset();
    vehicleAdd_ = false;
    if (vehicleClosed_) {
        currentLocation_.Close();
        vehicleClosed_ = false;
    }
    return written;
}
