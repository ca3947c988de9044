#include "posserver/udp_doc.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "platform/native_file.h"
#include "posserver/store/record_sets.h"
#include "posserver/store/row_store.h"
#include "tests/posserver/address_points_fixture.h"
#include "tests/posserver/event_loop.h"
#include "tests/posserver/looping_seam.h"
#include "tests/posserver/odbc_fixture.h"
#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"
#include "tests/support/special_file.h"

namespace {

using namespace testing_support;
using testing_support::ByteWriter;
using testing_support::ReadFileText;

const std::string kValid = "12|50|-12312345|4925000|43200|1|DOOR";

std::time_t March7th1997() {
    std::tm t{};
    t.tm_year = 97;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class UdpDoc : public WindirTest {
  protected:
    void SetUp() override {
        WindirTest::SetUp();
        EnsureApplication();
        doc_ = std::make_unique<CUDPDoc>([this](std::string_view t) { log_.emplace_back(t); });
        doc_->OnNewDocument();
        doc_->SetClock(March7th1997);
    }
    void TearDown() override {
        doc_.reset();
        WindirTest::TearDown();
    }
    // Handles a datagram and, outside a batch, lets the storing thread do what it can with its
    // row, so that its result is logged before the next one.
    void Handle(const std::string& text) {
        doc_->HandleDatagram(text.data(), static_cast<int64_t>(text.size()), "127.0.0.1", 5555);
        if (!inBatch_) EXPECT_TRUE(doc_->SettleRows());
    }
    void BeginBatch() {
        doc_->BeginBatch();
        inBatch_ = true;
    }
    void EndBatch() {
        doc_->EndBatch();
        inBatch_ = false;
        EXPECT_TRUE(doc_->SettleRows());
    }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log_);
        return out;
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log_.begin(), log_.end(), line));
    }
    // The boxes shown once the handlers have returned to the event loop.
    std::vector<std::string> ShownBoxes() {
        QCoreApplication::processEvents();
        return seam_.TakeBoxTexts();
    }

    testing_support::RecordingSeam seam_;
    std::vector<std::string> log_;
    std::unique_ptr<CUDPDoc> doc_;
    bool inBatch_ = false;
};

TEST_F(UdpDoc, ValidDatagramIsLoggedAndWrittenToTheDailyFile) {
    WriteThreeAddressPoints();
    Handle(kValid);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"RxData= 36, IP Addr = 127.0.0.1, Port = 5555",
                                                   "Data = " + kValid}));
    EXPECT_EQ(ReadFileText("VA030797.txt"),
              "07/03/97, 12, 12:00:00, 1234, OAK AVE, 77, ELM ST, 49.25, -123.12345, 50, 1, "
              "DOOR;\n\n");
    EXPECT_EQ(doc_->LastValues().speed, 80);
}

TEST_F(UdpDoc, LogLinesOfInvalidUnhandledAndFailedDatagrams) {
    Handle("a;b");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"RxData= 3, IP Addr = 127.0.0.1, Port = 5555",
                                                   "Data = a;b", "Incorrect Data Format"}));
    Handle("hello");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"RxData= 5, IP Addr = 127.0.0.1, Port = 5555",
                                                   "Data = hello"}));
    doc_->HandleDatagram(nullptr, -1, "127.0.0.1", 5555);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"RxData= -1, IP Addr = 127.0.0.1, Port = 5555"}));
    const std::string withNul("7|0|-12300000|4925000|0|0|x\0tail", 31);
    Handle(withNul);
    EXPECT_EQ(TakeLog()[1], "Data = 7|0|-12300000|4925000|0|0|x");
    EXPECT_FALSE(std::filesystem::exists("VA030797.txt") &&
                 ReadFileText("VA030797.txt").find("tail") != std::string::npos);
    ShownBoxes();  // the missing address-point file
}

TEST_F(UdpDoc, MissingAddressPointsAreLoggedEveryTimeButShownOnce) {
    Handle(kValid);
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{});  // not inside the handler
    Handle(kValid);
    EXPECT_EQ(Count("db_file_name failed opening"), 2u);
    EXPECT_EQ(ShownBoxes(), (std::vector<std::string>{"db_file_name failed opening"}));
    EXPECT_EQ(ReadFileText("VA030797.txt"), "07/03/97, \n07/03/97, \n");
}

TEST_F(UdpDoc, ALockedPositionFileIsShownOnceAndTheRestOfTheHandlingGoesOn) {
    WriteThreeAddressPoints();
    doc_->Settings().vexmoorEnable = 1;
    platform::NativeFile holder;
    ASSERT_TRUE(holder.Open("file.gps", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                            platform::CREATE_ALWAYS));
    Handle(kValid);
    Handle(kValid);
    EXPECT_EQ(Count("Sharing violation while accessing file.gps."), 2u);
    EXPECT_EQ(ShownBoxes(),
              (std::vector<std::string>{"Sharing violation while accessing file.gps."}));
    const std::string record =
        "07/03/97, 12, 12:00:00, 1234, OAK AVE, 77, ELM ST, 49.25, -123.12345, 50, 1, DOOR;\n\n";
    EXPECT_EQ(ReadFileText("VA030797.txt"), record + record);
    holder.Close();
    Handle("9|50|-12300000|4930000|0|0|");
    EXPECT_EQ(ReadFileText("file.gps"), "49.3 -123. close 9\n49.25 -123.12345 open 12\n");
}

// The position file and the daily file as a FIFO without a reader, a socket or a folder (the
// made kinds of the shared table): a datagram is handled without waiting on either, and each
// is named in the log (a pipe or a socket as such), every time.
class UdpDocWrittenKinds : public UdpDoc,
                           public testing::WithParamInterface<testing_support::WrittenKindCase> {};

