// The highest rate of datagrams a second that the real position server handles with none lost,
// for each of its outputs, against a bare receive loop in the same run.
//
// Fleetor runs as a program, window and all (Qt offscreen), started through its answer script
// in a folder of its own; a sender thread on 127.0.0.1 paces datagrams to it (each sent when
// its time comes, checked at least every millisecond). A rate passes when, after two seconds of
// sending, every datagram was handled and the last within 200 ms of the last send: the receive
// buffer (several MiB) could hide a server that falls behind for a while, but not for long.
// The rate is found by doubling from 1,000 a second until one fails, then halving the gap
// six times; when the sender cannot keep a pace that the receiver still keeps up with, the rate
// the sender reached is given, with the counter sender_limited set. What counts as handled:
//
//   daily file      records in the daily file "VAmmddyy.txt" (each datagram appends one)
//   position file   the same, with the position file written for every datagram as well
//   TCP map message the same, and every map message received whole by a listener here
//   database        rows in "Incoming Data" (SQLite through ODBC, full sync at every commit)
//   PostgreSQL      the same on a throwaway PostgreSQL server of the bench's own (Unix socket,
//                   its default durable commits), started by tests/posserver/pg_server.sh
//
// The bare loop is a thread here that reads the same datagrams with recvmmsg() on a socket with
// the same receive buffer, without ever sleeping, and counts them. Then 5,000 datagrams are sent at
// once, without pacing, to the server with the daily file and to the bare loop; the counters give
// how many arrived.
//
// The database ladder (BM_DatabaseLadder) gives a site's view of the databases: the bare loop,
// the server on SQLite and the server on PostgreSQL, one after the other in the same run, each
// take 7,000, 10,000, 14,000 and 20,000 datagrams a second for ten seconds, then a burst of
// 5,000 sent at once. After each rung the bench waits until every row is stored (the lag: how long
// after the last send the last row came) or until no row came for a second; a rung holds when
// every datagram sent is a row. The zero-loss rate is the highest rung held with every rung below
// it; a table of rows stored against datagrams sent ends the run.
//
// The outage rungs (BM_Outage) give what a site meets: PostgreSQL stopped for 5 s in the middle
// of a stream (pg_ctl stop -m fast, then start), a table lock (LOCK TABLE ... IN ACCESS EXCLUSIVE
// MODE; on SQLite a write transaction) held longer than the statement time limit, and a rule of
// the site's (CHECK "Data" NOT LIKE '%BAD%') refusing one datagram in 50. Each sends valid
// datagrams with a marker of their own, at a paced rate, to a Fleetor of its own (fresh
// databases), and counts after the stream, once the rows stop coming: datagrams sent, rows
// stored (distinct markers), rows lost (good datagrams without a row), rows stored twice, and the
// datagrams the kernel dropped at the server socket (the "drops" column of /proc/net/udp).
//
//   cmake --build build-release -j2 --target posserver_bench &&
//   ./build-release/bench/posserver_bench
//   ./build-release/bench/posserver_bench --benchmark_filter=Ladder     (the ladder alone)
//   ./build-release/bench/posserver_bench --benchmark_filter=Outage     (the outage rungs alone)
//   ./build-release/bench/posserver_bench '--benchmark_filter=Ladder|Outage/case:2/'
//                                   (the ladder and the 5 s stop at 10,000 a second beside it)
// In one run of every outage case, a case after the 5 s stop at 10,000/s has been seen to fail
// its set-up ("Incoming Data" already exists: the bench's own connection reached the case
// before's database); each case runs alone with --benchmark_filter=Outage/case:N/.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "posserver/address_points.h"
#include "tests/posserver/odbc_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kAddressPoints = 1000;
constexpr auto kSendTime = 2s;
constexpr auto kMaxDrain = 200ms;
constexpr int kBurst = 5000;
constexpr int kReceiveBuffer = 8 * 1024 * 1024;  // what the server asks for
const char kDatagram[] = "12|50|-12312345|4925000|43200|1|DOOR";

