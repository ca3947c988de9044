// The real Fleetor, offscreen, with a temporary Windows folder. It is started through its answer
// script (File, Start UDP Server, the port in the "Enter Port" dialog, OK); the test sends it
// datagrams on 127.0.0.1 and reads its log view from the transcript ("log <line>"), its files
// in the test's folder, and what it sends to listeners of the test on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/locale_setup.h"
#include "tests/posserver/address_points_fixture.h"
#include "tests/posserver/event_loop.h"
#include "tests/posserver/odbc_fixture.h"
#include "tests/posserver/stalling_relay.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/qt_warning_check.h"

namespace {

using testing_support::FreePort;
using testing_support::ReadFileText;
using testing_support::WriteFileText;
using testing_support::WriteThreeAddressPoints;

// Generous: the program is built with sanitizers and the machine is shared. A wait that runs
// out fails the test; nothing is asserted about how long anything took.
constexpr auto kPatience = std::chrono::seconds(60);

const std::string kValid = "12|50|-12312345|4925000|43200|1|DOOR";

std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

class FleetorRun : public testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        platform::UseCLocale();
        folder_ = std::filesystem::current_path().string();
        std::filesystem::create_directory(folder_ + "/win");
        port_ = FreePort<QUdpSocket>(1025, 5000);
        ASSERT_NE(port_, 0);
    }

    void TearDown() override {
        for (auto& p : programs_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        for (const std::string& file : errorFiles_) {
            testing_support::ExpectNoQtWarnings(file, "Fleetor", expectedQtWarnings_);
        }
        app_.reset();
    }

    void WriteSettings(const std::string& ini) { WriteFileText(folder_ + "/win/fleetor.ini", ini); }

    // Starts Fleetor with its own answer script and transcript (numbered by `n`), and lets the
    // script start the server on `port`.
    // `script` replaces the standard answers when it is given.
    QProcess& Start(quint16 port, int n = 0, const std::string& script = "") {
        const std::string tag = std::to_string(n);
        WriteFileText("answers" + tag + ".txt",
                      !script.empty()
                          ? script
                          : "command 32771\nset 1000 " + std::to_string(port) + "\npress OK\n");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // A runtime folder of its own, as a desktop session gives (a CI run as root has none).
        std::filesystem::create_directory(folder_ + "/run");
        std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_ + "/run"));
        env.insert("WINDIR", QString::fromStdString(folder_ + "/win"));
        env.insert("VX_ANSWER_SCRIPT", QString::fromStdString(folder_ + "/answers" + tag + ".txt"));
        env.insert("VX_TRANSCRIPT", QString::fromStdString(TranscriptPath(n)));
        for (const auto& [name, value] : programEnvironment_) env.insert(name, value);
        auto program = std::make_unique<QProcess>();
        errorFiles_.push_back(folder_ + "/errors" + std::to_string(errorFiles_.size()) + ".txt");
        testing_support::WatchQtMessages(*program, env, errorFiles_.back());
        program->setWorkingDirectory(QString::fromStdString(folder_));
        program->start(FLEETOR_PATH, {});
        EXPECT_TRUE(program->waitForStarted()) << "cannot start " << FLEETOR_PATH;
        programs_.push_back(std::move(program));
        return *programs_.back();
    }

    std::string TranscriptPath(int n = 0) const {
        return folder_ + "/transcript" + std::to_string(n) + ".txt";
    }

    // The lines of the log view so far.
    std::vector<std::string> Log(int n = 0) const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileText(TranscriptPath(n)));
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("log ", 0) == 0) lines.push_back(line.substr(4));
        }
        return lines;
    }

    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    bool WaitForLogLines(size_t count, int n = 0) {
        return WaitFor([&] { return Log(n).size() >= count; });
    }

    // Sends one datagram from the test's sender socket; returns the sender's port.
    quint16 Send(const QByteArray& bytes) {
        if (sender_.state() != QAbstractSocket::BoundState)
            sender_.bind(QHostAddress::LocalHost, 0);
        EXPECT_EQ(sender_.writeDatagram(bytes, QHostAddress::LocalHost, port_), bytes.size());
        return sender_.localPort();
    }

    // Sends `count` datagrams `text(i)`, `rate` a second, each when its time comes.
    void SendPaced(int count, double rate, const std::function<std::string(int)>& text) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(static_cast<int64_t>(i * 1e6 / rate)));
            Send(QByteArray::fromStdString(text(i)));
        }
    }

    // How many lines of the log are `line`.
    size_t LogCount(const std::string& line, int n = 0) const {
        const auto log = Log(n);
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }

    // Starts the server and waits until its socket is up.
    void StartServer() {
        Start(port_);
        ASSERT_TRUE(WaitFor([this] {
            for (const auto& l : Log()) {
                if (l == "Socket Successfully Created") return true;
            }
            return false;
        })) << ReadFileText(TranscriptPath());
    }

    int argc_ = 1;
    char name_[8] = "e2e";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    std::string folder_;
    quint16 port_ = 0;
    QUdpSocket sender_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    // Set for the programs started, on top of the test's own environment.
    std::vector<std::pair<QString, QString>> programEnvironment_;
    std::vector<std::string> errorFiles_;  // each run's error output
    // The starts of the Qt warnings a case brings about on purpose (ExpectNoQtWarnings).
    std::vector<std::string> expectedQtWarnings_;
};

TEST_F(FleetorRun, LogsValidInvalidAndOverlongDatagramsAndWritesTheDailyFile) {
    WriteThreeAddressPoints();
    StartServer();
    const std::string p = std::to_string(port_);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Server process starting on port " + p,
                                               "Socket Successfully Created"}));
    EXPECT_EQ(ReadFileText(folder_ + "/win/fleetor.ini"), "[Host]\r\nPortNum=" + p + "\r\n");

    const std::string from = std::to_string(Send(QByteArray::fromStdString(kValid)));
    ASSERT_TRUE(WaitForLogLines(4));
    Send("a;b");
    ASSERT_TRUE(WaitForLogLines(7));
    Send(QByteArray(201, '7'));
    ASSERT_TRUE(WaitForLogLines(8));
    Send("hello");
    ASSERT_TRUE(WaitForLogLines(10));
    const std::string rx = ", IP Addr = 127.0.0.1, Port = " + from;
    EXPECT_EQ(Log(),
              (std::vector<std::string>{
                  "Server process starting on port " + p, "Socket Successfully Created",
                  "RxData= 36" + rx, "Data = " + kValid, "RxData= 3" + rx, "Data = a;b",
                  "Incorrect Data Format", "RxData= -1" + rx, "RxData= 5" + rx, "Data = hello"}));
    EXPECT_EQ(ReadFileText(Today("VA%m%d%y.txt")),
              Today("%d/%m/%y") +
                  ", 12, 12:00:00, 1234, OAK AVE, 77, ELM ST, 49.25, -123.12345, 50, 1, DOOR;\n\n");

    // SIGTERM closes the window the normal way and the program ends.
    programs_[0]->terminate();
    ASSERT_TRUE(programs_[0]->waitForFinished(60000));
    EXPECT_EQ(programs_[0]->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programs_[0]->exitCode(), 0);
}

TEST_F(FleetorRun, ABurstOfDatagramsSentAtOnceIsHandledWhole) {
    // 500 datagrams from ten vehicles as fast as the socket takes them: they wait in the
    // server's receive buffer and every one reaches the log, the daily file and the list.
    WriteThreeAddressPoints();
    WriteSettings("[VEXMOOR]\r\nVexmoorEnable=1\r\n");
    StartServer();
    constexpr int kBurst = 500;
    for (int i = 0; i < kBurst; ++i)
        Send(QByteArray::fromStdString(std::to_string(i % 10) +
                                       "|50|-12312345|4925000|43200|1|DOOR"));
    const auto records = [] {
        const std::string daily = ReadFileText(Today("VA%m%d%y.txt"));
        size_t n = 0;
        for (size_t at = daily.find(";\n\n"); at != std::string::npos;
             at = daily.find(";\n\n", at + 1))
            ++n;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return records() >= kBurst; })) << records();
    EXPECT_EQ(records(), size_t{kBurst});
    std::string list;
    for (int id = 9; id >= 0; --id) list += "49.25 -123.12345 open " + std::to_string(id) + "\n";
    ASSERT_TRUE(WaitFor([&] { return ReadFileText("file.gps") == list; }))
        << ReadFileText("file.gps");
    ASSERT_TRUE(WaitFor([&] {
        size_t n = 0;
        for (const auto& l : Log()) n += l.rfind("Data = ", 0) == 0;
        return n == kBurst;
    }));
}