TEST_P(UdpDocWrittenKinds, OutputsAreRefusedOrFailAtOnceAndSaySo) {
    WriteThreeAddressPoints();
    doc_->Settings().vexmoorEnable = 1;
    const testing_support::WrittenKind kind = GetParam().kind;
    ASSERT_EQ(testing_support::MakeWrittenFile(kind, "file.gps"), "file.gps");
    ASSERT_EQ(testing_support::MakeWrittenFile(kind, "VA030797.txt"), "VA030797.txt");
    Handle(kValid);
    Handle(kValid);
    const auto said = [&](const std::string& name) {
        return kind == testing_support::WrittenKind::Folder
                   ? "An unexpected error occurred while accessing " + name + "."
                   : "\"" + name + "\" is a pipe or a socket: not written.";
    };
    EXPECT_EQ(Count(said("file.gps")), 2u);
    EXPECT_EQ(Count(said("VA030797.txt")), 2u);
    EXPECT_EQ(ShownBoxes(), (std::vector<std::string>{said("file.gps"), said("VA030797.txt")}));
    EXPECT_FALSE(std::filesystem::is_regular_file("file.gps"));
    EXPECT_FALSE(std::filesystem::is_regular_file("VA030797.txt"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UdpDocWrittenKinds,
                         testing::ValuesIn(testing_support::MadeWrittenKinds()),
                         testing_support::CaseName());

TEST_F(UdpDoc, ABatchGivesThePositionFileAndLogLinesOfTheSameDatagramsOneByOne) {
    WriteThreeAddressPoints();
    const std::vector<std::string> datagrams = {kValid,
                                                "hello",
                                                "9|50|-12300000|4930000|0|0|",
                                                "12|50|-12312345|4925000|43200|0|DOOR",
                                                "a;b",
                                                "7|100|-12300000|4900000|3600|0|LOAD"};
    struct Result {
        std::vector<std::string> log;
        std::string file;
    };
    // A new document (an empty vehicle list) handles the datagrams one by one or as one batch.
    const auto run = [&](bool batched) {
        Result r;
        CUDPDoc doc([&r](std::string_view t) { r.log.emplace_back(t); });
        doc.OnNewDocument();
        doc.SetClock(March7th1997);
        doc.Settings().vexmoorEnable = 1;
        if (batched) doc.BeginBatch();
        for (const auto& d : datagrams) {
            doc.HandleDatagram(d.data(), static_cast<int64_t>(d.size()), "127.0.0.1", 5555);
            // The first datagram's two lines come before the batch's first write and go out
            // at once; every later line waits for the file to be written.
            if (batched) {
                EXPECT_EQ(r.log.size(), 2u);
            }
        }
        if (batched) doc.EndBatch();
        r.file = ReadFileText("file.gps");
        return r;
    };
    const Result single = run(false);
    const Result batch = run(true);
    EXPECT_EQ(batch.log, single.log);
    EXPECT_EQ(batch.file, single.file);
    EXPECT_EQ(single.file, "49. -123. close 7\n49.3 -123. close 9\n49.25 -123.12345 close 12\n");

    // Held by a reader: each valid datagram logs the notice where its write would have.
    platform::NativeFile holder;
    ASSERT_TRUE(holder.Open("file.gps", platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                            platform::OPEN_EXISTING));
    const Result heldSingle = run(false);
    const Result heldBatch = run(true);
    EXPECT_EQ(heldBatch.log, heldSingle.log);
    EXPECT_EQ(std::count(heldBatch.log.begin(), heldBatch.log.end(),
                         "Sharing violation while accessing file.gps."),
              4);
    holder.Close();
    EXPECT_EQ(ReadFileText("file.gps"), single.file);
}

// A batch's daily records go to the files of their days with one append per file and day; the
// files and the log lines are those of the same datagrams one by one, also when "vovo.kvt" is
// missing or a reader holds the first day's file.
TEST_F(UdpDoc, ABatchGivesTheDailyFilesAndLogLinesOfTheSameDatagramsOneByOne) {
    const std::vector<std::string> datagrams = {kValid,
                                                "hello",
                                                "9|50|-12300000|4930000|0|0|",
                                                "a;b",
                                                "12|50|-12312345|4925000|43200|0|DOOR",
                                                "7|100|-12300000|4900000|3600|0|LOAD",
                                                "3|10|-12295000|4921000|40000|0|STOP"};
    struct Result {
        std::vector<std::string> log;
        std::string firstDay;   // VA030797.txt
        std::string secondDay;  // VA030897.txt
    };
    // Two seconds before midnight, one second later at every reading of the clock: the day
    // changes in the middle of the datagrams.
    std::tm late{};
    late.tm_year = 97;
    late.tm_mon = 2;
    late.tm_mday = 7;
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_sec = 56;
    late.tm_isdst = -1;
    const std::time_t start = std::mktime(&late);
    bool held = false;  // the first day's file stays as the reader made it
    const auto run = [&](const std::vector<size_t>& batchEnds) {
        if (!held) std::filesystem::remove("VA030797.txt");
        std::filesystem::remove("VA030897.txt");
        Result r;
        CUDPDoc doc([&r](std::string_view t) { r.log.emplace_back(t); });
        doc.OnNewDocument();
        std::time_t now = start;
        doc.SetClock([&now] { return now++; });
        size_t next = 0;
        for (size_t end : batchEnds) {
            doc.BeginBatch();
            for (; next < end; ++next)
                doc.HandleDatagram(datagrams[next].data(),
                                   static_cast<int64_t>(datagrams[next].size()), "127.0.0.1", 5555);
            doc.EndBatch();
        }
        r.firstDay = ReadFileText("VA030797.txt");
        r.secondDay = ReadFileText("VA030897.txt");
        return r;
    };
    std::vector<size_t> oneByOne;
    for (size_t i = 1; i <= datagrams.size(); ++i) oneByOne.push_back(i);
    const std::vector<std::vector<size_t>> splits = {{7}, {1, 7}, {3, 5, 7}, {6, 7}};

    struct Case {
        const char* name;
        bool addressPoints;  // "vovo.kvt" is there
        bool holdFirstDay;   // a reader holds VA030797.txt
        size_t firstDayRecords;
        size_t secondDayRecords;
        size_t notices;  // daily file notices logged
    };
    const Case cases[] = {
        {"written", true, false, 2, 3, 0},
        {"without address points", false, false, 2, 3, 0},
        {"first day held", true, true, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("vovo.kvt");
        if (c.addressPoints) WriteThreeAddressPoints();
        platform::NativeFile holder;
        held = c.holdFirstDay;
        if (c.holdFirstDay) {
            ASSERT_TRUE(holder.Open("VA030797.txt",
                                    platform::GENERIC_READ | platform::GENERIC_WRITE, 0,
                                    platform::CREATE_ALWAYS));
        }
        const Result single = run(oneByOne);
        EXPECT_EQ(
            static_cast<size_t>(std::count(single.firstDay.begin(), single.firstDay.end(), '\n')),
            c.firstDayRecords * (c.addressPoints ? 2 : 1));
        EXPECT_EQ(
            static_cast<size_t>(std::count(single.secondDay.begin(), single.secondDay.end(), '\n')),
            c.secondDayRecords * (c.addressPoints ? 2 : 1));
        EXPECT_EQ(static_cast<size_t>(std::count(single.log.begin(), single.log.end(),
                                                 "Sharing violation while accessing "
                                                 "VA030797.txt.")),
                  c.notices);
        for (const auto& ends : splits) {
            SCOPED_TRACE(testing::PrintToString(ends));
            const Result batch = run(ends);
            EXPECT_EQ(batch.log, single.log);
            EXPECT_EQ(batch.firstDay, single.firstDay);
            EXPECT_EQ(batch.secondDay, single.secondDay);
        }
        ShownBoxes();
    }
    // The fifth datagram is the first of the new day.
    const std::string first =
        "08/03/97, 12, 12:00:00, 1234, OAK AVE, 77, ELM ST, 49.25, "
        "-123.12345, 50, 0, DOOR;\n\n";
    EXPECT_EQ(ReadFileText("VA030897.txt").substr(0, first.size()), first);
}

TEST_F(UdpDoc, OutputsSwitchedOnWhileRunningTouchNothingThatDoesNotExist) {
    WriteThreeAddressPoints();
    doc_->Settings().backupEnabled = 1;
    doc_->Settings().redirectEnabled = 1;
    Handle(kValid);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "RxData= 36, IP Addr = 127.0.0.1, Port = 5555", "Data = " + kValid,
                             "Cannot Add Record, CanAppend() failed", "Problem Resending Data"}));
    doc_->Settings().backupEnabled = 0;
    doc_->Settings().redirectEnabled = 0;
    doc_->Settings().tcpMapUpdate = 1;
    doc_->Settings().vexmoorEnable = 1;
    Handle(kValid);
    EXPECT_EQ(TakeLog().size(), 2u);
    EXPECT_EQ(doc_->SendMapUpdate(doc_->LastValues()), 0);
    EXPECT_FALSE(std::filesystem::exists("file.gps"));  // the TCP map message replaces it
}