enum Output { kDailyFile, kPositionFile, kTcpMap, kDatabase, kPostgres };

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = bench::MakeBenchFolder("fleetor");
    return folder;
}

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A UDP port from 1025 to 4999 (the range the port dialog takes) that was free a moment ago.
uint16_t FreePort(int type) {
    for (uint16_t port = static_cast<uint16_t>(1025 + getpid() % 3000); port < 5000; ++port) {
        const int fd = socket(AF_INET, type, 0);
        const sockaddr_in a = Loopback(port);
        const bool free = bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (free) return port;
    }
    return 0;
}

// The text of the i-th datagram of a stream, written into `buffer` (256 bytes).
using DatagramText = std::function<std::string_view(int64_t i, char* buffer)>;

// Sends `count` datagrams to `port`, the i-th at start + i / rate; the rate reached (lower than
// `rate` when the sender itself cannot keep the pace). Each is kDatagram unless `text` is given.
double SendPaced(uint16_t port, int64_t count, double rate, const DatagramText& text = {}) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = Loopback(port);
    const auto start = Clock::now();
    int64_t sent = 0;
    while (sent < count) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const auto due = std::min<int64_t>(count, static_cast<int64_t>(elapsed * rate) + 1);
        char buffer[256];
        for (; sent < due; ++sent) {
            const std::string_view bytes =
                text ? text(sent, buffer) : std::string_view(kDatagram, sizeof kDatagram - 1);
            sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof to);
        }
        if (sent < count) {
            const auto next = start + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(sent / rate));
            std::this_thread::sleep_until(std::min(next, Clock::now() + 1ms));
        }
    }
    close(fd);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    return count > 1 ? std::min(rate, (count - 1) / std::max(took, 1e-9)) : rate;
}

// A receiver: how many datagrams it has handled so far.
using Counter = std::function<int64_t()>;

struct Try {
    bool passed;     // every datagram handled, the last within kMaxDrain
    double reached;  // the rate the sender kept
};

Try Passes(uint16_t port, const Counter& handled, double rate) {
    const int64_t before = handled();
    const auto count =
        static_cast<int64_t>(rate * std::chrono::duration<double>(kSendTime).count());
    const double reached = SendPaced(port, count, rate);
    const auto sentAt = Clock::now();
    while (Clock::now() - sentAt <= kMaxDrain) {
        if (handled() - before >= count) return {true, reached};
        std::this_thread::sleep_for(2ms);
    }
    // Let the rest drain before the next try, so it starts from an idle receiver.
    for (int64_t last = -1, now = handled(); now != last; now = handled()) {
        last = now;
        std::this_thread::sleep_for(500ms);
    }
    return {false, reached};
}

struct Highest {
    double rate = 0;
    bool senderLimited = false;  // the receiver kept up with all the sender could send
};

Highest HighestZeroLossRate(uint16_t port, const Counter& handled) {
    double good = 0;
    double bad = 0;
    for (double rate = 1000;; rate *= 2) {
        const Try t = Passes(port, handled, rate);
        if (!t.passed) {
            bad = rate;
            break;
        }
        if (t.reached < 0.95 * rate) return {t.reached, true};
        good = rate;
    }
    for (int i = 0; i < 6; ++i) {
        const double middle = (good + bad) / 2;
        const Try t = Passes(port, handled, middle);
        if (!t.passed) {
            bad = middle;
            continue;
        }
        // A pass counts for the rate the sender kept, not the one it was asked for.
        if (t.reached < 0.95 * middle) return {std::max(good, t.reached), true};
        good = middle;
    }
    return {good, false};
}