TEST_F(FleetorRun, ABurstOfMixedDatagramsIsLoggedAndWrittenInTheOrderSent) {
    // 300 datagrams sent at once wait in the socket and are read many at a time: the log view
    // shows every one's lines and the daily file every valid one's record, in the order sent.
    WriteThreeAddressPoints();
    StartServer();
    std::vector<std::string> expectedLog = Log();
    std::string expectedDaily;
    quint16 from = 0;
    for (int i = 0; i < 300; ++i) {
        const int seconds = 40000 + i;
        std::string d;
        switch (i % 5) {
            case 0:
                d = "a;b";
                break;
            case 1:
                d = std::string(201, '7');
                break;
            case 2:
                d = "hello";
                break;
            default:
                d = "12|50|-12312345|4925000|" + std::to_string(seconds) + "|1|DOOR";
                break;
        }
        from = Send(QByteArray::fromStdString(d));
        const std::string rx = ", IP Addr = 127.0.0.1, Port = " + std::to_string(from);
        if (d.size() > 200) {
            expectedLog.push_back("RxData= -1" + rx);
            continue;
        }
        expectedLog.push_back("RxData= " + std::to_string(d.size()) + rx);
        expectedLog.push_back("Data = " + d);
        if (d == "a;b") expectedLog.push_back("Incorrect Data Format");
        if (d.find('|') == std::string::npos) continue;
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                      seconds % 60);
        expectedDaily += Today("%d/%m/%y") + ", 12, " + time +
                         ", 1234, OAK AVE, 77, ELM ST, 49.25, -123.12345, 50, 1, DOOR;\n\n";
    }
    ASSERT_TRUE(WaitForLogLines(expectedLog.size())) << Log().size();
    EXPECT_EQ(Log(), expectedLog);
    ASSERT_TRUE(WaitFor([&] { return ReadFileText(Today("VA%m%d%y.txt")) == expectedDaily; }))
        << ReadFileText(Today("VA%m%d%y.txt"));
}

TEST_F(FleetorRun, PositionFileListsTwoVehiclesNewestFirstHeardFirst) {
    WriteThreeAddressPoints();
    WriteSettings("[GMT]\r\nTimeDiff=5\r\n[VEXMOOR]\r\nVexmoorEnable=1\r\n");
    StartServer();
    // Invalid ones first: none of them may reach the position file. The accepted area is
    // longitude -125 to -121 and latitude 47 to 51 (means -123 and 49, deviation 2).
    const char* const invalid[] = {
        "12|125|-12312345|4925000|43200|1|DOOR",     // speed 200
        "12345|50|-12312345|4925000|43200|1|DOOR",   // five-character id
        "1\r\n2|50|-12312345|4925000|43200|1|DOOR",  // a line break in the id
        "12|50|-12312345|4925000|43200",             // five fields
        "12|50|-12501000|4925000|43200|1|DOOR",      // west of the area
        "12|50|-12099000|4925000|43200|1|DOOR",      // east of it
        "12|50|-12312345|5101000|43200|1|DOOR",      // north of it
        "12|50|-12312345|4699000|43200|1|DOOR",      // south of it
    };
    for (const char* bad : invalid) Send(bad);
    ASSERT_TRUE(WaitFor([this, &invalid] {
        size_t n = 0;
        for (const auto& l : Log()) n += l == "Incorrect Data Format";
        return n == std::size(invalid);
    }));
    EXPECT_FALSE(std::filesystem::exists("file.gps"));

    // Valid ones just inside the four bounds, one with an empty id.
    Send(QByteArray::fromStdString(kValid));
    Send("7|124|-12499000|4701000|3000|0|");  // west and south
    Send("|50|-12101000|5099000|43200|1|");   // east and north, no id
    const std::string expected =
        "50.99 -121.01 open \n"
        "47.01 -124.99 close 7\n"
        "49.25 -123.12345 open 12\n";
    ASSERT_TRUE(WaitFor([&] { return ReadFileText("file.gps") == expected; }))
        << ReadFileText("file.gps");
    // Speed 124 x 1.6 = 198 and 3000 seconds less 5 hours = 19:50 go to the daily file.
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText(Today("VA%m%d%y.txt")).find("7, 19:50:00") != std::string::npos;
    }));
}

// The corrections of the settings move every position: LatCorr 25 and LongCorr -40 (in 0.0001
// degree) make latitude 4,925,000 x 0.00001 = 49.25 into 49.25 + 0.0025 = 49.2525 and longitude
// -12,312,345 x 0.00001 = -123.12345 into -123.12345 - 0.004 = -123.12745, in the position file
// and in the daily file.
TEST_F(FleetorRun, CorrectionsMoveThePositionInEveryOutput) {
    WriteThreeAddressPoints();
    WriteSettings("[Map]\r\nLatCorr=25\r\nLongCorr=-40\r\n[VEXMOOR]\r\nVexmoorEnable=1\r\n");
    StartServer();
    Send(QByteArray::fromStdString(kValid));
    ASSERT_TRUE(WaitFor([&] { return ReadFileText("file.gps") == "49.2525 -123.12745 open 12\n"; }))
        << ReadFileText("file.gps");
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText(Today("VA%m%d%y.txt")).find(", 49.2525, -123.12745, 50, 1, DOOR;") !=
               std::string::npos;
    })) << ReadFileText(Today("VA%m%d%y.txt"));
}

TEST_F(FleetorRun, TcpMapMessageAndRedirectReachTheirListeners) {
    WriteThreeAddressPoints();
    QTcpServer map;
    const quint16 mapPort = FreePort<QTcpServer>(1024, 10000);
    ASSERT_TRUE(map.listen(QHostAddress::LocalHost, mapPort));
    QUdpSocket peer;
    const quint16 peerPort = FreePort<QUdpSocket>(1025, 9999);
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, peerPort));
    WriteSettings("[Map]\r\nTCPMapUpdate=TRUE\r\nTCPMapPort=" + std::to_string(mapPort) +
                  "\r\n[GMT]\r\nTimeDiff=5\r\n[Redirect]\r\nEnabled=TRUE\r\nPortNum=" +
                  std::to_string(peerPort) + "\r\nIPAddr=127.0.0.1\r\n");
    StartServer();
    ASSERT_TRUE(WaitFor([&] { return map.hasPendingConnections(); }));
    QTcpSocket* link = map.nextPendingConnection();

    Send(QByteArray::fromStdString(kValid));
    QByteArray message;
    const QByteArray expected =
        QByteArray::fromStdString("12*" + Today("%m/%d/%Y") + "*7:00*-123.12345*49.25*1*80");
    ASSERT_TRUE(WaitFor([&] {
        message += link->readAll();
        return message.size() >= expected.size();
    }));
    EXPECT_EQ(message, expected);

    Send("hello");
    std::vector<QByteArray> resent;
    ASSERT_TRUE(WaitFor([&] {
        while (peer.hasPendingDatagrams()) resent.push_back(peer.receiveDatagram().data());
        return resent.size() >= 2;
    }));
    EXPECT_EQ(resent[0], QByteArray::fromStdString(kValid));
    EXPECT_EQ(resent[1], QByteArray("hello"));
    ASSERT_TRUE(WaitForLogLines(8));
    const auto log = Log();
    EXPECT_EQ(log[4], "Data ReSent");
    EXPECT_EQ(log[7], "Data ReSent");
    EXPECT_FALSE(std::filesystem::exists("file.gps"));
}

