// The map program's remote interface on the program's own project and map set, with the
// program folder in the test's folder: the input file "Vx32.TXT", the log "Vx32.LOG" and the
// GPS map "GPS\GPS" all lie there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "platform/messages.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "tests/remote/gps_map_image.h"
#include "tests/support/byte_writer.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_seam.h"

namespace testing_support {

class RemoteFixture : public testing::Test {
  protected:
    void SetUp() override {
        InitProgramDir();
        g_MapSet.CloseAll();
        g_Project.Initialize();
        SetLogFileNameSource(
            [] { return fixed_text::Get(g_Project.logFile, sizeof g_Project.logFile); });
    }
    void TearDown() override {
        g_MapSet.CloseAll();
        SetLogFileNameSource(nullptr);
    }

    static uint8_t Poll() { return g_Project.remote.PollInputFile(g_Project, g_MapSet); }
    static std::string Log() { return ReadFileText("Vx32.LOG"); }

    // "" when the GPS map on disk holds exactly these points, else what differs.
    static std::string GpsMapHolds(const std::vector<GpsPoint>& points) {
        std::filesystem::create_directory("expected");
        WriteMap("expected/GPS", GpsMapContent(points));
        const auto folder = FindNoCase(std::filesystem::current_path(), "GPS");
        if (!folder) return "no folder GPS";
        return CompareGpsMap(*folder, "expected/GPS");
    }

    RecordingSeam seam_;
};

}  // namespace testing_support
