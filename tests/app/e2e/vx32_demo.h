// The demo of scripts/build-demo.sh as a test fixture: the script builds the map of Autauga
// County and its project in the program folder of the test, and the real VX32 runs there.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_run.h"
#include "tests/support/byte_writer.h"

namespace testing_support {

// Generous bounds: the programs are built with sanitizers and the machine is shared. A wait
// that runs out fails the test; nothing is asserted about how long anything took.
inline constexpr auto kDemoPatience = std::chrono::seconds(120);
inline constexpr int kScriptMs = 600000;

// The "--> x y" reply of one @ADDRESS_XY, when it gave exactly one position.
inline bool ReplyPosition(const std::string& reply, int32_t& x, int32_t& y) {
    if (reply.find("Multiple solutions") != std::string::npos) return false;
    const size_t at = reply.find("\n--> ");
    if (at == std::string::npos) return false;
    long long px = 0, py = 0;
    if (std::sscanf(reply.c_str() + at + 5, "%lld %lld", &px, &py) != 2) return false;
    x = static_cast<int32_t>(px);
    y = static_cast<int32_t>(py);
    return true;
}

class Vx32Demo : public testing_support::Vx32Run {
  protected:
    Vx32Demo() { patience_ = kDemoPatience; }

    // Starts VX32 in the program folder with `answers` as its answer script.
    QProcess& StartWithScript(const std::string& answers) {
        Answer(answers);
        return Start(Prog());
    }

    // The transcript has the line `after` and then the line `line`.
    bool TranscriptHasAfter(const std::string& after, const std::string& line) const {
        const std::string text = ReadFileText(TranscriptPath());
        const size_t at = after.empty() ? 0 : text.find(after + "\n");
        return at != std::string::npos && text.find(line + "\n", at) != std::string::npos;
    }

    // The project that build-demo.sh wrote, with the log and input file in the program folder,
    // AutoSearch and the remote switch on, so that command files drive the program
    // (RunCommands): the paths at 1024 and 23112 (256 bytes each), the bytes at 23843 and 23849.
    void EnableCommandFiles() {
        constexpr size_t kLogFileAt = 1024;
        constexpr size_t kPathSize = 256;
        constexpr size_t kInputFileAt = 23112;
        constexpr size_t kAutoSearchAt = 23843;
        constexpr size_t kRemoteOnAt = 23849;
        std::vector<uint8_t> project = ReadFileBytes((Prog() / "Default.PJ1").string());
        ASSERT_EQ(project.size(), kProjectSize);
        auto put = [&](size_t at, const std::string& text) {
            std::fill(project.begin() + static_cast<std::ptrdiff_t>(at),
                      project.begin() + static_cast<std::ptrdiff_t>(at + kPathSize), 0);
            std::copy(text.begin(), text.end(), project.begin() + static_cast<std::ptrdiff_t>(at));
        };
        put(kLogFileAt, (Prog() / "Vx32.LOG").string());
        put(kInputFileAt, (Prog() / "Vx32.TXT").string());
        project[kAutoSearchAt] = 1;
        project[kRemoteOnAt] = 1;
        ByteWriter w;
        for (const uint8_t b : project) w.U8(b);
        w.WriteTo((Prog() / "Default.PJ1").string());
    }

    // Runs scripts/build-demo.sh with the test's build folder and the program folder; true when
    // it ended by itself with status 0.
    bool BuildDemo() {
        const char* build = std::getenv("VX_BUILD_DIR");
        EXPECT_NE(build, nullptr) << "VX_BUILD_DIR is not set";
        if (!build) return false;
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start("bash", {QString(VX_SOURCE_DIR) + "/scripts/build-demo.sh", build,
                              QString::fromStdString(Prog().string())});
        if (!script.waitForStarted()) return false;
        if (!script.waitForFinished(kScriptMs)) {
            script.kill();
            script.waitForFinished();
            ADD_FAILURE() << "build-demo.sh did not end";
            return false;
        }
        return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
    }
};

}  // namespace testing_support