TEST_F(FleetorRun, PortDialogChecksItsFieldAndTheServerStartsOnce) {
    // A port above 5000 and no number at all get their boxes (each answered OK) and the dialog
    // stays until Cancel; then a good port starts the server, and a second Start does nothing.
    const std::string p = std::to_string(port_);
    Start(port_, 0,
          "command 32771\nset 1000 5001\npress OK\npress OK\nset 1000 x\npress OK\npress OK\n"
          "press CANCEL\n"
          "command 32771\nset 1000 " +
              p +
              "\npress OK\ncommand 32771\ncommand 57664\n"
              "press OK\n");
    ASSERT_TRUE(WaitFor([this] {
        return ReadFileText(TranscriptPath()).find("dialog-end 100") != std::string::npos;
    })) << ReadFileText(TranscriptPath());
    // The status bar has its message pane only: no empty lock-key indicators beside it.
    EXPECT_EQ(ReadFileText(TranscriptPath()),
              "status 0 \nstatus 0 Ready\n"
              "command 32771\n"
              "dialog 130 Enter Port\n"
              "box OK [Fleetor] Please enter an integer between 1025 and 5000.\n"
              "box OK [Fleetor] Please enter a positive integer.\n"
              "dialog-end 130 2\n"
              "command 32771\n"
              "dialog 130 Enter Port\n"
              "dialog-end 130 1\n"
              "log Server process starting on port " +
                  p +
                  "\n"
                  "log Socket Successfully Created\n"
                  "command 32771 disabled\n"
                  "command 57664\n"
                  "dialog 100 About Fleetor\n"
                  "dialog-end 100 1\n");
}

TEST_F(FleetorRun, ASecondServerOnTheSamePortFails) {
    StartServer();
    Start(port_, 1);
    ASSERT_TRUE(WaitFor([this] {
        return ReadFileText(TranscriptPath(1)).find("Error Starting Socket") != std::string::npos;
    }));
    EXPECT_NE(ReadFileText(TranscriptPath(1))
                  .find("box OK [Fleetor] Error Starting Socket, error 10048\n"),
              std::string::npos)
        << ReadFileText(TranscriptPath(1));
}

TEST_F(FleetorRun, MissingAddressPointsAreLoggedForEveryDatagramAndShownOnce) {
    StartServer();
    Send(QByteArray::fromStdString(kValid));
    Send(QByteArray::fromStdString(kValid));
    // The daily record is appended after the notice is logged, and the box may come after
    // both: wait for all three.
    const std::string daily = Today("%d/%m/%y") + ", \n" + Today("%d/%m/%y") + ", \n";
    const std::string box = "box OK [Fleetor] db_file_name failed opening\n";
    ASSERT_TRUE(WaitFor([this, &daily, &box] {
        size_t n = 0;
        for (const auto& l : Log()) n += l == "db_file_name failed opening";
        return n == 2 && ReadFileText(Today("VA%m%d%y.txt")) == daily &&
               ReadFileText(TranscriptPath()).find(box) != std::string::npos;
    })) << ReadFileText(Today("VA%m%d%y.txt"))
        << ReadFileText(TranscriptPath());
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_EQ(transcript.find(box, transcript.find(box) + 1), std::string::npos) << transcript;
}

struct DatabaseCase {
    std::string name;
    testing_support::Database database;
};

// The database cases, run on each database from this one table; on PostgreSQL they skip,
// saying why, only when the test command has no server for them.
class FleetorOnDatabase : public FleetorRun, public testing::WithParamInterface<DatabaseCase> {
  protected:
    void SetUp() override {
        FleetorRun::SetUp();
        if (GetParam().database == testing_support::Database::kPostgres &&
            !testing_support::PostgresUnavailable().empty())
            GTEST_SKIP() << testing_support::PostgresUnavailable();
    }
};

// Rows equal cell by cell, numbers within a billionth: a driver may pass a double to its
// database with fewer digits (SQLite's gives 15, so 49.25000000000001 is stored as 49.25).
testing::AssertionResult SameRows(const std::vector<std::vector<std::string>>& actual,
                                  const std::vector<std::vector<std::string>>& expected) {
    const auto number = [](const std::string& text, double& value) {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size();
    };
    bool same = actual.size() == expected.size();
    for (size_t r = 0; same && r < actual.size(); ++r) {
        same = actual[r].size() == expected[r].size();
        for (size_t c = 0; same && c < actual[r].size(); ++c) {
            double a = 0, e = 0;
            same = actual[r][c] == expected[r][c] ||
                   (number(actual[r][c], a) && number(expected[r][c], e) &&
                    std::fabs(a - e) <= 1e-9 * std::max(1.0, std::fabs(e)));
        }
    }
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << "\n  expected\n"
                                       << testing::PrintToString(expected);
}

const std::vector<DatabaseCase> kDatabases = {
    {"SQLite", testing_support::Database::kSqlite},
    {"PostgreSQL", testing_support::Database::kPostgres},
};

// The same datagrams give the same rows (values as text; the database's own types) and log
// lines on both databases; an invalid datagram gives a row of NULLs; SQL in an id is stored as
// it is.
TEST_P(FleetorOnDatabase, RowsAfterValidInvalidAndSqlTextDatagrams) {
    ASSERT_EQ(testing_support::SetUpOdbc(folder_, GetParam().database), "");
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    StartServer();
    const std::string sql = "';--|50|-12312345|4925000|43200|1|x'); DROP TABLE \"VEHICLE\"; --";
    Send(QByteArray::fromStdString(kValid));
    Send("7|100|-12300000|4900000|3600|0|LOAD");
    Send("a;b");
    Send(QByteArray::fromStdString(sql));
    ASSERT_TRUE(WaitFor([this] {
        size_t n = 0;
        for (const auto& l : Log()) n += l == "Database Updated";
        return n == 4;
    })) << ReadFileText(TranscriptPath());
    std::vector<std::string> log;
    for (const auto& l : Log()) {
        if (l.rfind("RxData", 0) != 0) log.push_back(l);
    }
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Server process starting on port " + std::to_string(port_),
                       "Socket Successfully Created", "Table opened Successfully",
                       "Current Location table opened", "Data = " + kValid, "Database Updated",
                       "Data = 7|100|-12300000|4900000|3600|0|LOAD", "Opening Current Table",
                       "Database Updated", "Data = a;b", "Incorrect Data format",
                       "Database Updated", "Data = " + sql, "Database Updated"}));
    std::string error;
    const auto incoming = testing_support::QueryRows(
        "Quorvane",
        "SELECT \"Data\", \"State\", \"Velocity\", \"Longitude\", \"Lattitude\", \"Time\", "
        "\"VehicleID\", CASE WHEN \"Date\" IS NULL THEN 1 ELSE 0 END FROM \"Incoming Data\" "
        "ORDER BY \"Date\", \"Time\", \"VehicleID\"",
        error);
    EXPECT_EQ(error, "");
    auto expected = std::vector<std::vector<std::string>>{
        {kValid, "1", "80", "-123.12345", "49.25", "12:00", "12", "0"},
        {"7|100|-12300000|4900000|3600|0|LOAD", "0", "160", "-123", "49", "1:00", "7", "0"},
        {"NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "1"},
        {sql, "1", "80", "-123.12345", "49.25", "12:00", "';--", "0"}};
    std::sort(expected.begin(), expected.end());
    auto sorted = incoming;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(SameRows(sorted, expected));
    const auto vehicle = testing_support::QueryRows(
        "Mapping",
        "SELECT \"LONGITUDE\", \"VELOCITY\", \"STATE\", \"VEHICLE_ID\", \"TIME\", "
        "\"LATTITUDE\", CASE WHEN \"DATE\" IS NULL THEN 1 ELSE 0 END FROM \"VEHICLE\"",
        error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(SameRows(vehicle, {{"-123.12345", "80", "1", "0", "12:00", "49.25", "0"}}));
    // The connection string is never logged.
    EXPECT_EQ(ReadFileText(TranscriptPath()).find("DSN"), std::string::npos);
}

// The time field of the stream's first datagram; datagram i has kStreamTime + i.
constexpr int kStreamTime = 40000;

// The stream's datagrams: valid, each with a marker of its own.
std::string Marked(int i, const char* marker = "OUT") {
    return std::to_string(i % 10) + "|50|-12312345|4925000|" + std::to_string(kStreamTime + i) +
           "|1|" + marker + std::to_string(i);
}

// The rows of the stream in "Incoming Data": all, and distinct.
std::pair<size_t, size_t> StreamRows() {
    std::string error;
    const auto rows = testing_support::QueryRows(
        "Quorvane",
        "SELECT COUNT(*), COUNT(DISTINCT \"Data\") FROM \"Incoming Data\" WHERE \"Data\" "
        "LIKE '%|1|OUT%' OR \"Data\" LIKE '%|1|BAD%'",
        error);
    if (!error.empty() || rows.empty()) return {0, 0};
    return {std::stoul(rows[0][0]), std::stoul(rows[0][1])};
}

// The datagrams of the stream whose row is in the spool file's `bytes`: a row is found by its time
// field, kStreamTime + i, which no other field holds, the field before "|1|OUT" in its "Data".
std::vector<int> StreamRowsInSpool(const std::string& bytes) {
    const std::string marker = "|1|OUT";
    std::vector<int> found;
    for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
        const size_t bar = at == 0 ? std::string::npos : bytes.rfind('|', at - 1);
        int field = 0;
        if (bar != std::string::npos &&
            std::from_chars(bytes.data() + bar + 1, bytes.data() + at, field).ptr ==
                bytes.data() + at &&
            field >= kStreamTime)
            found.push_back(field - kStreamTime);
    }
    return found;
}