// Sends kBurst datagrams as fast as the socket takes them; how many were handled once the
// receiver has been idle for a second.
int64_t Burst(uint16_t port, const Counter& handled) {
    const int64_t before = handled();
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = Loopback(port);
    for (int i = 0; i < kBurst; ++i)
        sendto(fd, kDatagram, sizeof kDatagram - 1, 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    close(fd);
    for (int64_t last = -1, now = handled(); now != last; now = handled()) {
        last = now;
        std::this_thread::sleep_for(1s);
    }
    return handled() - before;
}

// The bare receive loop: read and count, nothing else.
class BareLoop {
  public:
    BareLoop() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
        const sockaddr_in a = Loopback(0);
        bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &size);
        port_ = ntohs(bound.sin_port);
        thread_ = std::thread([this] {
            // Up to kSlots datagrams a call, as the server reads them, and never asleep: on
            // loopback the sending thread wakes a sleeping receiver in its own send call, so a
            // receiver that drains the socket and sleeps at every datagram slows the sender down
            // (to about 150,000 a second on the test machine, against 250,000 without). This one
            // leaves the sender its whole speed, so its figure is what the sender can do.
            constexpr int kSlots = 64;
            static char buffers[kSlots][256];
            iovec vectors[kSlots];
            mmsghdr headers[kSlots]{};
            for (int i = 0; i < kSlots; ++i) {
                vectors[i] = {buffers[i], sizeof buffers[i]};
                headers[i].msg_hdr.msg_iov = &vectors[i];
                headers[i].msg_hdr.msg_iovlen = 1;
            }
            while (!stop_) {
                const int got = recvmmsg(fd_, headers, kSlots, MSG_DONTWAIT, nullptr);
                if (got > 0) count_.fetch_add(got);
            }
        });
    }
    ~BareLoop() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    uint16_t Port() const { return port_; }
    int64_t Count() const { return count_.load(); }

  private:
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> count_{0};
    std::thread thread_;
};

// The map server: accepts Fleetor's connection and counts the bytes it sends.
class MapListener {
  public:
    explicit MapListener(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const sockaddr_in a = Loopback(port);
        bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        listen(fd_, 1);
        thread_ = std::thread([this] {
            const int link = accept(fd_, nullptr, nullptr);
            if (link < 0) return;
            char buffer[65536];
            for (ssize_t got; (got = recv(link, buffer, sizeof buffer, 0)) > 0;)
                bytes_.fetch_add(got);
            close(link);
        });
    }
    ~MapListener() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    int64_t Bytes() const { return bytes_.load(); }

  private:
    int fd_ = -1;
    std::atomic<int64_t> bytes_{0};
    std::thread thread_;
};

void WriteAddressPoints(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kAddressPoints; ++i) {
        AddressPointRecord r{};
        r.longitude = -12312345 + (i % 100) * 37;
        r.latitude = 4925000 + (i / 100) * 41;
        r.number = 100 + i;
        std::snprintf(r.name, sizeof r.name, "STREET %d", i);
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

int64_t FileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

std::string DailyFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "VA%m%d%y.txt", &local);
    return name;
}

// The real Fleetor in a folder of its own with `ini` as "fleetor.ini", its server started on
// `port` by its answer script; ended (SIGTERM, the normal close) when this goes.
class FleetorProgram {
  public:
    FleetorProgram(const std::string& name, const std::string& ini, uint16_t port)
        : folder_(Folder() / name) {
        std::filesystem::create_directories(folder_ / "win");
        std::ofstream(folder_ / "win" / "fleetor.ini", std::ios::binary) << ini;
        WriteAddressPoints(folder_ / kAddressPointFile);
        std::ofstream(folder_ / "answers.txt", std::ios::binary)
            << "command 32771\nset 1000 " << port << "\npress OK\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("WINDIR", QString::fromStdString((folder_ / "win").string()));
        env.insert("VX_ANSWER_SCRIPT", QString::fromStdString((folder_ / "answers.txt").string()));
        env.remove("VX_TRANSCRIPT");
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QString::fromStdString(folder_.string()));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(FLEETOR_PATH, {});
    }
    ~FleetorProgram() {
        process_.terminate();
        if (!process_.waitForFinished(30000)) process_.kill();
        process_.waitForFinished();
    }
    // Waits for the line that the server socket writes when it is made; "" or what went wrong.
    std::string WaitForSocket() {
        const auto deadline = Clock::now() + 60s;
        while (Clock::now() < deadline) {
            if (process_.state() == QProcess::NotRunning) return "Fleetor ended: " + output_;
            process_.waitForReadyRead(100);
            output_ += process_.readAll().toStdString();
            if (output_.find("receive buffer") != std::string::npos) return "";
        }
        return "Fleetor did not start its server: " + output_;
    }
    const std::filesystem::path& Where() const { return folder_; }
    const std::string& Output() const { return output_; }

  private:
    std::filesystem::path folder_;
    QProcess process_;
    std::string output_;
};