class UdpDocSockets : public UdpDoc {
  protected:
    void Send(quint16 port, const QByteArray& bytes) {
        QUdpSocket sender;
        ASSERT_EQ(sender.writeDatagram(bytes, QHostAddress::LocalHost, port), bytes.size());
    }
    bool LogHas(const std::string& line) { return Count(line) > 0; }
    // The settings of a TCP map message to `map`, a listener on 127.0.0.1.
    void SendMapMessagesTo(const QTcpServer& map) {
        doc_->Settings().tcpMapUpdate = 1;
        doc_->Settings().tcpMapPort = map.serverPort();
        doc_->Settings().timeDiff = 5;
        doc_->Settings().vexmoorEnable = 1;
    }
    // Adds what arrives on `link` to `got` until it holds `size` bytes; false if it never does.
    static bool ReadAtLeast(QTcpSocket* link, qsizetype size, QByteArray& got) {
        return RunUntil([&] {
            got += link->readAll();
            return got.size() >= size;
        });
    }
};

TEST_F(UdpDocSockets, ServerSocketReceivesFromDottedAddresses) {
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    ASSERT_TRUE(doc_->HasServerSocket());
    EXPECT_TRUE(doc_->Started());
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"Server process starting on port " + std::to_string(port),
                                        "Socket Successfully Created"}));
    Send(port, "hello");
    ASSERT_TRUE(RunUntil([&] { return LogHas("Data = hello"); }));
    EXPECT_EQ(log_[0].rfind("RxData= 5, IP Addr = 127.0.0.1, Port = ", 0), 0u) << log_[0];
    Send(port, QByteArray(201, 'x'));
    ASSERT_TRUE(RunUntil([&] { return log_.size() == 3; }));
    EXPECT_EQ(log_[2].rfind("RxData= -1, IP Addr = 127.0.0.1, Port = ", 0), 0u) << log_[2];
    Send(port, QByteArray(200, 'y'));
    ASSERT_TRUE(RunUntil([&] { return log_.size() == 5; }));
    EXPECT_EQ(log_[4], "Data = " + std::string(200, 'y'));
}

// Datagrams that wait in the socket together are read many at a time; the log and the daily
// file are those of the same datagrams handled one by one, in the order they were sent.
TEST_F(UdpDocSockets, WaitingDatagramsGiveTheLogAndDailyFileOfTheSameOneByOne) {
    WriteThreeAddressPoints();
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    ASSERT_TRUE(doc_->HasServerSocket());
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::LocalHost, 0));
    const std::vector<std::string> shapes = {kValid,
                                             "hello",
                                             "a;b",
                                             std::string(201, 'o'),
                                             "",
                                             std::string("7|0|-12300000|4925000|0|0|x\0tail", 31),
                                             std::string(200, 'm'),
                                             "9|20|-12290000|4930000|50000|2|IDLE"};
    std::vector<std::string> datagrams;
    for (size_t i = 0; i < 150; ++i) {
        std::string d = shapes[i % shapes.size()];
        // Each valid one with a time of its own, so the records tell their order.
        if (d == kValid) d.replace(d.find("43200"), 5, std::to_string(40000 + i));
        datagrams.push_back(d);
    }
    TakeLog();
    // Sent before the server reads: they wait together.
    for (const auto& d : datagrams)
        ASSERT_EQ(sender.writeDatagram(d.data(), static_cast<qint64>(d.size()),
                                       QHostAddress::LocalHost, port),
                  static_cast<qint64>(d.size()));
    ASSERT_TRUE(RunUntil([&] {
        size_t received = 0;
        for (const auto& line : log_) received += line.rfind("RxData= ", 0) == 0;
        return received == datagrams.size();
    }));
    const std::vector<std::string> received = TakeLog();
    const std::string receivedFile = ReadFileText("VA030797.txt");
    std::filesystem::remove("VA030797.txt");

    CUDPDoc single([this](std::string_view t) { log_.emplace_back(t); });
    single.OnNewDocument();
    single.SetClock(March7th1997);
    for (const auto& d : datagrams) {
        const auto count = static_cast<int64_t>(d.size());
        single.HandleDatagram(d.data(), count > 200 ? -1 : count, "127.0.0.1", sender.localPort());
    }
    EXPECT_EQ(received, TakeLog());
    EXPECT_EQ(receivedFile, ReadFileText("VA030797.txt"));
    // 56 valid datagrams (three shapes of eight), each a record that ends in two LFs.
    EXPECT_EQ(std::count(receivedFile.begin(), receivedFile.end(), '\n'), 2 * 56);
}

TEST_F(UdpDocSockets, ASecondServerOnThePortFails) {
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    CUDPDoc second([](std::string_view) {});
    second.OnNewDocument();
    second.StartServer(port);
    EXPECT_FALSE(second.HasServerSocket());
    EXPECT_EQ(seam_.TakeBoxTexts(),
              (std::vector<std::string>{"Error Starting Socket, error 10048"}));
}

TEST_F(UdpDocSockets, RedirectResendsEveryDatagramUnchangedAndDrainsItsOwnSocket) {
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    doc_->Settings().redirectEnabled = 1;
    doc_->Settings().redirectPort = peer.localPort();
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    Send(port, "hello");
    Send(port, "a;b");
    ASSERT_TRUE(RunUntil([&] { return Count("Data ReSent") == 2; }));
    std::vector<QByteArray> got;
    QHostAddress from;
    quint16 fromPort = 0;
    ASSERT_TRUE(RunUntil([&] {
        while (peer.hasPendingDatagrams()) {
            QNetworkDatagram d = peer.receiveDatagram();
            got.push_back(d.data());
            from = d.senderAddress();
            fromPort = static_cast<quint16>(d.senderPort());
        }
        return got.size() == 2;
    }));
    EXPECT_EQ(got[0], QByteArray("hello"));
    EXPECT_EQ(got[1], QByteArray("a;b"));
    // An answer of the peer arrives on the redirect socket: it is read there and dropped,
    // the server socket is not read for it.
    const size_t before = log_.size();
    peer.writeDatagram("reply", from, fromPort);
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(log_.size(), before);
    Send(port, "again");
    ASSERT_TRUE(RunUntil([&] { return LogHas("Data = again"); }));
}