// A rule of the site's refuses one datagram in 50, the batches of a stream among the others: only
// the refused rows are left out, each with its reason and "No Records Changed" after its data;
// every other one is stored once and logged "Database Updated".
TEST_P(FleetorOnDatabase, ARowTheSiteRefusesIsTheOnlyOneLeftOut) {
    ASSERT_EQ(testing_support::SetUpOdbc(folder_, GetParam().database), "");
    std::string error;
    testing_support::QueryRows(
        "Quorvane",
        GetParam().database == testing_support::Database::kPostgres
            ? "ALTER TABLE \"Incoming Data\" ADD CONSTRAINT refused CHECK (\"Data\" NOT LIKE "
              "'%BAD%')"
            : "CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" WHEN NEW.\"Data\" LIKE "
              "'%BAD%' BEGIN SELECT RAISE(ABORT, 'refused'); END",
        error);
    ASSERT_EQ(error, "");
    // Qt's ODBC driver reports each statement the database refused.
    expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement"};
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    StartServer();
    constexpr int kSent = 500;
    const auto text = [](int i) { return Marked(i, i % 50 == 0 ? "BAD" : "OUT"); };
    SendPaced(kSent, 500, text);
    constexpr size_t kRefused = kSent / 50;
    ASSERT_TRUE(WaitFor([&] {
        return LogCount("Database Updated") + LogCount("No Records Changed") == kSent;
    })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("No Records Changed"), kRefused);
    // The refused rows' results come in their order, each its reason and then "No Records
    // Changed", after its datagram's data (while rows wait, later datagrams may come between).
    const auto log = Log();
    auto from = log.begin();
    for (int i = 0; i < kSent; i += 50) {
        SCOPED_TRACE(text(i));
        const auto data = std::find(log.begin(), log.end(), "Data = " + text(i));
        const auto reason = std::find_if(from, log.end(), [](const std::string& l) {
            return l.rfind("Data source Quorvane, table \"Incoming Data\": ", 0) == 0;
        });
        ASSERT_LT(reason + 1, log.end());
        EXPECT_LT(data, reason);
        EXPECT_EQ(*(reason + 1), "No Records Changed");
        from = reason + 1;
    }
    EXPECT_EQ(StreamRows(), std::make_pair(kSent - kRefused, kSent - kRefused));
    EXPECT_EQ(testing_support::KernelDrops(port_), 0);
}

// A site's rule written as a trigger refuses every row of one vehicle ("3") with an exception of
// its own (on PostgreSQL SQLSTATE P0001, neither a data exception nor a constraint): only that
// vehicle's rows are left out, each with its reason and "No Records Changed", and every row after
// them is stored.
TEST_P(FleetorOnDatabase, ATriggersExceptionForOneVehicleLeavesOutOnlyItsRows) {
    ASSERT_EQ(testing_support::SetUpOdbc(folder_, GetParam().database), "");
    std::string error;
    if (GetParam().database == testing_support::Database::kPostgres) {
        testing_support::QueryRows(
            "Quorvane",
            "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused by the "
            "check'; END $$ LANGUAGE plpgsql",
            error);
        ASSERT_EQ(error, "");
        testing_support::QueryRows(
            "Quorvane",
            "CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" FOR EACH ROW WHEN "
            "(NEW.\"VehicleID\" = '3') EXECUTE FUNCTION refuse()",
            error);
    } else {
        testing_support::QueryRows(
            "Quorvane",
            "CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" WHEN NEW.\"VehicleID\" = "
            "'3' BEGIN SELECT RAISE(ABORT, 'refused by the check'); END",
            error);
    }
    ASSERT_EQ(error, "");
    expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement"};
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    StartServer();
    constexpr int kSent = 300;
    SendPaced(kSent, 300, [](int i) { return Marked(i); });
    constexpr size_t kRefused = kSent / 10;
    ASSERT_TRUE(WaitFor([&] {
        return LogCount("Database Updated") + LogCount("No Records Changed") == kSent;
    })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("No Records Changed"), kRefused);
    size_t reasons = 0;
    for (const auto& l : Log()) {
        if (l.rfind("Data source Quorvane, table \"Incoming Data\": ", 0) == 0) {
            ++reasons;
            EXPECT_NE(l.find("refused by the check"), std::string::npos) << l;
        }
    }
    EXPECT_EQ(reasons, kRefused);
    EXPECT_EQ(StreamRows(), std::make_pair(kSent - kRefused, kSent - kRefused));
    EXPECT_EQ(
        testing_support::QueryRows(
            "Quorvane", "SELECT COUNT(*) FROM \"Incoming Data\" WHERE \"VehicleID\" = '3'", error),
        (std::vector<std::vector<std::string>>{{"0"}}));
    EXPECT_EQ(error, "");
}

struct TableWideCase {
    std::string name;
    testing_support::Database database;
    std::vector<std::string> refuse;  // statements that make the table refuse every row
    std::vector<std::string> undo;    // and that take it back
};

class FleetorTableWideRefusal : public FleetorRun,
                                public testing::WithParamInterface<TableWideCase> {
  protected:
    void SetUp() override {
        FleetorRun::SetUp();
        if (GetParam().database == testing_support::Database::kPostgres &&
            !testing_support::PostgresUnavailable().empty())
            GTEST_SKIP() << testing_support::PostgresUnavailable();
    }
};