// The bench's own PostgreSQL server, started once, by the first configuration that needs it.
std::string PostgresState() {
    return (Folder() / "pg").string();
}

std::string StartPostgres() {
    static const std::string error = testing_support::PostgresServer("start", PostgresState());
    return error;
}

// Forgets the connection that counts rows, so it connects to the data source set up next.
void ForgetIncomingRows() {
    if (!QSqlDatabase::contains(QStringLiteral("bench-count"))) return;
    QSqlDatabase::database(QStringLiteral("bench-count"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-count"));
}

// Rows of "Incoming Data", read through a connection of the bench's own.
int64_t IncomingRows() {
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-count"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("bench-count"));
        db.setDatabaseName(QStringLiteral("Quorvane"));
    }
    if (!db.isOpen() && !db.open()) return -1;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"Incoming Data\"")) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

// The real Fleetor writing `output`, in a folder (and with databases) named `name`, its server
// started and its first datagram handled; Handled() counts the datagrams handled since.
class FleetorUnderTest {
  public:
    // "" when it runs, else why not.
    std::string Start(Output output, const std::string& name) {
        port_ = FreePort(SOCK_DGRAM);
        const std::filesystem::path folder = Folder() / name;
        std::filesystem::create_directories(folder);
        const bool rows = output == kDatabase || output == kPostgres;
        std::string ini;
        switch (output) {
            case kDailyFile:
                break;
            case kPositionFile:
                ini = "[VEXMOOR]\r\nVexmoorEnable=1\r\n";
                break;
            case kTcpMap: {
                const uint16_t mapPort = FreePort(SOCK_STREAM);
                map_ = std::make_unique<MapListener>(mapPort);
                ini =
                    "[Map]\r\nTCPMapUpdate=TRUE\r\nTCPMapPort=" + std::to_string(mapPort) + "\r\n";
                break;
            }
            case kDatabase:
            case kPostgres: {
                ForgetIncomingRows();
                std::string error = output == kPostgres ? StartPostgres() : "";
                if (error.empty())
                    error = testing_support::SetUpOdbc(folder.string(),
                                                       output == kDatabase
                                                           ? testing_support::Database::kSqlite
                                                           : testing_support::Database::kPostgres,
                                                       PostgresState());
                if (!error.empty()) return error;
                ini = "[Host]\r\nBackupEnabled=TRUE\r\n";
                break;
            }
        }
        program_ = std::make_unique<FleetorProgram>(name, ini, port_);
        const std::string error = program_->WaitForSocket();
        if (!error.empty()) return error;
        // One datagram first: its record's size in the daily file (and its map message's) is
        // that of every other, since all carry the same text.
        const std::filesystem::path daily = program_->Where() / DailyFileName();
        Counter counter = [daily] { return FileSize(daily); };
        if (rows) counter = IncomingRows;
        SendPaced(port_, 1, 1);
        const auto deadline = Clock::now() + 30s;
        while (counter() <= 0 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(200ms);
        const int64_t unit = rows ? 1 : counter();
        if (unit <= 0) return "the first datagram was not handled: " + program_->Output();
        const MapListener* map = map_.get();
        const int64_t mapUnit = map ? map->Bytes() : 0;
        handled_ = [counter, unit, map, mapUnit] {
            const int64_t n = counter() / unit;
            // With the map link, a datagram counts once its map message has arrived too.
            return map && mapUnit > 0 ? std::min(n, map->Bytes() / mapUnit) : n;
        };
        return "";
    }
    uint16_t Port() const { return port_; }
    const Counter& Handled() const { return handled_; }

  private:
    uint16_t port_ = 0;
    std::unique_ptr<MapListener> map_;  // before the program: it outlives the connection
    std::unique_ptr<FleetorProgram> program_;
    Counter handled_;
};

double g_bareRate = 0;

void BM_BareReceiveLoop(benchmark::State& state) {
    BareLoop loop;
    const Counter counter = [&loop] { return loop.Count(); };
    for (auto _ : state) {
        const Highest highest = HighestZeroLossRate(loop.Port(), counter);
        g_bareRate = highest.rate;
        state.counters["zero_loss_per_s"] = g_bareRate;
        state.counters["sender_limited"] = highest.senderLimited;
        state.counters["burst_5000_received"] = static_cast<double>(Burst(loop.Port(), counter));
    }
}

void BM_Fleetor(benchmark::State& state) {
    const auto output = static_cast<Output>(state.range(0));
    static const char* const kNames[] = {"daily", "position", "tcp", "database", "postgresql"};
    FleetorUnderTest fleetor;
    const std::string error = fleetor.Start(output, kNames[output]);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const Highest highest = HighestZeroLossRate(fleetor.Port(), fleetor.Handled());
        const double rate = highest.rate;
        state.counters["zero_loss_per_s"] = rate;
        state.counters["sender_limited"] = highest.senderLimited;
        state.counters["bare_per_s"] = g_bareRate;
        if (g_bareRate > 0) state.counters["ratio_to_bare"] = rate / g_bareRate;
        if (output == kDailyFile)
            state.counters["burst_5000_received"] =
                static_cast<double>(Burst(fleetor.Port(), fleetor.Handled()));
    }
}