TEST_F(UdpDocSockets, TcpMapMessageGoesToTheListener) {
    QTcpServer map;
    ASSERT_TRUE(map.listen(QHostAddress::LocalHost, 0));
    SendMapMessagesTo(map);
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    ASSERT_TRUE(map.waitForNewConnection(2000));
    QTcpSocket* link = map.nextPendingConnection();
    WriteThreeAddressPoints();
    Send(port, QByteArray::fromStdString(kValid));
    QByteArray got;
    ASSERT_TRUE(ReadAtLeast(link, 40, got));
    EXPECT_EQ(got, QByteArray("12*03/07/1997*7:00*-123.12345*49.25*1*80"));
    EXPECT_FALSE(std::filesystem::exists("file.gps"));
    // What the map server says is read and dropped, not taken for a datagram.
    const size_t before = log_.size();
    link->write("ack");
    link->flush();
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(log_.size(), before);
}

// The server's sockets reach their peers directly: a proxy set for the whole program (as a
// desktop's web proxy would be) carries neither the datagrams nor the map message.
TEST_F(UdpDocSockets, AProxySetForTheProgramCarriesNoneOfItsSockets) {
    QTcpServer map;
    ASSERT_TRUE(map.listen(QHostAddress::LocalHost, 0));
    SendMapMessagesTo(map);
    const quint16 port = FreeUdpPort();
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    // Nothing listens on port 1: a socket sent through this proxy would fail.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1));
    doc_->StartServer(port);
    QNetworkProxy::setApplicationProxy(before);
    ASSERT_TRUE(doc_->HasServerSocket());
    ASSERT_TRUE(map.waitForNewConnection(2000));
    QTcpSocket* link = map.nextPendingConnection();
    WriteThreeAddressPoints();
    Send(port, QByteArray::fromStdString(kValid));
    QByteArray got;
    ASSERT_TRUE(ReadAtLeast(link, 40, got));
    EXPECT_EQ(got, QByteArray("12*03/07/1997*7:00*-123.12345*49.25*1*80"));
}

TEST_F(UdpDocSockets, MessagesForAMapServerThatStopsReadingAreDroppedAboveTheCap) {
    QTcpServer map;
    ASSERT_TRUE(map.listen(QHostAddress::LocalHost, 0));
    // A small receive window, inherited by the accepted link, so the kernel holds little.
    const int window = 4096;
    ASSERT_EQ(setsockopt(static_cast<int>(map.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &window,
                         sizeof window),
              0);
    doc_->Settings().tcpMapUpdate = 1;
    doc_->Settings().tcpMapPort = map.serverPort();
    doc_->StartServer(FreeUdpPort());
    ASSERT_TRUE(map.waitForNewConnection(2000));
    QTcpSocket* link = map.nextPendingConnection();
    WriteThreeAddressPoints();
    Handle(kValid);  // its message goes, and sets the values sent below
    const size_t size = std::string("12*03/07/1997*12:00*-123.12345*49.25*1*80").size();
    // The link is never read: past the kernel's buffers and the 64 KiB of the socket, the
    // messages are refused. Bounded at 100 MB of messages.
    size_t accepted = 1;
    while (accepted < 100'000'000 / size && doc_->SendMapUpdate(doc_->LastValues()) == 1)
        ++accepted;
    ASSERT_LT(accepted, 100'000'000 / size);
    EXPECT_EQ(doc_->SendMapUpdate(doc_->LastValues()), 0);
    EXPECT_EQ(Count("TCP Map Server not reading, Data Dropped"), 1u);
    // Once the map server has read everything, messages go again.
    qint64 read = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            read += link->readAll().size();
            return read == static_cast<qint64>(accepted * size);
        },
        20000))
        << read << " of " << accepted * size;
    EXPECT_EQ(doc_->SendMapUpdate(doc_->LastValues()), 1);
}

TEST_F(UdpDocSockets, MapServerNotRespondingAsksUntilNo) {
    const quint16 closed = FreeUdpPort();  // nobody listens on this TCP port
    doc_->Settings().tcpMapUpdate = 1;
    doc_->Settings().tcpMapPort = closed;
    doc_->Settings().vexmoorEnable = 1;
    seam_.Answer(platform::IDYES);
    seam_.Answer(platform::IDNO);
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    const auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "TCP Map Server not responding, \n Try again? (Ensure that the mapping program is "
              "started)");
    EXPECT_EQ(boxes[0].style & platform::MB_TYPEMASK, platform::MB_YESNO);
    EXPECT_EQ(doc_->Settings().tcpMapUpdate, 0);
    // Without the map server, the position file is written instead.
    WriteThreeAddressPoints();
    Send(port, QByteArray::fromStdString(kValid));
    ASSERT_TRUE(RunUntil([] { return std::filesystem::exists("file.gps"); }));
    EXPECT_EQ(ReadFileText("file.gps"), "49.25 -123.12345 open 12\n");
}

TEST_F(UdpDocSockets, StartSavesAChangedPortAndReportsWhatFailed) {
    testing_support::WriteFileText(IniPath(), "[Host]\nPortNum=4099\n[Map]\nLongCorr=7\n");
    chmod(IniPath().c_str(), 0444);
    doc_->Settings().redirectEnabled = 1;
    doc_->Settings().redirectAddress = "not an address";
    doc_->StartServer(FreeUdpPort());
    EXPECT_EQ(seam_.TakeBoxTexts(), (std::vector<std::string>{"Error writing Fleetor.ini",
                                                              "Error starting Client Socket"}));
    EXPECT_EQ(doc_->Settings().longCorr, 7);  // read again at the start
    EXPECT_TRUE(doc_->HasServerSocket());
    EXPECT_TRUE(doc_->Started());
}

TEST_F(UdpDocSockets, AnUnchangedPortIsNotWritten) {
    const quint16 port = FreeSettingsPort();
    ASSERT_NE(port, 0);
    testing_support::WriteFileText(IniPath(), "[host]\nportnum = " + std::to_string(port) + "\n");
    doc_->StartServer(port);
    EXPECT_EQ(ReadFileText(IniPath()), "[host]\nportnum = " + std::to_string(port) + "\n");
}