// The table refuses every row alike, for a while: no row is left out; the rows wait as in an
// outage, the reason and "Rows waiting for the database" logged once each, and every row is
// stored once the table takes rows again.
TEST_P(FleetorTableWideRefusal, KeepsTheRowsWaitingUntilTheTableTakesRowsAgain) {
    ASSERT_EQ(testing_support::SetUpOdbc(folder_, GetParam().database), "");
    std::string error;
    for (const std::string& sql : GetParam().refuse) {
        testing_support::QueryRows("Quorvane", QString::fromStdString(sql), error);
        ASSERT_EQ(error, "") << sql;
    }
    expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement",
                           "QODBCResult::prepare: Unable to prepare statement"};
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    StartServer();
    constexpr int kSent = 200;
    SendPaced(kSent, 200, [](int i) { return Marked(i); });
    const auto reasons = [this] {
        size_t n = 0;
        for (const auto& l : Log()) n += l.rfind("Data source Quorvane, table ", 0) == 0;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] {
        size_t data = 0;
        for (const auto& l : Log()) data += l.rfind("Data = ", 0) == 0;
        return data == kSent && LogCount("Rows waiting for the database") == 1 && reasons() == 1;
    })) << ReadFileText(TranscriptPath());
    // Tried again every second meanwhile.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(LogCount("No Records Changed"), 0u) << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("Database Updated"), 0u);
    EXPECT_EQ(reasons(), 1u) << ReadFileText(TranscriptPath());

    for (const std::string& sql : GetParam().undo) {
        testing_support::QueryRows("Quorvane", QString::fromStdString(sql), error);
        ASSERT_EQ(error, "") << sql;
    }
    ASSERT_TRUE(WaitFor([&] {
        return LogCount("Database caught up: " + std::to_string(kSent) + " waiting rows stored") ==
               1;
    })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("Database Updated"), size_t{kSent});
    EXPECT_EQ(LogCount("No Records Changed"), 0u);
    EXPECT_EQ(LogCount("Rows waiting for the database"), 1u);
    EXPECT_EQ(reasons(), 1u);
    EXPECT_EQ(StreamRows(), std::make_pair(size_t{kSent}, size_t{kSent}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FleetorTableWideRefusal,
    testing::ValuesIn(std::vector<TableWideCase>{
        {"PostgreSQL_TriggerForEveryRow",
         testing_support::Database::kPostgres,
         {"CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'closed for "
          "maintenance'; END $$ LANGUAGE plpgsql",
          "CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" FOR EACH ROW EXECUTE "
          "FUNCTION refuse()"},
         {"DROP TRIGGER refused ON \"Incoming Data\""}},
        {"PostgreSQL_TableRenamed",
         testing_support::Database::kPostgres,
         {"ALTER TABLE \"Incoming Data\" RENAME TO \"Incoming Data Moved\""},
         {"ALTER TABLE \"Incoming Data Moved\" RENAME TO \"Incoming Data\""}},
        {"SQLite_TriggerForEveryRow",
         testing_support::Database::kSqlite,
         {"CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" BEGIN SELECT RAISE(ABORT, "
          "'closed for maintenance'); END"},
         {"DROP TRIGGER refused"}},
    }),
    testing_support::CaseName());

// Another program holds the strongest lock on "Incoming Data" for longer than the server's
// statement time limit (5 s) in the middle of a stream: every datagram is read (the kernel drops
// none), the log goes on, and every row is stored once the lock goes.
TEST_P(FleetorOnDatabase, ALockLongerThanTheStatementLimitLosesNothing) {
    ASSERT_EQ(testing_support::SetUpOdbc(folder_, GetParam().database), "");
    expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement"};
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    StartServer();
    constexpr int kSent = 3000;
    std::string lockError;
    const testing_support::Database database = GetParam().database;
    std::thread lock([&lockError, database] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        testing_support::TableLock held(database);
        if (!held.Held()) lockError = "the lock was not taken";
        std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    });
    SendPaced(kSent, 400, [](int i) { return Marked(i); });
    lock.join();
    ASSERT_EQ(lockError, "");
    ASSERT_TRUE(WaitFor([&] { return LogCount("Database Updated") == kSent; }))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("No Records Changed"), 0u);
    EXPECT_EQ(LogCount("Rows waiting for the database"), 1u);
    EXPECT_EQ(StreamRows(), std::make_pair(size_t{kSent}, size_t{kSent}));
    EXPECT_EQ(testing_support::KernelDrops(port_), 0);
    // The log said when rows waited and when the database caught up, once each, and the status
    // bar counted them meanwhile.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& l : Log()) {
            if (l.rfind("Database caught up: ", 0) == 0) return true;
        }
        return false;
    })) << ReadFileText(TranscriptPath());
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_NE(transcript.find(" rows waiting for the database\n"), std::string::npos);
    EXPECT_NE(transcript.rfind("status 0 Ready\n"), std::string::npos);
    EXPECT_GT(transcript.rfind("status 0 Ready\n"), transcript.rfind(" rows waiting for the"));
}

INSTANTIATE_TEST_SUITE_P(Databases, FleetorOnDatabase, testing::ValuesIn(kDatabases),
                         testing_support::CaseName());

// Stops its own PostgreSQL server (not the one the other cases share) when the test ends.
struct OwnServer {
    std::string state;
    ~OwnServer() {
        if (!state.empty()) testing_support::PostgresServer("stop", state);
    }
    // Starts the server with the data sources of the case in `folder` on it; "" or what went
    // wrong.
    std::string Start(const std::string& folder) const {
        const std::string error = testing_support::PostgresServer("start", state);
        return error.empty()
                   ? testing_support::SetUpOdbc(folder, testing_support::Database::kPostgres, state)
                   : error;
    }
};

// The cases that stop a database server of their own.
class FleetorOnPostgres : public FleetorOnDatabase {
  protected:
    // Starts `server` with the case's databases, stops it, and starts Fleetor with the database
    // on.
    void StartWithTheDatabaseDown(const OwnServer& server) {
        ASSERT_EQ(server.Start(folder_), "");
        ASSERT_EQ(testing_support::PostgresServer("down", server.state), "");
        // Qt's ODBC driver reports each statement that the server's stop broke off, and, when
        // the break comes while it reads a result's columns, each column it could not describe;
        // the log view says what became of the record.
        expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement",
                               "\"qMakeField: Unable to"};
        WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
        StartServer();
    }
};

// The database is down when the server starts: the reason is logged once, and the first
// datagram's row waits. Once the database is up, the row is stored. Then the database server
// stops in the middle of a paced stream for longer than the server's reconnection waits (about
// two seconds) and starts again: every datagram is read (the kernel drops none), logged "Database
// Updated" once its row is stored, and stored once; "VEHICLE" takes the positions again.
TEST_P(FleetorOnPostgres, DownAtTheStartThenStoppedInTheMiddleOfAStream) {
    OwnServer server{folder_ + "/pg"};
    StartWithTheDatabaseDown(server);
    Send(QByteArray::fromStdString(kValid));
    ASSERT_TRUE(WaitFor([&] { return LogCount("Rows waiting for the database") == 1; }))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("Database Updated"), 0u);
    EXPECT_EQ(LogCount("Cannot Add Record, CanAppend() failed"), 0u);
    const auto reasons = [this](const std::string& dataSource) {
        size_t n = 0;
        for (const auto& l : Log()) n += l.rfind("Data source " + dataSource + ", table ", 0) == 0;
        return n;
    };
    EXPECT_EQ(reasons("Quorvane"), 1u) << ReadFileText(TranscriptPath());

    ASSERT_EQ(testing_support::PostgresServer("up", server.state), "");
    ASSERT_TRUE(WaitFor([&] { return LogCount("Database caught up: 1 waiting rows stored") == 1; }))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("Database Updated"), 1u);
    // Each reason once: tried again every second while the database starts, the server may
    // meet a new one ("the database system is starting up") and logs it once.
    std::set<std::string> distinct;
    size_t all = 0;
    for (const auto& l : Log()) {
        if (l.rfind("Data source Quorvane, table ", 0) != 0) continue;
        ++all;
        distinct.insert(l);
    }
    EXPECT_EQ(distinct.size(), all) << ReadFileText(TranscriptPath());

    // The stream: 300 a second for 8 seconds, the database server stopped for 3 of them.
    constexpr int kSent = 2400;
    std::string outage;
    std::thread stop([&outage, &server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        outage = testing_support::PostgresServer("down", server.state);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const std::string up = testing_support::PostgresServer("up", server.state);
        if (outage.empty()) outage = up;
    });
    SendPaced(kSent, 300, [](int i) { return Marked(i); });
    stop.join();
    ASSERT_EQ(outage, "");
    ASSERT_TRUE(WaitFor([&] { return LogCount("Database Updated") == 1 + kSent; }))
        << ReadFileText(TranscriptPath());
    EXPECT_EQ(LogCount("No Records Changed"), 0u);
    EXPECT_EQ(LogCount("Rows waiting for the database"), 2u);
    EXPECT_EQ(StreamRows(), std::make_pair(size_t{kSent}, size_t{kSent}));
    EXPECT_EQ(testing_support::KernelDrops(port_), 0);
    // "VEHICLE" takes the positions again: a datagram is sent, each once the one before has its
    // result, until the row holds its vehicle.
    const std::string last = "7|50|-12312345|4925000|50000|1|LAST";
    std::string error;
    size_t sent = 1 + kSent;
    ASSERT_TRUE(WaitFor([&] {
        if (LogCount("Database Updated") < sent) return false;
        if (testing_support::QueryRows("Mapping", "SELECT \"VEHICLE_ID\" FROM \"VEHICLE\"",
                                       error) == std::vector<std::vector<std::string>>{{"7"}})
            return true;
        Send(QByteArray::fromStdString(last));
        ++sent;
        return false;
    })) << ReadFileText(TranscriptPath());
    EXPECT_EQ(error, "");
}

