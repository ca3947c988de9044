// Sustained datagrams per second of the position server with no loss, with each output on.
// A sender on 127.0.0.1 sends bursts of datagrams to the server socket and waits until every
// one of them was handled (logged, parsed, written) before it sends the next burst, so the
// figure is what the server keeps up with indefinitely; a burst that is not handled whole
// within two seconds stops the benchmark with an error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "posserver/address_points.h"
#include "posserver/log_buffer.h"
#include "posserver/udp_doc.h"
#include "tests/posserver/odbc_fixture.h"

namespace {

constexpr int kBurst = 32;
constexpr int kAddressPoints = 1000;

enum Output { kDailyFile, kPositionFile, kTcpMap, kRedirect, kDatabase };

// One folder for the whole run: the ODBC driver manager keeps the data source entries it read,
// so the databases must stay where they were first set up.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "fleetor-bench-XXXXXX").string();
        return std::string(mkdtemp(tmpl.data()));
    }();
    return folder;
}

// Empty the first time, then what the last set-up said.
const std::string& SetUpDatabases() {
    static const std::string error = testing_support::SetUpOdbc(Folder());
    return error;
}

void WriteAddressPoints() {
    FILE* f = std::fopen(kAddressPointFile, "wb");
    for (int i = 0; i < kAddressPoints; ++i) {
        AddressPointRecord r{};
        r.longitude = -12312345 + (i % 100) * 37;
        r.latitude = 4925000 + (i / 100) * 41;
        r.number = 100 + i;
        std::snprintf(r.name, sizeof r.name, "STREET %d", i);
        std::fwrite(&r, sizeof r, 1, f);
    }
    std::fclose(f);
}

void BM_SustainedDatagrams(benchmark::State& state) {
    const auto output = static_cast<Output>(state.range(0));
    const std::string& folder = Folder();
    std::filesystem::current_path(folder);
    setenv("WINDIR", folder.c_str(), 1);
    WriteAddressPoints();

    size_t handled = 0;
    LogBuffer log;
    CUDPDoc doc([&](std::string_view text) {
        log.AddText(text);
        if (text.rfind("Data = ", 0) == 0) ++handled;
    });
    doc.OnNewDocument();

    QUdpSocket redirectPeer;
    QTcpServer mapServer;
    QTcpSocket* mapLink = nullptr;
    size_t mapBytes = 0;
    auto& s = doc.Settings();
    switch (output) {
        case kDailyFile:
            break;
        case kPositionFile:
            s.vexmoorEnable = 1;
            break;
        case kTcpMap:
            mapServer.listen(QHostAddress::LocalHost, 0);
            s.tcpMapUpdate = 1;
            s.tcpMapPort = mapServer.serverPort();
            break;
        case kRedirect:
            redirectPeer.bind(QHostAddress::LocalHost, 0);
            QObject::connect(&redirectPeer, &QUdpSocket::readyRead, [&] {
                while (redirectPeer.hasPendingDatagrams()) redirectPeer.receiveDatagram(0);
            });
            s.redirectEnabled = 1;
            s.redirectPort = redirectPeer.localPort();
            break;
        case kDatabase: {
            const std::string& error = SetUpDatabases();
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            s.backupEnabled = 1;
            break;
        }
    }
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    doc.StartServer(port);
    if (output == kTcpMap && mapServer.waitForNewConnection(2000)) {
        mapLink = mapServer.nextPendingConnection();
        QObject::connect(mapLink, &QTcpSocket::readyRead,
                         [&] { mapBytes += static_cast<size_t>(mapLink->readAll().size()); });
    }

    QUdpSocket sender;
    const QByteArray datagrams[3] = {"12|50|-12312345|4925000|43200|1|DOOR",
                                     "7|100|-12300000|4900000|3600|0|LOAD",
                                     "9|20|-12290000|4930000|50000|2|IDLE"};
    int64_t sent = 0;
    for (auto _ : state) {
        const size_t target = handled + kBurst;
        for (int i = 0; i < kBurst; ++i) {
            sender.writeDatagram(datagrams[i % 3], QHostAddress::LocalHost, port);
            ++sent;
        }
        QElapsedTimer timer;
        timer.start();
        while (handled < target && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (handled < target) {
            state.SkipWithError("datagrams lost");
            break;
        }
    }
    state.SetItemsProcessed(sent);
    state.counters["lost"] = static_cast<double>(sent - static_cast<int64_t>(handled));
    if (output == kTcpMap) state.counters["map_bytes"] = static_cast<double>(mapBytes);
}

BENCHMARK(BM_SustainedDatagrams)
    ->ArgName("output")
    ->Arg(kDailyFile)
    ->Arg(kPositionFile)
    ->Arg(kTcpMap)
    ->Arg(kRedirect)
    ->Arg(kDatabase)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return 0;
}