// The database ladder.
constexpr double kLadder[] = {7000, 10000, 14000, 20000};
constexpr auto kRungTime = 10s;
// A rung ends once every row is stored, or when no row came for this long.
constexpr auto kRungIdle = 1s;

enum LadderReceiver { kLadderBare, kLadderSqlite, kLadderPostgres, kLadderReceivers };
const char* const kLadderNames[] = {"bare loop", "SQLite", "PostgreSQL"};

struct Rung {
    int64_t sent = 0;
    int64_t stored = 0;
    double lag = 0;      // seconds from the last send to the last row seen
    double reached = 0;  // the rate the sender kept
};

// What each receiver gave, for the table at the end of the run.
struct LadderResult {
    bool ran = false;
    Rung rungs[std::size(kLadder)];
    int64_t burst = 0;
    double zeroLoss = 0;
};
LadderResult g_ladder[kLadderReceivers];

Rung Climb(uint16_t port, const Counter& handled, double rate) {
    Rung r;
    const int64_t before = handled();
    r.sent = static_cast<int64_t>(rate * std::chrono::duration<double>(kRungTime).count());
    r.reached = SendPaced(port, r.sent, rate);
    const auto sentAt = Clock::now();
    auto changedAt = sentAt;
    int64_t last = handled() - before;
    while (last < r.sent && Clock::now() - changedAt < kRungIdle) {
        std::this_thread::sleep_for(10ms);
        const int64_t now = handled();
        if (now < 0 || now - before == last) continue;
        last = now - before;
        changedAt = Clock::now();
    }
    r.stored = last;
    r.lag = std::chrono::duration<double>(changedAt - sentAt).count();
    return r;
}