// The server with message boxes that wait in their own event loop, as real ones do.
class UdpDocWaitingBoxes : public WindirTest {
  protected:
    void SetUp() override {
        WindirTest::SetUp();
        EnsureApplication();
        doc_ = std::make_unique<CUDPDoc>([this](std::string_view t) { log_.emplace_back(t); });
        doc_->OnNewDocument();
    }
    void TearDown() override {
        doc_.reset();
        WindirTest::TearDown();
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(log_.begin(), log_.end(), line));
    }

    LoopingSeam seam_;
    std::vector<std::string> log_;
    std::unique_ptr<CUDPDoc> doc_;
};

TEST_F(UdpDocWaitingBoxes, DatagramsArrivingWhileTheNoticeIsOpenAreAllReceived) {
    // No "vovo.kvt": the first valid datagram brings the notice box. While it is open, 2000
    // datagrams arrive, 50 at each turn of its loop; every one must be read.
    const quint16 port = FreeUdpPort();
    doc_->StartServer(port);
    ASSERT_TRUE(doc_->HasServerSocket());
    constexpr int kBurst = 2000;
    int sent = 0;
    QUdpSocket sender;
    seam_.whileOpen = [&] {
        for (int i = 0; i < 50 && sent < kBurst; ++i, ++sent)
            sender.writeDatagram("hello", 5, QHostAddress::LocalHost, port);
        return Count("Data = hello") == kBurst;
    };
    sender.writeDatagram(QByteArray::fromStdString(kValid), QHostAddress::LocalHost, port);
    RunUntil([&] { return Count("Data = hello") == kBurst; }, 10000);
    EXPECT_EQ(sent, kBurst);
    EXPECT_EQ(Count("Data = hello"), static_cast<size_t>(kBurst));
    EXPECT_EQ(seam_.texts, (std::vector<std::string>{"db_file_name failed opening"}));
}

TEST_F(UdpDocWaitingBoxes, ADatagramArrivingWhileTheMapServerQuestionWaitsIsHandledAfterIt) {
    // The map server does not answer; while the question waits, a valid datagram arrives. It
    // is handled once the answer (No) is in: the position file takes the place of the TCP map
    // message, instead of the datagram going to a connection that is not there.
    WriteThreeAddressPoints();
    doc_->Settings().tcpMapUpdate = 1;
    doc_->Settings().tcpMapPort = FreeUdpPort();  // nobody listens on this TCP port
    doc_->Settings().vexmoorEnable = 1;
    const quint16 port = FreeUdpPort();
    QUdpSocket sender;
    QElapsedTimer open;
    seam_.whileOpen = [&] {
        if (!open.isValid()) {
            open.start();
            sender.writeDatagram(QByteArray::fromStdString(kValid), QHostAddress::LocalHost, port);
        }
        return open.elapsed() > 300;
    };
    seam_.answers.push_back(platform::IDNO);
    doc_->StartServer(port);
    EXPECT_EQ(seam_.texts.size(), 1u);
    EXPECT_EQ(doc_->Settings().tcpMapUpdate, 0);
    ASSERT_TRUE(RunUntil([] { return std::filesystem::exists("file.gps"); }));
    EXPECT_EQ(ReadFileText("file.gps"), "49.25 -123.12345 open 12\n");
    EXPECT_EQ(Count("Data = " + kValid), 1u);
}

TEST_F(UdpDoc, DatabaseRowsOfTwoValidDatagramsAndOneInvalid) {
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    testing_support::WriteFileText(IniPath(), "[Map]\nLongCorr=5\n");
    doc_->Settings().backupEnabled = 1;
    doc_->StartServer(FreeUdpPort());
    Handle(kValid);
    Handle("7|100|-12300000|4900000|3600|0|LOAD");
    Handle("a;b");
    const std::vector<std::string> expected = {
        "Server process starting on port " + std::to_string(doc_->Settings().serverPort),
        "Socket Successfully Created",
        "Table opened Successfully",
        "Current Location table opened",
        "RxData= 36, IP Addr = 127.0.0.1, Port = 5555",
        "Data = " + kValid,
        "Database Updated",
        "RxData= 35, IP Addr = 127.0.0.1, Port = 5555",
        "Data = 7|100|-12300000|4900000|3600|0|LOAD",
        "Opening Current Table",
        "Database Updated",
        "RxData= 3, IP Addr = 127.0.0.1, Port = 5555",
        "Data = a;b",
        "Incorrect Data format",
        "Database Updated",
    };
    EXPECT_EQ(TakeLog(), expected);
    std::string error;
    const auto incoming = QueryRows(
        "Quorvane",
        "SELECT \"Data\", \"Date\", \"State\", \"Velocity\", \"Longitude\", \"Lattitude\", "
        "\"Time\", \"VehicleID\" FROM \"Incoming Data\"",
        error);
    EXPECT_EQ(error, "");
    const std::vector<std::vector<std::string>> expectedIncoming = {
        {kValid, "1997-03-07T14:30:00.000", "1", "80", "-123.12295", "49.25", "12:00", "12"},
        {"7|100|-12300000|4900000|3600|0|LOAD", "1997-03-07T14:30:00.000", "0", "160", "-122.9995",
         "49", "1:00", "7"},
        {"NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
    };
    EXPECT_EQ(incoming, expectedIncoming);
    const auto vehicle =
        QueryRows("Mapping",
                  "SELECT \"LONGITUDE\", \"VELOCITY\", \"DATE\", \"STATE\", \"VEHICLE_ID\", "
                  "\"TIME\", \"LATTITUDE\" FROM \"VEHICLE\"",
                  error);
    EXPECT_EQ(error, "");
    const std::vector<std::vector<std::string>> expectedVehicle = {
        {"-122.9995", "160", "1997-03-07T14:30:00.000", "0", "7", "1:00", "49"}};
    EXPECT_EQ(vehicle, expectedVehicle);
}

TEST_F(UdpDoc, AVehicleIdThatIsNoNumberIsStoredAsZeroInTheVehicleTable) {
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    WriteThreeAddressPoints();
    doc_->Settings().backupEnabled = 1;
    doc_->StartServer(FreeUdpPort());
    std::string error;
    const QString id = "SELECT \"VEHICLE_ID\" FROM \"VEHICLE\"";
    Handle(kValid);
    EXPECT_EQ(QueryRows("Mapping", id, error), (std::vector<std::vector<std::string>>{{"12"}}));
    Handle("A1|50|-12312345|4925000|43200|1|DOOR");
    EXPECT_EQ(QueryRows("Mapping", id, error), (std::vector<std::vector<std::string>>{{"0"}}));
    EXPECT_EQ(QueryRows("Quorvane", "SELECT \"VehicleID\" FROM \"Incoming Data\"", error),
              (std::vector<std::vector<std::string>>{{"12"}, {"A1"}}));
    EXPECT_EQ(error, "");
}

// Without its data sources the server logs why once; the rows wait, kept in the spool file, and
// the log says so once.
TEST_F(UdpDoc, MissingDataSourcesAreLoggedOnceAndTheRowsWait) {
    doc_->Settings().backupEnabled = 1;
    setenv("ODBCSYSINI", std::filesystem::current_path().c_str(), 1);
    setenv("ODBCINI", (std::filesystem::current_path() / "none.ini").c_str(), 1);
    doc_->StartServer(FreeUdpPort());
    Handle(kValid);
    Handle(kValid);
    const std::string why =
        ": [unixODBC][Driver Manager]Data source name not found and no default driver specified";
    const std::vector<std::string> expected = {
        "Server process starting on port " + std::to_string(doc_->Settings().serverPort),
        "Socket Successfully Created",
        "Table Open Failed!!!",
        "Data source Quorvane, table \"Incoming Data\"" + why,
        "Current Table Open failed!",
        "Data source Mapping, table \"VEHICLE\"" + why,
        "RxData= 36, IP Addr = 127.0.0.1, Port = 5555",
        "Data = " + kValid,
        "Rows waiting for the database",
        "RxData= 36, IP Addr = 127.0.0.1, Port = 5555",
        "Data = " + kValid,
    };
    std::vector<std::string> log = TakeLog();
    // The driver may add its own words after its message: compare the lines up to it.
    for (size_t i = 0; i < log.size() && i < expected.size(); ++i) {
        if (expected[i].find(why) != std::string::npos)
            log[i] = log[i].substr(0, expected[i].size());
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(doc_->RowsWaiting(), 2u);
    // Both rows are in the spool: its header and two row records.
    const std::string spool = ReadFileText("fleetor.spool");
    ASSERT_GE(spool.size(), 16u);
    EXPECT_EQ(spool.substr(0, 16), std::string("FLEETOR SPOOL 1\n"));
    size_t rows = 0;
    for (size_t at = spool.find("ROW1"); at != std::string::npos; at = spool.find("ROW1", at + 1))
        ++rows;
    EXPECT_EQ(rows, 2u);
}

struct DatabaseCase {
    std::string name;
    Database database;
};

// The database cases, run on each database; on PostgreSQL they skip, saying why, only when the
// test command has no server for them.
class UdpDocOnDatabase : public UdpDoc, public testing::WithParamInterface<DatabaseCase> {
  protected:
    void SetUp() override {
        UdpDoc::SetUp();
        if (GetParam().database == Database::kPostgres && !PostgresUnavailable().empty())
            GTEST_SKIP() << PostgresUnavailable();
        ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string(), GetParam().database), "");
        doc_->Settings().backupEnabled = 1;
        doc_->StartServer(FreeUdpPort());
        TakeLog();
    }
    size_t Rows(const QString& dsn, const QString& table) {
        std::string error;
        const auto rows = QueryRows(dsn, QStringLiteral("SELECT COUNT(*) FROM ") + table, error);
        EXPECT_EQ(error, "");
        return rows.empty() ? 0 : std::stoul(rows[0][0]);
    }
    // The log lines that give a reason for `dataSource`.
    std::vector<std::string> Reasons(const std::vector<std::string>& log,
                                     const std::string& dataSource) {
        std::vector<std::string> out;
        for (const auto& line : log) {
            if (line.rfind("Data source " + dataSource + ", table ", 0) == 0) out.push_back(line);
        }
        return out;
    }
};