// The server is ended while its database is down: the rows it could not store are kept in
// "fleetor.spool" in its folder, and the next start stores them, once, when the database is up.
TEST_P(FleetorOnPostgres, EndedDuringAnOutageStoresTheKeptRowsAtItsNextStart) {
    OwnServer server{folder_ + "/pg"};
    StartWithTheDatabaseDown(server);
    constexpr int kSent = 200;
    SendPaced(kSent, 400, [](int i) { return Marked(i); });
    ASSERT_TRUE(WaitFor([&] {
        size_t data = 0;
        for (const auto& l : Log()) data += l.rfind("Data = ", 0) == 0;
        return data == kSent && LogCount("Rows waiting for the database") == 1;
    })) << ReadFileText(TranscriptPath());
    programs_[0]->terminate();
    ASSERT_TRUE(programs_[0]->waitForFinished(60000));
    EXPECT_EQ(programs_[0]->exitCode(), 0);
    ASSERT_TRUE(std::filesystem::exists(folder_ + "/fleetor.spool"));

    ASSERT_EQ(testing_support::PostgresServer("up", server.state), "");
    Start(port_, 1);
    ASSERT_TRUE(WaitFor([&] {
        return LogCount("Database caught up: " + std::to_string(kSent) + " waiting rows stored",
                        1) == 1;
    })) << ReadFileText(TranscriptPath(1));
    EXPECT_EQ(LogCount(std::to_string(kSent) +
                           " rows kept in fleetor.spool by the last run wait for the database",
                       1),
              1u)
        << ReadFileText(TranscriptPath(1));
    EXPECT_EQ(StreamRows(), std::make_pair(size_t{kSent}, size_t{kSent}));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/fleetor.spool"));
    // A third start finds nothing more to store.
    programs_[1]->terminate();
    ASSERT_TRUE(programs_[1]->waitForFinished(60000));
    Start(port_, 2);
    ASSERT_TRUE(WaitForLogLines(4, 2)) << ReadFileText(TranscriptPath(2));
    EXPECT_EQ(StreamRows(), std::make_pair(size_t{kSent}, size_t{kSent}));
    EXPECT_EQ(ReadFileText(TranscriptPath(2)).find("kept in fleetor.spool"), std::string::npos);
}

// Every statement of Fleetor's sessions goes to its server's log (PGOPTIONS asks for it). A
// batch of datagrams costs a few statements, not one or two a row (an INSERT each, and the
// savepoint that the driver sends with every statement unless its data source says otherwise),
// and no savepoint at all.
TEST_P(FleetorOnPostgres, ABatchIsStoredInAFewStatementsWithoutSavepoints) {
    OwnServer server{folder_ + "/pg"};
    ASSERT_EQ(server.Start(folder_), "");
    WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    programEnvironment_.emplace_back("PGOPTIONS", "-c log_statement=all");
    StartServer();
    const auto updated = [this] {
        const auto log = Log();
        return static_cast<size_t>(std::count(log.begin(), log.end(), "Database Updated"));
    };
    // The first datagram adds the row of "VEHICLE", and its table is opened again by the next:
    // both before the batch.
    for (size_t n = 1; n <= 2; ++n) {
        Send(QByteArray::fromStdString(kValid));
        ASSERT_TRUE(WaitFor([&] { return updated() == n; })) << ReadFileText(TranscriptPath());
    }
    std::string cluster = ReadFileText(server.state + "/cluster");
    cluster = cluster.substr(0, cluster.find('\n'));
    const std::string serverLog = cluster + "/server.log";
    const size_t before = ReadFileText(serverLog).size();
    // Stopped while the datagrams come, the server finds them all waiting: one batch.
    const auto pid = static_cast<pid_t>(programs_[0]->processId());
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(WaitFor([pid] {
        const std::string stat = ReadFileText("/proc/" + std::to_string(pid) + "/stat");
        const size_t end = stat.rfind(')');
        return end != std::string::npos && stat.compare(end, 3, ") T") == 0;
    }));
    constexpr size_t kBatch = 300;
    for (size_t i = 0; i < kBatch; ++i)
        Send(QByteArray::fromStdString(std::to_string(i % 10) + "|50|-12312345|4925000|" +
                                       std::to_string(40000 + i) + "|1|BATCH"));
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_TRUE(WaitFor([&] { return updated() == 2 + kBatch; })) << ReadFileText(TranscriptPath());
    std::istringstream lines(ReadFileText(serverLog).substr(before));
    size_t statements = 0, inserts = 0, savepoints = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("LOG:  statement: ") == std::string::npos &&
            line.find("LOG:  execute ") == std::string::npos)
            continue;
        ++statements;
        inserts += line.find("INSERT INTO \"Incoming Data\"") != std::string::npos;
        savepoints += line.find("SAVEPOINT") != std::string::npos;
    }
    EXPECT_GT(inserts, 0u) << "no statement of Fleetor's in " << serverLog;
    EXPECT_EQ(savepoints, 0u);
    EXPECT_LT(statements, kBatch / 10) << ReadFileText(serverLog).substr(before);
    std::string error;
    EXPECT_EQ(testing_support::QueryRows(
                  "Quorvane", "SELECT COUNT(*) FROM \"Incoming Data\" WHERE \"Data\" LIKE '%BATCH'",
                  error),
              (std::vector<std::vector<std::string>>{{std::to_string(kBatch)}}));
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(Databases, FleetorOnPostgres, testing::Values(kDatabases[1]),
                         testing_support::CaseName());

// Every process of the server of `state` paused with SIGSTOP, as a frozen host or a VM paused for
// a snapshot leaves it: its kernel still takes the data sent to it, but nothing answers. Resumed
// by Resume() or when the object goes, whatever the test did meanwhile.
class PausedServer {
  public:
    // "" when every process was paused, else what went wrong.
    std::string Pause(const std::string& state) {
        std::string cluster = ReadFileText(state + "/cluster");
        cluster = cluster.substr(0, cluster.find('\n'));
        const std::string pidFile = ReadFileText(cluster + "/data/postmaster.pid");
        const pid_t postmaster = static_cast<pid_t>(std::atol(pidFile.c_str()));
        if (postmaster <= 0) return "no postmaster.pid in " + cluster;
        // The postmaster first, so that it starts no process meanwhile; then its children.
        if (!Stop(postmaster)) return "cannot pause the postmaster";
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const std::string stat = ReadFileText(entry.path().string() + "/stat");
            const size_t end = stat.rfind(')');
            if (end == std::string::npos) continue;
            // After the name: the state, then the parent's id.
            std::istringstream fields(stat.substr(end + 2));
            std::string processState;
            long parent = 0;
            fields >> processState >> parent;
            // A child that ended since the folder was listed (its "stat" then reads as empty,
            // or the signal finds no process) has nothing to pause.
            if (parent == postmaster && !Stop(static_cast<pid_t>(std::stol(name))) &&
                errno != ESRCH)
                return "cannot pause process " + name;
        }
        return "";
    }
    void Resume() {
        for (pid_t pid : paused_) kill(pid, SIGCONT);
        paused_.clear();
    }
    ~PausedServer() { Resume(); }

  private:
    bool Stop(pid_t pid) {
        if (kill(pid, SIGSTOP) != 0) return false;
        paused_.push_back(pid);
        return true;
    }
    std::vector<pid_t> paused_;
};