void BM_DatabaseLadder(benchmark::State& state) {
    const auto receiver = static_cast<LadderReceiver>(state.range(0));
    std::unique_ptr<BareLoop> bare;
    FleetorUnderTest fleetor;
    uint16_t port = 0;
    Counter handled;
    if (receiver == kLadderBare) {
        bare = std::make_unique<BareLoop>();
        port = bare->Port();
        handled = [loop = bare.get()] { return loop->Count(); };
    } else {
        const std::string error = receiver == kLadderSqlite
                                      ? fleetor.Start(kDatabase, "ladder-sqlite")
                                      : fleetor.Start(kPostgres, "ladder-postgresql");
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        port = fleetor.Port();
        handled = fleetor.Handled();
    }
    LadderResult& result = g_ladder[receiver];
    for (auto _ : state) {
        bool held = true;
        for (size_t i = 0; i < std::size(kLadder); ++i) {
            const Rung r = Climb(port, handled, kLadder[i]);
            result.rungs[i] = r;
            // A rate the sender did not keep is no rate the receiver held.
            held = held && r.stored == r.sent && r.reached >= 0.95 * kLadder[i];
            if (held) result.zeroLoss = kLadder[i];
        }
        result.burst = Burst(port, handled);
        result.ran = true;
        state.counters["zero_loss_per_s"] = result.zeroLoss;
        const double bareRate = g_ladder[kLadderBare].zeroLoss;
        if (receiver != kLadderBare && bareRate > 0)
            state.counters["ratio_to_bare"] = result.zeroLoss / bareRate;
        state.counters["burst_5000_received"] = static_cast<double>(result.burst);
    }
}

std::string Thousands(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

// The ladder's table: rows stored against datagrams sent at each rate, in Markdown.
void PrintLadder() {
    std::vector<int> ran;
    for (int r = 0; r < kLadderReceivers; ++r) {
        if (g_ladder[r].ran) ran.push_back(r);
    }
    if (ran.empty()) return;
    std::string table =
        "\nDatabase ladder: rows stored / datagrams sent (seconds from the last "
        "send to the last row)\n\n| rate/s |";
    for (int r : ran) table += std::string(" ") + kLadderNames[r] + " |";
    table += "\n|---|";
    for (size_t i = 0; i < ran.size(); ++i) table += "---|";
    table += "\n";
    char lag[32];
    for (size_t i = 0; i < std::size(kLadder); ++i) {
        table += "| " + Thousands(static_cast<int64_t>(kLadder[i])) + " |";
        for (int r : ran) {
            const Rung& rung = g_ladder[r].rungs[i];
            std::snprintf(lag, sizeof lag, " (%.2f s)", rung.lag);
            table += " " + Thousands(rung.stored) + " / " + Thousands(rung.sent) + lag;
            if (rung.reached < 0.95 * kLadder[i])
                table += ", the sender kept " + Thousands(static_cast<int64_t>(rung.reached));
            table += " |";
        }
        table += "\n";
    }
    table += "| burst |";
    for (int r : ran)
        table += " " + Thousands(g_ladder[r].burst) + " / " + Thousands(kBurst) + " |";
    table += "\n| zero-loss rate |";
    const double bareRate = g_ladder[kLadderBare].ran ? g_ladder[kLadderBare].zeroLoss : 0;
    for (int r : ran) {
        table += " " + Thousands(static_cast<int64_t>(g_ladder[r].zeroLoss));
        if (r != kLadderBare && bareRate > 0) {
            std::snprintf(lag, sizeof lag, " (%.2f of the bare loop)",
                          g_ladder[r].zeroLoss / bareRate);
            table += lag;
        }
        table += " |";
    }
    std::printf("%s\n", table.c_str());
}

// The outage rungs.
enum OutageKind { kStopServer, kHoldLock, kRefuseRows };

struct OutageCase {
    const char* name;
    Output database;  // kDatabase (SQLite) or kPostgres
    OutageKind kind;
    double rate;                // datagrams a second
    std::chrono::seconds send;  // how long the stream lasts
    std::chrono::seconds at;    // when, from the stream's start, the outage begins
    std::chrono::seconds hold;  // and how long it lasts
};

// One SQLite case, and first: the bench's own connections keep the first SQLite data source
// they were given for the rest of the run (unixODBC), as in the ladder.
const OutageCase kOutages[] = {
    {"table lock 5 s at 10,000/s, SQLite", kDatabase, kHoldLock, 10000, 10s, 2s, 5s},
    {"PostgreSQL stopped 5 s at 2,000/s", kPostgres, kStopServer, 2000, 20s, 5s, 5s},
    {"PostgreSQL stopped 5 s at 10,000/s", kPostgres, kStopServer, 10000, 10s, 2s, 5s},
    {"table lock 12 s at 2,000/s, PostgreSQL", kPostgres, kHoldLock, 2000, 20s, 4s, 12s},
    {"table lock 5 s at 10,000/s, PostgreSQL", kPostgres, kHoldLock, 10000, 10s, 2s, 5s},
    {"1 in 50 refused at 2,000/s, PostgreSQL", kPostgres, kRefuseRows, 2000, 1s, 0s, 0s},
};
// A refusing rule takes every datagram whose number is a multiple of this.
constexpr int64_t kRefusedEvery = 50;
// After the stream the rows are counted once none came for this long (a server that waits for
// its database retries within a few seconds), at the latest after kOutageMaxWait.
constexpr auto kOutageIdle = 6s;
constexpr auto kOutageMaxWait = 180s;

struct OutageResult {
    bool ran = false;
    int64_t sent = 0;
    int64_t good = 0;    // datagrams the database's rules let in
    int64_t stored = 0;  // distinct datagrams with a row
    int64_t twice = 0;   // rows more than one per datagram
    int64_t kernelDrops = -1;
    double catchUp = 0;  // seconds from the last send to the last row
};
OutageResult g_outages[std::size(kOutages)];

// Datagrams of the outage stream: rows counted, distinct.
struct MarkedRows {
    int64_t rows = -1;
    int64_t distinct = -1;
};

MarkedRows CountMarkedRows() {
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-count"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("bench-count"));
        db.setDatabaseName(QStringLiteral("Quorvane"));
    }
    if (!db.isOpen() && !db.open()) return {};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT \"Data\") FROM \"Incoming Data\" "
                               "WHERE \"Data\" LIKE '%|1|OUT%' OR \"Data\" LIKE '%|1|BAD%'")) ||
        !q.next()) {
        // The server was restarted under the connection: connect again next time.
        db.close();
        return {};
    }
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

