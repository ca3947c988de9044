// A real `vxmap import` killed (SIGKILL, as a crash or a power cut ends it) once it has written
// part of itself into the map, then the map opened by a real program: `vxmap header`, or VX32
// through the project that names it. Either puts the map back byte for byte as it was before the
// import, removes the import's copies, and says so once.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/app/oak_street_map.h"
#include "tests/support/byte_writer.h"
#include "tests/support/import_copies_left.h"
#include "tests/support/map_fixture.h"
#include "tests/support/map_part_bytes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ExpectPartsAsBefore;
using testing_support::PartBytes;
using testing_support::ReadFileText;
using testing_support::SizeOf;
using testing_support::WriteFileText;

// Records of the import: enough that it is still writing when the test sees its files grow.
constexpr int kRecords = 200000;
// .MP1 grown by this many lines (42 bytes each), .MP2 by some blocks: the kill comes then.
constexpr uintmax_t kGrownLines = 500;

// The map "maps/oak" with the import that a SIGKILL ended midway in it.
class Vx32ImportRecovery : public testing_support::Vx32Run {
  protected:
    void SetUp() override {
        Vx32Run::SetUp();
        WriteMapAndImport();
        before_ = PartBytes(Map());
        ASSERT_TRUE(KillAnImportMidway()) << "the import ended before its files grew";
        EXPECT_NE(PartBytes(Map()), before_) << "the import had written";
        EXPECT_EQ(CopiesLeft().size(), 4u);
    }

    std::string Map() const { return (root_ / "maps" / "oak").string(); }

    std::vector<std::string> CopiesLeft() const {
        return testing_support::ImportCopiesIn(root_ / "maps");
    }

    // The one-street map "maps/oak" and an import text of streets with house numbers and ZIP+4
    // add-ons, so that the import writes all four of .MP1, .MP2, .MP3 and .MP6.
    void WriteMapAndImport() {
        fs::create_directory(root_ / "maps");
        testing_support::WriteMap(Map(), testing_support::OakStreetMap());
        std::string text;
        text.reserve(static_cast<size_t>(kRecords) * 130);
        for (int i = 0; i < kRecords; ++i) {
            const int x = 1000000000 + 20 * (i % 5000);
            const std::string y = std::to_string(1000000100 + 20 * (i / 5000));
            text += "\"ELM " + std::to_string(i % 1000) +
                    "\",0,0,\"\",0,-1,3,0,0,0,3,101,199,100,198,,,\"12345\",\"12346\"," +
                    std::to_string(x) + "," + y + "," + std::to_string(x + 10) + "," + y +
                    ",\"6789\",\"1111\"\r\n";
        }
        WriteFileText((root_ / "streets.txt").string(), text);
    }

    // Starts `vxmap import` on the map and kills it with SIGKILL once its lines and blocks have
    // grown in the part files. False when it ended before (the test then cannot go on).
    bool KillAnImportMidway() {
        const uintmax_t lines = SizeOf(Map() + ".mp1");
        const uintmax_t blocks = SizeOf(Map() + ".mp2");
        QProcess vxmap;
        vxmap.start(VXMAP_PATH, {"import", QString::fromStdString(Map()),
                                 QString::fromStdString((root_ / "streets.txt").string())});
        if (!vxmap.waitForStarted()) return false;
        const auto deadline = std::chrono::steady_clock::now() + patience_;
        while (SizeOf(Map() + ".mp1") < lines + 42 * kGrownLines ||
               SizeOf(Map() + ".mp2") <= blocks) {
            if (vxmap.state() == QProcess::NotRunning ||
                std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(static_cast<pid_t>(vxmap.processId()), SIGKILL);
        vxmap.waitForFinished();
        return vxmap.exitStatus() == QProcess::CrashExit;
    }

    // Counts the boxes of the transcript `text` ("box OK [caption] text") that say `said`.
    static int BoxesSaying(const std::string& text, const std::string& said) {
        int count = 0;
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            const std::string line = text.substr(start, end - start);
            if (line.starts_with("box ") && line.ends_with("] " + said)) ++count;
        }
        return count;
    }

    std::string Notice() const {
        return Map() +
               ": An import into this map did not finish; the map is as it was before that import.";
    }

    std::vector<std::vector<uint8_t>> before_;  // the part files before the import
};

TEST_F(Vx32ImportRecovery, VxmapHeaderPutsBackAnImportKilledMidway) {
    QProcess header;
    header.start(VXMAP_PATH, {"header", QString::fromStdString(Map())});
    ASSERT_TRUE(header.waitForFinished());
    EXPECT_EQ(header.exitCode(), 0);
    EXPECT_EQ(header.readAllStandardError().toStdString(), "vxmap: " + Notice() + "\n");
    EXPECT_NE(header.readAllStandardOutput().toStdString().find("lines:          1 "),
              std::string::npos);
    ExpectPartsAsBefore(Map(), before_);
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});

    QProcess again;
    again.start(VXMAP_PATH, {"header", QString::fromStdString(Map())});
    ASSERT_TRUE(again.waitForFinished());
    EXPECT_EQ(again.readAllStandardError().toStdString(), "") << "said once";
}

TEST_F(Vx32ImportRecovery, Vx32PutsBackAnImportKilledMidwayAndSaysSoInABox) {
    WriteFileText((Prog() / "Vx32.tok").string(), "");
    testing_support::WriteProjectWithMaps(Prog() / "Default.PJ1", {Map()});
    // The first redraw opens the map; Draw Overall Map opens it again; then File, Exit.
    RunUntilExit("wait 1000\ncommand 32796\nwait 500\ncommand 57665\n");
    const std::string transcript = ReadFileText(TranscriptPath());
    EXPECT_EQ(BoxesSaying(transcript, Notice()), 1) << transcript;
    ExpectPartsAsBefore(Map(), before_);
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});
}

}  // namespace