// Reads the spool file `path` every 20 ms on a thread of its own until Stop(), and notes when
// the row of each datagram of a stream of `count` was first in it.
class SpoolWatch {
  public:
    using Seen = std::vector<std::optional<std::chrono::steady_clock::time_point>>;
    SpoolWatch(std::string path, int count)
        : path_(std::move(path)), seen_(static_cast<size_t>(count)), thread_([this] { Run(); }) {}
    ~SpoolWatch() { Stop(); }
    SpoolWatch(const SpoolWatch&) = delete;
    SpoolWatch& operator=(const SpoolWatch&) = delete;
    Seen Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return seen_;
    }

  private:
    void Run() {
        while (!stop_) {
            const std::string bytes = ReadFileText(path_);
            // Read by now: the time after the reading.
            const auto now = std::chrono::steady_clock::now();
            for (const int i : StreamRowsInSpool(bytes)) {
                if (static_cast<size_t>(i) < seen_.size() && !seen_[static_cast<size_t>(i)])
                    seen_[static_cast<size_t>(i)] = now;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string path_;
    Seen seen_;  // written by the thread until Stop()
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The cases where the database server stops answering in the middle of a stream.
class FleetorOnAHungDatabase : public FleetorOnPostgres {
  protected:
    static constexpr int kSent = 3000;
    static constexpr double kRate = 500;
    // The server paused this far into the stream.
    static constexpr auto kHangAfter = std::chrono::milliseconds(1500);

    void SetUp() override {
        FleetorOnPostgres::SetUp();
        if (IsSkipped()) return;
        server_.state = folder_ + "/pg";
        ASSERT_EQ(server_.Start(folder_), "");
        // Qt's ODBC driver reports each statement that the stop or the hang broke off.
        expectedQtWarnings_ = {"QODBCResult::exec: Unable to execute statement",
                               "\"qMakeField: Unable to"};
        WriteSettings("[Host]\r\nBackupEnabled=TRUE\r\n");
    }

    // Starts the server and waits until both its tables are open: the hang comes in the middle
    // of the stream, not while the server opens them (a case of its own, below).
    void StartOpened() {
        StartServer();
        ASSERT_TRUE(WaitFor([&] {
            return LogCount("Table opened Successfully") == 1 &&
                   LogCount("Current Location table opened") == 1;
        })) << ReadFileText(TranscriptPath());
    }

    // Sends a stream of `count` datagrams, `rate` a second, the database server paused
    // kHangAfter into it; gives the number of datagrams sent before the pause. `sentAt`, when
    // given, gets the time each datagram was sent.
    int SendWithAHang(int count = kSent, double rate = kRate,
                      std::vector<std::chrono::steady_clock::time_point>* sentAt = nullptr) {
        int beforeHang = -1;
        std::thread hang([this, &beforeHang, rate] {
            const auto started = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(kHangAfter);
            pauseError_ = paused_.Pause(server_.state);
            // The datagrams sent once every process of the server is paused: none of their rows
            // can have been stored (those sent while the pause was taking hold may have been).
            beforeHang = static_cast<int>(std::ceil(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() *
                rate));
        });
        if (sentAt) sentAt->assign(static_cast<size_t>(count), {});
        SendPaced(count, rate, [sentAt](int i) {
            if (sentAt) (*sentAt)[static_cast<size_t>(i)] = std::chrono::steady_clock::now();
            return Marked(i);
        });
        hang.join();
        return beforeHang;
    }

    // The datagrams from `from` on whose row is not in "fleetor.spool" by `deadline` (looked at
    // until none is missing).
    std::vector<int> NotInTheSpoolBy(int from,
                                     std::chrono::steady_clock::time_point deadline) const {
        for (;;) {
            std::vector<bool> onFile(static_cast<size_t>(kSent), false);
            for (const int i : StreamRowsInSpool(ReadFileText(folder_ + "/fleetor.spool"))) {
                if (i < kSent) onFile[static_cast<size_t>(i)] = true;
            }
            std::vector<int> missing;
            for (int i = from; i < kSent; ++i) {
                if (!onFile[static_cast<size_t>(i)]) missing.push_back(i);
            }
            if (missing.empty() || std::chrono::steady_clock::now() >= deadline) return missing;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // SIGTERM ends the server within 20 s, with exit code 0: the release build ends in about
    // 4 s (docs/fleetor-database.md), the sanitizer build on a loaded machine is given more. The
    // database server answers again once that is measured.
    void ExpectSigtermEndsTheServer() {
        programs_[0]->terminate();
        programs_[0]->waitForFinished(20000);
        EXPECT_EQ(programs_[0]->state(), QProcess::NotRunning)
            << "still running 20 s after SIGTERM";
        paused_.Resume();
        if (programs_[0]->state() != QProcess::NotRunning)
            ASSERT_TRUE(programs_[0]->waitForFinished(60000));
        EXPECT_EQ(programs_[0]->exitCode(), 0);
    }

    // Every datagram of the stream stored by the run started as `n` once the database answers
    // again, once each but for one case: a COMMIT that the pause caught unanswered. The paused
    // server may have taken it and commit it when it goes on, while Fleetor, not knowing, kept
    // its part in the spool, so the part is stored again (docs/fleetor-database.md). Rows stored
    // twice are therefore one part at most: consecutive datagrams, no more than the 1,000 rows
    // of one transaction, all sent before `hungFrom`, the first datagram sent once every
    // process of the database was paused.
    void ExpectEveryRowStoredAfterARestart(int n, int hungFrom) {
        paused_.Resume();
        Start(port_, n);
        ASSERT_TRUE(WaitFor([&] {
            return StreamRows().second == size_t{kSent} &&
                   !std::filesystem::exists(folder_ + "/fleetor.spool");
        })) << testing::PrintToString(StreamRows())
            << ", the run before logged " << LogCount("Database Updated", n - 1) << " rows stored\n"
            << ReadFileText(TranscriptPath(n));
        const std::vector<int> twice = StoredTwice();
        EXPECT_EQ(StreamRows().first, kSent + twice.size()) << "a row stored three times";
        if (twice.empty()) return;
        EXPECT_LE(twice.size(), 1000u);
        EXPECT_EQ(twice.back() - twice.front() + 1, static_cast<int>(twice.size()))
            << "rows stored twice from more than one part: " << testing::PrintToString(twice);
        EXPECT_LT(twice.back(), hungFrom) << "a row stored twice that came during the hang";
    }

    // The datagrams of the stream whose row is stored more than once, in order.
    static std::vector<int> StoredTwice() {
        std::string error;
        const auto rows = testing_support::QueryRows(
            "Quorvane",
            "SELECT \"Data\" FROM \"Incoming Data\" WHERE \"Data\" LIKE '%|1|OUT%' "
            "GROUP BY \"Data\" HAVING COUNT(*) > 1",
            error);
        EXPECT_EQ(error, "");
        std::vector<int> twice;
        for (const auto& row : rows)
            twice.push_back(std::stoi(row[0].substr(row[0].rfind("OUT") + 3)));
        std::sort(twice.begin(), twice.end());
        return twice;
    }

    OwnServer server_;
    PausedServer paused_;
    std::string pauseError_;
};

// The database server stops answering: the rows that wait are in "fleetor.spool" within a second
// or two of their arrival, though the storing thread is held in a call that does not return. The
// server is then killed (SIGKILL) two seconds after it read the last datagram and started again
// once the database answers: every datagram is stored, once but for a commit the pause caught.
TEST_P(FleetorOnAHungDatabase, RowsAreOnFileWithinASecondAndAKillLosesNone) {
    StartOpened();
    const int beforeHang = SendWithAHang();
    ASSERT_EQ(pauseError_, "");
    // Once the server has read the last datagram (the sanitizer build on a shared machine may
    // be behind the sender), every datagram since the pause is on file within two seconds:
    // patience here is the point.
    ASSERT_TRUE(WaitFor([&] { return LogCount("Data = " + Marked(kSent - 1)) == 1; }))
        << ReadFileText(TranscriptPath()).substr(0, 3000);
    const auto read = std::chrono::steady_clock::now();
    const std::vector<int> missing = NotInTheSpoolBy(beforeHang, read + std::chrono::seconds(2));
    EXPECT_EQ(missing.size(), 0u) << "first missing: " << (missing.empty() ? -1 : missing[0])
                                  << " of " << kSent << "\n"
                                  << ReadFileText(TranscriptPath()).substr(0, 3000);
    std::this_thread::sleep_until(read + std::chrono::seconds(2));
    programs_[0]->kill();
    ASSERT_TRUE(programs_[0]->waitForFinished(60000));
    ExpectEveryRowStoredAfterARestart(1, beforeHang);
}

// The rows held by a hang are on file within about a second of their arrival, the first of them
// too: they wait in memory half a second, and the keeper looks every quarter of a second (the
// rows after them go to the file as they come). Each datagram's send is timed and the file read
// every 20 ms: the time from the send to the first sight of the row in the file, for every row
// that reaches it and for every datagram sent once the database was paused, is within
// kOnFileWithin. The stream is slow enough for the server to read each datagram as it comes;
// a row kept on file only after 1.5 s in memory is seen 1.5 s after its send or later.
TEST_P(FleetorOnAHungDatabase, TheFirstRowsOfAHangAreOnFileWithinASecondOfTheirArrival) {
    constexpr int kCount = 800;
    constexpr double kSlowRate = 200;
    constexpr auto kOnFileWithin = std::chrono::milliseconds(1250);
    StartOpened();
    SpoolWatch watch(folder_ + "/fleetor.spool", kCount);
    std::vector<std::chrono::steady_clock::time_point> sentAt;
    const int beforeHang = SendWithAHang(kCount, kSlowRate, &sentAt);
    ASSERT_EQ(pauseError_, "");
    // A second of the stream or more comes during the hang.
    ASSERT_GT(beforeHang, 0);
    ASSERT_LT(beforeHang, kCount - static_cast<int>(kSlowRate));
    // A row not seen by then is late, whatever becomes of it.
    std::this_thread::sleep_until(sentAt.back() + kOnFileWithin + std::chrono::seconds(1));
    const std::vector<std::optional<std::chrono::steady_clock::time_point>> seen = watch.Stop();
    int onFile = 0, worst = -1;
    std::vector<int> late;
    std::chrono::steady_clock::duration worstTime{};
    for (int i = 0; i < kCount; ++i) {
        const auto& when = seen[static_cast<size_t>(i)];
        if (!when) {
            if (i >= beforeHang) late.push_back(i);
            continue;
        }
        ++onFile;
        const auto took = *when - sentAt[static_cast<size_t>(i)];
        if (took > kOnFileWithin) late.push_back(i);
        if (took > worstTime) {
            worstTime = took;
            worst = i;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(worstTime).count();
    RecordProperty("slowest_row_on_file_ms", static_cast<int>(ms));
    EXPECT_TRUE(late.empty()) << late.size() << " rows late or not on file, the first datagram "
                              << late.front() << "; the slowest on file: datagram " << worst
                              << " after " << ms << " ms; " << onFile
                              << " rows on file, the hang from datagram " << beforeHang;
    programs_[0]->kill();
    ASSERT_TRUE(programs_[0]->waitForFinished(60000));
}

// SIGTERM while the database server does not answer ends the server within seconds; the
// rows not stored, the last second's among them, are stored at the next start.
TEST_P(FleetorOnAHungDatabase, SigtermEndsTheServerAndTheNextStartStoresEveryRow) {
    StartOpened();
    const int beforeHang = SendWithAHang();
    ASSERT_EQ(pauseError_, "");
    // Once the server has read the last datagram: the sanitizer build on a shared machine may be
    // behind the sender, and the end is measured, not the reading of the socket's backlog.
    ASSERT_TRUE(WaitFor([&] { return LogCount("Data = " + Marked(kSent - 1)) == 1; }))
        << ReadFileText(TranscriptPath()).substr(0, 3000);
    ASSERT_NO_FATAL_FAILURE(ExpectSigtermEndsTheServer());
    ExpectEveryRowStoredAfterARestart(1, beforeHang);
}

// The database server stops answering while the server opens its tables, once connected (its
// first statement goes unanswered). The opening is waited for a few seconds only: then every
// datagram is read, logged and in "fleetor.spool" within seconds, SIGTERM ends the server, and
// the next start, the database answering, stores every row once.
TEST_P(FleetorOnAHungDatabase, AnOpeningThatHangsHoldsTheServerAFewSecondsOnly) {
    // The data sources and the password file name the relay's folder in place of the server's.
    const std::string serverFolder = ReadFileText(server_.state + "/socket");
    const std::string socketFolder = serverFolder.substr(0, serverFolder.find('\n'));
    const std::string relayFolder = folder_ + "/relay";
    std::filesystem::create_directory(relayFolder);
    testing_support::StallingRelay relay(relayFolder, socketFolder, 5432, "statement_timeout");
    ASSERT_EQ(relay.Error(), "");
    const std::string odbcIni = ReadFileText(folder_ + "/odbc.ini");
    WriteFileText(folder_ + "/odbc.ini",
                  testing_support::Replace(odbcIni, "Servername=" + socketFolder + "\n",
                                           "Servername=" + relayFolder + "\n"));
    const std::string pgpass = folder_ + "/relay.pgpass";
    WriteFileText(pgpass, testing_support::Replace(ReadFileText(server_.state + "/pgpass"),
                                                   socketFolder + ":", relayFolder + ":"));
    std::filesystem::permissions(
        pgpass, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    programEnvironment_.emplace_back("PGPASSFILE", QString::fromStdString(pgpass));

    StartServer();
    SendPaced(kSent, kRate, [](int i) { return Marked(i); });
    EXPECT_TRUE(relay.Stalled()) << "the server's first statement never came";
    ASSERT_TRUE(WaitFor([&] { return LogCount("Data = " + Marked(kSent - 1)) == 1; }))
        << ReadFileText(TranscriptPath()).substr(0, 3000);
    const std::vector<int> missing =
        NotInTheSpoolBy(0, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    EXPECT_EQ(missing.size(), 0u) << "first missing: " << (missing.empty() ? -1 : missing[0])
                                  << " of " << kSent;
    EXPECT_EQ(LogCount("Table opened Successfully"), 0u);
    EXPECT_EQ(LogCount("Rows waiting for the database"), 1u);
    ASSERT_NO_FATAL_FAILURE(ExpectSigtermEndsTheServer());
    WriteFileText(folder_ + "/odbc.ini", odbcIni);
    programEnvironment_.clear();
    // No statement of the server's was answered: no commit can have been caught.
    ExpectEveryRowStoredAfterARestart(1, 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, FleetorOnAHungDatabase, testing::Values(kDatabases[1]),
                         testing_support::CaseName());

TEST_F(FleetorRun, UpdateRequestDoesNothingBeforeTheServerIsStarted) {
    // Update Request is disabled until the server socket exists; Start is disabled after.
    const std::string p = std::to_string(port_);
    Start(port_, 0,
          "command 32776\ncommand 32771\nset 1000 " + p +
              "\npress OK\ncommand 32771\ncommand 57664\npress OK\n");
    ASSERT_TRUE(WaitFor([this] {
        return ReadFileText(TranscriptPath()).find("dialog-end 100") != std::string::npos;
    })) << ReadFileText(TranscriptPath());
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_NE(transcript.find("command 32776 disabled\ncommand 32771\ndialog 130 Enter Port\n"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("command 32771 disabled\ncommand 57664\n"), std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("dialog 134"), std::string::npos) << transcript;
}

TEST_F(FleetorRun, ServerSetupAndUpdateRequestFromTheMenu) {
    QUdpSocket unit;
    ASSERT_TRUE(unit.bind(QHostAddress::LocalHost, 0));
    const std::string unitPort = std::to_string(unit.localPort());
    // Start; Server Setup with a bad mean (its message), then a good one and the notice; the
    // vehicle list with a unit at the test's socket, saved and chosen; Vexmoor Setup cancelled.
    std::string script = "command 32771\nset 1000 " + std::to_string(port_) + "\npress OK\n";
    script += "command 32772\nset 1014 181\npress OK\npress OK\nset 1014 -33\npress OK\n";
    script += "press OK\n";
    script += "command 32776\nset 1025 Truck 3\nset 1026 127.0.0.1\nset 1027 " + unitPort;
    script += "\npress 1024\npress OK\n";
    script += "command 32774\npress CANCEL\n";
    Start(port_, 0, script);
    ASSERT_TRUE(WaitFor([&] { return unit.hasPendingDatagrams(); }))
        << ReadFileText(TranscriptPath());
    ASSERT_TRUE(WaitFor([this] {
        return ReadFileText(TranscriptPath()).find("dialog-end 133 2") != std::string::npos;
    })) << ReadFileText(TranscriptPath());
    const QNetworkDatagram poll = unit.receiveDatagram();
    EXPECT_EQ(poll.data(), QByteArray("W\r"));
    EXPECT_EQ(poll.senderPort(), port_);
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_NE(transcript.find("dialog 132 Server Setup Parameters\n"
                              "box OK [Fleetor] Please enter an integer between -180 and 180.\n"
                              "dialog-end 132 1\n"
                              "box OK [Please Note] Any changes made here will be reflected next "
                              "time you choose: \\nFILE | Start UDP Server\n"),
              std::string::npos)
        << transcript;
    // Both dialogs are titled after the commands that open them.
    EXPECT_NE(transcript.find("command 32776\ndialog 134 Update Request\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("command 32774\ndialog 133 Vexmoor Setup\n"), std::string::npos)
        << transcript;
    const std::string ini = ReadFileText(folder_ + "/win/fleetor.ini");
    EXPECT_NE(ini.find("LatMean=-33\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ReadFileText(folder_ + "/win/Udp_VList.ini"),
              "[PROFILE]\r\nTruck 3=\r\n\r\n[Truck 3]\r\nMOBILE_IP=127.0.0.1\r\nMOBILE_PORT=" +
                  unitPort + "\r\n\r\n[_CONFIG_]\r\nSESSION=Truck 3\r\n");
}

}  // namespace