void BM_Outage(benchmark::State& state) {
    const size_t index = static_cast<size_t>(state.range(0));
    const OutageCase& c = kOutages[index];
    state.SetLabel(c.name);
    FleetorUnderTest fleetor;
    const std::string error =
        fleetor.Start(c.database, "outage-" + std::to_string(index) +
                                      (c.database == kPostgres ? "-postgresql" : "-sqlite"));
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (c.kind == kRefuseRows) {
        std::string why;
        testing_support::QueryRows(
            QStringLiteral("Quorvane"),
            c.database == kPostgres
                ? QStringLiteral("ALTER TABLE \"Incoming Data\" ADD CONSTRAINT refused CHECK "
                                 "(\"Data\" NOT LIKE '%BAD%')")
                : QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" WHEN "
                                 "NEW.\"Data\" LIKE '%BAD%' BEGIN SELECT RAISE(ABORT, "
                                 "'refused'); END"),
            why);
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    OutageResult& result = g_outages[index];
    for (auto _ : state) {
        const int64_t dropsBefore =
            std::max<int64_t>(0, testing_support::KernelDrops(fleetor.Port()));
        result.sent = static_cast<int64_t>(c.rate * std::chrono::duration<double>(c.send).count());
        result.good = c.kind == kRefuseRows
                          ? result.sent - (result.sent + kRefusedEvery - 1) / kRefusedEvery
                          : result.sent;
        const bool refusing = c.kind == kRefuseRows;
        const DatagramText text = [refusing](int64_t i, char* buffer) {
            const char* marker = refusing && i % kRefusedEvery == 0 ? "BAD" : "OUT";
            const int n = std::snprintf(buffer, 256, "12|50|-12312345|4925000|43200|1|%s%07lld",
                                        marker, static_cast<long long>(i));
            return std::string_view(buffer, static_cast<size_t>(n));
        };
        // The outage, on a thread of its own, at its time within the stream.
        std::string outageError;
        std::thread outage([&c, &outageError] {
            if (c.kind == kRefuseRows) return;
            std::this_thread::sleep_for(c.at);
            if (c.kind == kStopServer) {
                outageError = testing_support::PostgresServer("down", PostgresState());
                std::this_thread::sleep_for(c.hold);
                const std::string up = testing_support::PostgresServer("up", PostgresState());
                if (outageError.empty()) outageError = up;
            } else {
                testing_support::TableLock lock(c.database == kPostgres
                                                    ? testing_support::Database::kPostgres
                                                    : testing_support::Database::kSqlite);
                if (!lock.Held()) outageError = "the table lock was not taken";
                std::this_thread::sleep_for(c.hold);
            }
        });
        SendPaced(fleetor.Port(), result.sent, c.rate, text);
        const auto sentAt = Clock::now();
        outage.join();
        if (!outageError.empty()) {
            state.SkipWithError(outageError.c_str());
            return;
        }
        ForgetIncomingRows();
        MarkedRows rows = CountMarkedRows();
        auto changedAt = Clock::now();
        auto lastRowAt = sentAt;
        while (rows.distinct < result.good && Clock::now() - changedAt < kOutageIdle &&
               Clock::now() - sentAt < kOutageMaxWait) {
            std::this_thread::sleep_for(100ms);
            const MarkedRows now = CountMarkedRows();
            if (now.rows == rows.rows) continue;
            rows = now;
            changedAt = lastRowAt = Clock::now();
        }
        result.stored = std::max<int64_t>(0, rows.distinct);
        result.twice = std::max<int64_t>(0, rows.rows - rows.distinct);
        result.catchUp = std::chrono::duration<double>(lastRowAt - sentAt).count();
        const int64_t dropsAfter = testing_support::KernelDrops(fleetor.Port());
        result.kernelDrops = dropsAfter < 0 ? -1 : dropsAfter - dropsBefore;
        result.ran = true;
        state.counters["sent"] = static_cast<double>(result.sent);
        state.counters["stored"] = static_cast<double>(result.stored);
        state.counters["rows_lost"] = static_cast<double>(result.good - result.stored);
        state.counters["stored_twice"] = static_cast<double>(result.twice);
        state.counters["kernel_drops"] = static_cast<double>(result.kernelDrops);
    }
    ForgetIncomingRows();
}