// Another program holds a lock on "Incoming Data" past the statement time limit (SQLite: its busy
// timeout). The row waits instead of being refused or holding the server: the reason is logged,
// then that rows wait; once the lock goes, the row is stored and the log says it caught up.
TEST_P(UdpDocOnDatabase, AHeldLockMakesTheRowWaitUntilItGoes) {
    Handle(kValid);
    EXPECT_EQ(Count("Database Updated"), 1u);
    TakeLog();
    {
        TableLock holder(GetParam().database);
        ASSERT_TRUE(holder.Held());
        Handle(kValid);
        // Still locked: the row waits, its result is not logged.
        const std::vector<std::string> held = log_;
        EXPECT_EQ(Reasons(held, "Quorvane").size(), 1u) << testing::PrintToString(held);
        EXPECT_EQ(Count("Rows waiting for the database"), 1u) << testing::PrintToString(held);
        EXPECT_EQ(Count("Database Updated"), 0u);
        EXPECT_EQ(Count("No Records Changed"), 0u);
        EXPECT_EQ(doc_->RowsWaiting(), 1u);
    }
    ASSERT_TRUE(RunUntil([this] {
        doc_->SettleRows();
        return Count("Database Updated") == 1;
    })) << testing::PrintToString(log_);
    EXPECT_EQ(log_.back(), "Database caught up: 1 waiting rows stored");
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), 2u);
    Handle(kValid);
    EXPECT_EQ(Count("Database Updated"), 2u) << testing::PrintToString(log_);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), 3u);
}

// How long the store waits for a held lock before its statement fails: SQLite's busy "Timeout"
// of the shipped data sources, PostgreSQL's statement time limit.
std::chrono::milliseconds LockWait(Database database) {
    return database == Database::kSqlite ? std::chrono::milliseconds(2000)
                                         : std::chrono::milliseconds(OdbcTable::kStatementLimitMs);
}

// The reading thread never waits on the database: datagrams handled while the storing thread is
// held by a lock come back at once, measured here on the handling itself (a socket buffer would
// hide a reader that waits). The rows are stored once the lock goes.
TEST_P(UdpDocOnDatabase, HandlingDoesNotWaitForAHeldLock) {
    Handle(kValid);
    ASSERT_EQ(Count("Database Updated"), 1u);
    TakeLog();
    {
        TableLock holder(GetParam().database);
        ASSERT_TRUE(holder.Held());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i)
            doc_->HandleDatagram(kValid.data(), static_cast<int64_t>(kValid.size()), "127.0.0.1",
                                 5555);
        const auto took = std::chrono::steady_clock::now() - start;
        // A reader that waited for the store would take the lock's wait at least.
        EXPECT_LT(took, LockWait(GetParam().database) / 2)
            << std::chrono::duration<double>(took).count() << " s";
    }
    ASSERT_TRUE(RunUntil(
        [this] {
            doc_->SettleRows();
            return Count("Database Updated") == 3;
        },
        30000))
        << testing::PrintToString(log_);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), 4u);
}

