// The real VX32, offscreen, driven through its input file: position lists renamed into
// "Vx32.TXT" in its program folder, and the position files that the real kvthost (on a socat
// pseudo-terminal pair) and the real Fleetor (sent datagrams on 127.0.0.1) hand over. The GPS
// map that the lists leave in the folder "GPS" is checked byte by byte against the map fixture
// writer's layouts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QNetworkDatagram>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUdpSocket>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/posserver/address_points_fixture.h"
#include "tests/posserver/event_loop.h"
#include "tests/remote/gps_map_image.h"
#include "tests/serialhost/nmea_text.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/qt_warning_check.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GpsPoint;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// Offsets in the project file (.PJ1): the map list (12 names of 256 bytes), the input file's
// path in the real-time block, and the remote switch.
constexpr size_t kMapListAt = 1280;
constexpr size_t kMapNameSize = 256;
constexpr size_t kInputFileAt = 23112;
constexpr size_t kRemoteOnAt = 23849;

GpsPoint LatLong(double lat, double lon, std::string name, std::string typeCode) {
    return testing_support::LatLongPoint(lat, lon, std::move(name), std::move(typeCode));
}

class Vx32RemoteRun : public testing_support::Vx32Run {
  protected:
    void TearDown() override {
        for (QProcess* p : {&host_, &socat_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        if (feed_ >= 0) ::close(feed_);
        if (!hostName_.empty()) {
            testing_support::ExpectNoQtWarnings((root_ / "host-errors.txt").string(), hostName_);
        }
        Vx32Run::TearDown();
    }

    // Starts the writer `program` (kvthost or Fleetor) in `folder` with `env`.
    void StartHost(const char* program, const std::string& name, const fs::path& folder,
                   const QProcessEnvironment& env, const QStringList& arguments = {}) {
        hostName_ = name;
        // A runtime folder of its own, as a desktop session gives (a CI run as root has none).
        QProcessEnvironment withRuntime = env;
        fs::create_directory(root_ / "host-run");
        fs::permissions(root_ / "host-run", fs::perms::owner_all);
        withRuntime.insert("XDG_RUNTIME_DIR",
                           QString::fromStdString((root_ / "host-run").string()));
        testing_support::WatchQtMessages(host_, withRuntime, (root_ / "host-errors.txt").string());
        host_.setWorkingDirectory(QString::fromStdString(folder.string()));
        host_.start(program, arguments);
        ASSERT_TRUE(host_.waitForStarted()) << "cannot start " << program;
    }

    // A list written under another name and renamed into the input file, as writers hand over.
    void HandOver(const std::string& list) {
        WriteFileText((root_ / "list.tmp").string(), list);
        fs::rename(root_ / "list.tmp", Prog() / "Vx32.TXT");
    }

    // "" once the GPS map in the folder "GPS" holds exactly these points.
    std::string GpsMapHolds(const std::vector<GpsPoint>& points) {
        fs::create_directories(root_ / "expected");
        const std::string expected = (root_ / "expected" / "GPS").string();
        testing_support::WriteMap(expected, testing_support::GpsMapContent(points));
        return testing_support::CompareGpsMap(Prog() / "GPS", expected);
    }

    // The program's first start makes its project; it ends, the test changes the project, and
    // it starts again on it.
    void PatchProject(size_t offset, const std::string& bytes) {
        std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
        ASSERT_EQ(project.size(), testing_support::kProjectSize);
        std::copy(bytes.begin(), bytes.end(), project.begin() + static_cast<long>(offset));
        testing_support::ByteWriter w;
        w.Raw(std::string(project.begin(), project.end()));
        w.WriteTo((Prog() / "Default.PJ1").string());
    }
    // `meanwhile` runs before the second start.
    QProcess& RestartWith(size_t offset, const std::string& bytes,
                          const std::function<void()>& meanwhile = {}) {
        Terminate(StartUp());
        PatchProject(offset, bytes);
        if (meanwhile) meanwhile();
        fs::remove(TranscriptPath());
        return StartUp();
    }

    // Lets the program run until a scripted command after `wait <ms>` is in the transcript:
    // by then its timer has ticked, whatever it did meanwhile.
    void LetItTick() {
        ASSERT_TRUE(WaitFor([&] { return TranscriptHas("command 57643 disabled"); }))
            << ReadFileText(TranscriptPath());
    }

    QProcess socat_;
    QProcess host_;
    std::string hostName_;  // of the writer started, whose error output is "host-errors.txt"
    int feed_ = -1;
};

TEST_F(Vx32RemoteRun, ListsRenamedIntoTheInputFileAreReadIntoTheGpsMapAndDeleted) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();

    HandOver("@GPS_XY\n1000000 2000000 car A\n3000000 4000000 truck Big Red\n");
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }))
        << "the list was not read";
    EXPECT_EQ(GpsMapHolds({{1000000, 2000000, "A", "car"}, {3000000, 4000000, "Big Red", "truck"}}),
              "");
    // The first list made the GPS map and put it into slot 11, saving the project.
    const testing_support::ByteReader project(ReadFileBytes((Prog() / "Default.PJ1").string()));
    EXPECT_EQ(project.Text(kMapListAt + 11 * kMapNameSize, kMapNameSize),
              (Prog() / "GPS\\GPS").string());

    // The next list (latitude and longitude, no header, CR LF) replaces the points.
    HandOver("49.25 -123.1 open 12\r\n47:00:36 -124:59:24 close 7\r\n");
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }));
    EXPECT_EQ(GpsMapHolds({LatLong(49.25, -123.1, "12", "open"),
                           LatLong(47.0 + 0.0 / 60 + 36.0 / 3600,
                                   -(124.0 + 59.0 / 60 + 24.0 / 3600), "7", "close")}),
              "");
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    Terminate(program);
}