// The outage rungs' table, in Markdown.
void PrintOutages() {
    std::string table =
        "\nOutages: datagrams sent, rows stored, good datagrams without a row, rows stored twice, "
        "datagrams the kernel dropped, seconds from the last send to the last row\n\n"
        "| case | sent | stored | lost | twice | kernel drops | catch-up |\n"
        "|---|---|---|---|---|---|---|\n";
    bool any = false;
    char seconds[32];
    for (size_t i = 0; i < std::size(kOutages); ++i) {
        const OutageResult& r = g_outages[i];
        if (!r.ran) continue;
        any = true;
        std::snprintf(seconds, sizeof seconds, "%.1f s", r.catchUp);
        table += std::string("| ") + kOutages[i].name + " | " + Thousands(r.sent) + " | " +
                 Thousands(r.stored) + " | " + Thousands(r.good - r.stored) + " | " +
                 Thousands(r.twice) + " | " + Thousands(r.kernelDrops) + " | " + seconds + " |\n";
    }
    if (any) std::printf("%s\n", table.c_str());
}

BENCHMARK(BM_BareReceiveLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Fleetor)
    ->ArgName("output")
    ->Arg(kDailyFile)
    ->Arg(kPositionFile)
    ->Arg(kTcpMap)
    ->Arg(kDatabase)
    ->Arg(kPostgres)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// The bare loop first: the others' ratios are to its figure.
BENCHMARK(BM_DatabaseLadder)
    ->ArgName("receiver")
    ->Arg(kLadderBare)
    ->Arg(kLadderSqlite)
    ->Arg(kLadderPostgres)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_Outage)
    ->ArgName("case")
    ->DenseRange(0, static_cast<int>(std::size(kOutages)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintLadder();
    PrintOutages();
    ForgetIncomingRows();
    testing_support::PostgresServer("stop", PostgresState());
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