// Makes the database refuse every row of "Incoming Data" whose "Data" holds `text`, as a rule
// of the site's own would; "" or what went wrong.
std::string RefuseRowsHolding(Database database, const std::string& text) {
    std::string error;
    QueryRows("Quorvane",
              QString::fromStdString(
                  database == Database::kPostgres
                      ? "ALTER TABLE \"Incoming Data\" ADD CONSTRAINT refused CHECK (\"Data\" "
                        "NOT LIKE '%" +
                            text + "%')"
                      : "CREATE TRIGGER refused BEFORE INSERT ON \"Incoming Data\" WHEN "
                        "NEW.\"Data\" LIKE '%" +
                            text + "%' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              error);
    return error;
}

// A row refused in the middle of a batch, after the batch's first statement went in: the batch
// is stored again row by row, so the refused row alone is left out, with its reason and "No
// Records Changed" in its place; every other datagram gives "Database Updated". The connection
// stays (no reconnection) and the next batch is stored whole.
TEST_P(UdpDocOnDatabase, ARowRefusedInTheMiddleOfABatchIsTheOnlyOneLeftOut) {
    ASSERT_EQ(RefuseRowsHolding(GetParam().database, "REFUSED"), "");
    const size_t rows = CUDPRecSet::kMaxRowsPerStatement + 20;
    const std::string refused = "7|50|-12312345|4925000|43200|1|REFUSED";
    BeginBatch();
    for (size_t i = 0; i < rows; ++i) {
        if (i == 10)
            Handle("a;b");  // a row of NULLs
        else if (i == CUDPRecSet::kMaxRowsPerStatement + 10)
            Handle(refused);
        else
            Handle(kValid);
    }
    EndBatch();
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(static_cast<size_t>(std::count(log.begin(), log.end(), "Database Updated")),
              rows - 1);
    ASSERT_EQ(std::count(log.begin(), log.end(), "No Records Changed"), 1);
    // The refused datagram's own lines: its data, the reason, its result.
    const auto data = std::find(log.begin(), log.end(), "Data = " + refused);
    ASSERT_NE(data, log.end());
    ASSERT_LT(data + 2, log.end());
    EXPECT_EQ(Reasons({*(data + 1)}, "Quorvane").size(), 1u) << *(data + 1);
    EXPECT_NE((data + 1)->find("refused"), std::string::npos) << *(data + 1);
    EXPECT_EQ(*(data + 2), "No Records Changed");
    EXPECT_EQ(Reasons(log, "Quorvane").size(), 1u) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Data source Quorvane reconnected"), 0);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), rows - 1);
    std::string error;
    EXPECT_EQ(
        QueryRows("Quorvane",
                  "SELECT COUNT(*) FROM \"Incoming Data\" WHERE \"Data\" LIKE '%REFUSED%'", error),
        (std::vector<std::vector<std::string>>{{"0"}}));

    BeginBatch();
    for (int i = 0; i < 3; ++i) Handle(kValid);
    EndBatch();
    EXPECT_EQ(Count("Database Updated"), 3u) << testing::PrintToString(log_);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), rows + 2);
}

// The date stored is the server's local time in its time zone, in winter and in summer time,
// in both tables.
TEST_P(UdpDocOnDatabase, TheDateOfARowIsTheServersLocalTime) {
    struct ZoneSet {
        ZoneSet() {
            setenv("TZ", "America/Vancouver", 1);
            tzset();
        }
        ~ZoneSet() {
            unsetenv("TZ");
            tzset();
        }
    } zone;
    const struct {
        std::time_t utc;
        const char* local;
    } moments[] = {
        {857773800, "1997-03-07T14:30:00.000"},  // 22:30 UTC, 8 hours behind
        {868311000, "1997-07-07T14:30:00.000"},  // 21:30 UTC, 7 hours behind in summer
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.local);
        std::string error;
        QueryRows("Quorvane", "DELETE FROM \"Incoming Data\"", error);
        doc_->SetClock([&moment] { return moment.utc; });
        Handle(kValid);
        ASSERT_EQ(Count("Database Updated"), 1u) << testing::PrintToString(log_);
        TakeLog();
        EXPECT_EQ(QueryRows("Quorvane", "SELECT \"Date\" FROM \"Incoming Data\"", error),
                  (std::vector<std::vector<std::string>>{{moment.local}}));
        EXPECT_EQ(QueryRows("Mapping", "SELECT \"DATE\" FROM \"VEHICLE\"", error),
                  (std::vector<std::vector<std::string>>{{moment.local}}));
        EXPECT_EQ(error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, UdpDocOnDatabase,
                         testing::Values(DatabaseCase{"SQLite", Database::kSqlite},
                                         DatabaseCase{"PostgreSQL", Database::kPostgres}),
                         testing_support::CaseName());

using UdpDocOnPostgres = UdpDocOnDatabase;

// PostgreSQL ends the server's sessions (as an administrator or a restart does): the next
// datagram finds its connections gone, logs why, connects again and is stored all the same.
TEST_P(UdpDocOnPostgres, SessionsEndedByTheServerAreMadeAgainAndTheRowIsStored) {
    Handle(kValid);
    Handle("7|100|-12300000|4900000|3600|0|LOAD");
    EXPECT_EQ(Count("Database Updated"), 2u);
    TakeLog();
    std::string error;
    const std::string suffix = std::filesystem::current_path().filename().string();
    const auto ended = QueryRows(
        "Server",
        QString::fromStdString("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                               "datname IN ('quorvane-" +
                               suffix + "', 'mapping-" + suffix + "')"),
        error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(ended.size(), 2u);
    Handle("9|20|-12290000|4930000|50000|2|IDLE");
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(Reasons(log, "Quorvane").size(), 1u) << testing::PrintToString(log);
    EXPECT_EQ(Reasons(log, "Mapping").size(), 1u) << testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Data source Quorvane reconnected"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Data source Mapping reconnected"), 1);
    EXPECT_EQ(log.back(), "Database Updated") << testing::PrintToString(log);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), 3u);
    EXPECT_EQ(QueryRows("Mapping", "SELECT \"VEHICLE_ID\" FROM \"VEHICLE\"", error),
              (std::vector<std::vector<std::string>>{{"9"}}));
}

// The server ends while its storing thread is held in a statement for longer than the end waits
// for it (a lock past RowStore::kEndWait, shorter than the statement time limit): the rows that
// had just come, still in memory, are kept in the spool and stored by the next start, once.
TEST_P(UdpDocOnPostgres, RowsInMemoryAtTheEndAreKeptForTheNextStart) {
    static_assert(RowStore::kEndWait < std::chrono::milliseconds(OdbcTable::kStatementLimitMs));
    Handle(kValid);
    ASSERT_EQ(Count("Database Updated"), 1u);
    {
        TableLock holder(Database::kPostgres, std::chrono::seconds(10));
        ASSERT_TRUE(holder.Held());
        BeginBatch();
        for (int i = 0; i < 3; ++i) Handle(kValid);
        doc_->EndBatch();
        inBatch_ = false;
        doc_.reset();
    }
    TakeLog();
    doc_ = std::make_unique<CUDPDoc>([this](std::string_view t) { log_.emplace_back(t); });
    doc_->OnNewDocument();
    doc_->Settings().backupEnabled = 1;
    doc_->StartServer(FreeUdpPort());
    EXPECT_EQ(Count("3 rows kept in fleetor.spool by the last run wait for the database"), 1u)
        << testing::PrintToString(log_);
    ASSERT_TRUE(RunUntil(
        [this] {
            doc_->SettleRows();
            return Rows("Quorvane", "\"Incoming Data\"") >= 4;
        },
        30000))
        << testing::PrintToString(log_);
    EXPECT_EQ(Rows("Quorvane", "\"Incoming Data\""), 4u);
}