TEST_F(Vx32RemoteRun, AnEmptyInputFileStaysUntilItsWriterFillsIt) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    WriteFileText((Prog() / "Vx32.TXT").string(), "");
    Answer("wait 3000\ncommand 57643\n");
    QProcess& program = StartUp();
    LetItTick();
    EXPECT_TRUE(fs::exists(Prog() / "Vx32.TXT"));
    EXPECT_FALSE(fs::exists(Prog() / "GPS"));

    HandOver("@GPS_XY\n1000000 2000000 car A\n");
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }));
    EXPECT_EQ(GpsMapHolds({{1000000, 2000000, "A", "car"}}), "");
    Terminate(program);
}

TEST_F(Vx32RemoteRun, WithTheRemoteSwitchOffTheInputFileStays) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    Answer("wait 3000\ncommand 57643\n");
    const std::string list = "@GPS_XY\n1000000 2000000 car A\n";
    QProcess& program = RestartWith(kRemoteOnAt, std::string(1, '\0'), [&] { HandOver(list); });
    LetItTick();
    EXPECT_EQ(ReadFileText((Prog() / "Vx32.TXT").string()), list);
    EXPECT_FALSE(fs::exists(Prog() / "GPS"));
    Terminate(program);
}

TEST_F(Vx32RemoteRun, ASymbolicLinkAsInputFileIsLeftAloneWithOneLoggedWarning) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    const std::string list = "@GPS_XY\n1000000 2000000 car A\n";
    WriteFileText((root_ / "secret.txt").string(), list);
    fs::create_symlink(root_ / "secret.txt", Prog() / "Vx32.TXT");
    Answer("wait 3000\ncommand 57643\n");
    QProcess& program = StartUp();
    LetItTick();
    EXPECT_TRUE(fs::is_symlink(Prog() / "Vx32.TXT"));
    EXPECT_EQ(ReadFileText((root_ / "secret.txt").string()), list);
    EXPECT_FALSE(fs::exists(Prog() / "GPS"));
    EXPECT_EQ(ReadFileText((Prog() / "Vx32.LOG").string()),
              "* Input file \"" + (Prog() / "Vx32.TXT").string() +
                  "\" is a symbolic link: not read.\r\n");
    Terminate(program);
}

TEST_F(Vx32RemoteRun, TheSerialHostsPositionFileBecomesAPoint) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    const fs::path host = root_ / "host";
    fs::create_directory(host);
    std::string inputFile = (host / "gps.gps").string();
    inputFile.resize(256, '\0');
    QProcess& program = RestartWith(kInputFileAt, inputFile);

    // kvthost on one end of a pseudo-terminal pair; the test is the GPS receiver on the other.
    socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_.setWorkingDirectory(QString::fromStdString(host.string()));
    socat_.start("socat", {"-d", "-d", "pty,raw,echo=0,link=A", "pty,raw,echo=0,link=B"});
    ASSERT_TRUE(socat_.waitForStarted()) << "socat cannot be started";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(host / "A") && fs::exists(host / "B"); }));
    feed_ = ::open((host / "B").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(feed_, 0);
    WriteFileText((host / "answers.txt").string(), "command 1\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VX_ANSWER_SCRIPT", QString::fromStdString((host / "answers.txt").string()));
    env.insert("VX_TRANSCRIPT", QString::fromStdString((host / "transcript.txt").string()));
    StartHost(KVTHOST_PATH, "kvthost", host, env, {QString::fromStdString((host / "A").string())});
    std::string fromHost;
    ASSERT_TRUE(WaitFor([&] {
        char buffer[256];
        ssize_t n;
        while ((n = ::read(feed_, buffer, sizeof buffer)) > 0) fromHost.append(buffer, n);
        return fromHost.find("CONV") != std::string::npos;
    })) << "the host never greeted the receiver";

    // The first fix after Start is written as " 49.25458 -123.1141  2 unit1" and CR LF.
    const std::string fix =
        testing_support::kVancouverGga + "\r\n" + testing_support::Vtg("027.5") + "\r\n";
    ASSERT_EQ(::write(feed_, fix.data(), fix.size()), static_cast<ssize_t>(fix.size()));
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText((host / "gps.log").string()) == testing_support::kVancouverFastLine;
    })) << "kvthost wrote no position";
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(host / "gps.gps"); }))
        << "the position file was not read";
    EXPECT_EQ(GpsMapHolds({LatLong(49.25458, -123.1141, "unit1", "2")}), "");
    Terminate(program);
}

TEST_F(Vx32RemoteRun, ThePositionServersPositionFileBecomesPoints) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    QProcess& program = StartUp();

    // Fleetor writes its position file as VX32's input file.
    const fs::path fleet = root_ / "fleet";
    fs::create_directories(fleet / "win");
    WriteFileText(
        (fleet / "win" / "fleetor.ini").string(),
        "[VEXMOOR]\r\nVexmoorEnable=1\r\nGpsPath=" + (Prog() / "Vx32.TXT").string() + "\r\n");
    const quint16 port = testing_support::FreePort<QUdpSocket>(1025, 5000);
    ASSERT_NE(port, 0);
    WriteFileText((fleet / "answers.txt").string(),
                  "command 32771\nset 1000 " + std::to_string(port) + "\npress OK\n");
    fs::current_path(fleet);
    testing_support::WriteThreeAddressPoints();
    fs::current_path(root_);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("WINDIR", QString::fromStdString((fleet / "win").string()));
    env.insert("VX_ANSWER_SCRIPT", QString::fromStdString((fleet / "answers.txt").string()));
    env.insert("VX_TRANSCRIPT", QString::fromStdString((fleet / "transcript.txt").string()));
    StartHost(FLEETOR_PATH, "Fleetor", fleet, env);
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText((fleet / "transcript.txt").string())
                   .find("log Socket Successfully Created") != std::string::npos;
    })) << ReadFileText((fleet / "transcript.txt").string());

    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    auto send = [&](const QByteArray& bytes) {
        EXPECT_EQ(sender.writeDatagram(bytes, QHostAddress::LocalHost, port), bytes.size());
    };
    // One vehicle: its line "49.25 -123.12345 open 12"; the map program reads and deletes it.
    send("12|50|-12312345|4925000|43200|1|DOOR");
    ASSERT_TRUE(WaitFor([&] {
        return GpsMapHolds({LatLong(49.25, -123.12345, "12", "open")}) == "";
    })) << GpsMapHolds({LatLong(49.25, -123.12345, "12", "open")});
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(Prog() / "Vx32.TXT"); }));
    // A second vehicle: the server lists both, the newest first, and both become points.
    send("7|124|-12499000|4701000|3000|0|");
    ASSERT_TRUE(WaitFor([&] {
        return GpsMapHolds({LatLong(47.01, -124.99, "7", "close"),
                            LatLong(49.25, -123.12345, "12", "open")}) == "";
    })) << GpsMapHolds({LatLong(47.01, -124.99, "7", "close"),
                        LatLong(49.25, -123.12345, "12", "open")});
    Terminate(program);
}

}  // namespace