INSTANTIATE_TEST_SUITE_P(Databases, UdpDocOnPostgres,
                         testing::Values(DatabaseCase{"PostgreSQL", Database::kPostgres}),
                         testing_support::CaseName());

// The rows of both tables and the log lines after `datagrams`, handled in the batches that
// `batchEnds` closes (the index after each batch's last datagram); the tables are emptied first.
struct Stored {
    std::vector<std::string> log;
    std::vector<std::vector<std::string>> incoming, vehicle;
};

class UdpDocBatches : public UdpDoc {
  protected:
    Stored Run(const std::vector<std::string>& datagrams, const std::vector<size_t>& batchEnds) {
        std::string error;
        QueryRows("Quorvane", "DELETE FROM \"Incoming Data\"", error);
        QueryRows("Mapping", "DELETE FROM \"VEHICLE\"", error);
        EXPECT_EQ(error, "");
        TakeLog();
        size_t next = 0;
        for (size_t end : batchEnds) {
            BeginBatch();
            for (; next < end; ++next) Handle(datagrams[next]);
            // Nothing of a batch that writes to the database is logged before its commit.
            EXPECT_EQ(Count("Database Updated"), 0u);
            EndBatch();
            EXPECT_GT(Count("Database Updated"), 0u);
            TakeLog().swap(logSoFar_);
            stored_.log.insert(stored_.log.end(), logSoFar_.begin(), logSoFar_.end());
        }
        Stored out = std::move(stored_);
        stored_ = {};
        out.incoming = QueryRows("Quorvane",
                                 "SELECT \"Data\", \"Date\", \"State\", \"Velocity\", "
                                 "\"Longitude\", \"Lattitude\", \"Time\", \"VehicleID\" "
                                 "FROM \"Incoming Data\" ORDER BY rowid",
                                 error);
        out.vehicle = QueryRows("Mapping", "SELECT * FROM \"VEHICLE\"", error);
        EXPECT_EQ(error, "");
        return out;
    }
    std::vector<std::string> logSoFar_;
    Stored stored_;
};

TEST_F(UdpDocBatches, ABatchGivesTheRowsAndLogLinesOfTheSameDatagramsOneByOne) {
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    WriteThreeAddressPoints();
    doc_->Settings().backupEnabled = 1;
    doc_->StartServer(FreeUdpPort());
    const std::vector<std::string> datagrams = {
        kValid,
        "7|100|-12300000|4900000|3600|0|LOAD",
        "a;b",
        "A1|50|-12312345|4925000|43200|1|DOOR",  // a vehicle id that is no number
        "9|20|-12290000|4930000|50000|2|IDLE",
        "12|125|-12312345|4925000|43200|1|DOOR",  // speed 200: stored as a row of NULLs
        "3|10|-12295000|4921000|40000|0|STOP",
    };
    std::vector<size_t> oneByOne;
    for (size_t i = 1; i <= datagrams.size(); ++i) oneByOne.push_back(i);
    const Stored single = Run(datagrams, oneByOne);
    ASSERT_EQ(single.incoming.size(), datagrams.size());
    ASSERT_EQ(single.vehicle.size(), 1u);
    // The empty table gets its row with the first position, then is opened again.
    EXPECT_EQ(std::count(single.log.begin(), single.log.end(), "Opening Current Table"), 1);

    struct Split {
        const char* name;
        std::vector<size_t> ends;
    };
    const Split splits[] = {
        {"all in one", {7}},
        {"first alone then the rest", {1, 7}},
        {"three batches", {3, 5, 7}},
        {"an invalid one last", {6, 7}},
    };
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        const Stored batched = Run(datagrams, split.ends);
        EXPECT_EQ(batched.log, single.log);
        EXPECT_EQ(batched.incoming, single.incoming);
        EXPECT_EQ(batched.vehicle, single.vehicle);
    }
}

TEST_F(UdpDocBatches, DatagramsWaitingInTheSocketAreStoredLikeOneByOne) {
    ASSERT_EQ(SetUpOdbc(std::filesystem::current_path().string()), "");
    doc_->Settings().backupEnabled = 1;
    doc_->StartServer(FreeUdpPort());
    const quint16 port = static_cast<quint16>(doc_->Settings().serverPort);
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::LocalHost, 0));
    const std::vector<std::string> datagrams = {kValid, "7|100|-12300000|4900000|3600|0|LOAD",
                                                "a;b", "9|20|-12290000|4930000|50000|2|IDLE"};
    // Sent before the server reads: they wait together and come out as one batch.
    TakeLog();
    for (const auto& d : datagrams)
        sender.writeDatagram(d.data(), static_cast<qint64>(d.size()), QHostAddress::LocalHost,
                             port);
    ASSERT_TRUE(RunUntil([&] { return Count("Database Updated") == datagrams.size(); }));
    std::vector<std::string> received;
    for (const auto& line : TakeLog()) {
        // The sender's port differs from the one-by-one run's: keep the rest of the lines.
        if (line.rfind("RxData=", 0) != 0) received.push_back(line);
    }
    std::string error;
    const auto incoming =
        QueryRows("Quorvane", "SELECT \"Data\", \"Velocity\" FROM \"Incoming Data\"", error);
    const auto vehicle = QueryRows("Mapping", "SELECT * FROM \"VEHICLE\"", error);
    const Stored single = Run(datagrams, {1, 2, 3, 4});
    std::vector<std::string> expected;
    for (const auto& line : single.log) {
        if (line.rfind("RxData=", 0) != 0) expected.push_back(line);
    }
    EXPECT_EQ(received, expected);
    EXPECT_EQ(vehicle, single.vehicle);
    EXPECT_EQ(incoming,
              QueryRows("Quorvane", "SELECT \"Data\", \"Velocity\" FROM \"Incoming Data\"", error));
    EXPECT_EQ(error, "");
}

TEST_F(UdpDoc, TheServerSocketGetsALargeReceiveBuffer) {
    EXPECT_EQ(doc_->ReceiveBufferBytes(), 0);
    doc_->StartServer(FreeUdpPort());
    // Linux grants at most twice net.core.rmem_max; 8 MiB when that allows it.
    int64_t rmemMax = 0;
    std::ifstream("/proc/sys/net/core/rmem_max") >> rmemMax;
    ASSERT_GT(rmemMax, 0);
    EXPECT_GE(doc_->ReceiveBufferBytes(), std::min<int64_t>(8 * 1024 * 1024, 2 * rmemMax));
}

}  // namespace
