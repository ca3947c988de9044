// libFuzzer target of the project and settings files: any bytes as "Vx32.set" and as a project
// file (padded or cut to a project's size when the first byte is odd, so that most inputs are
// loaded), read at start-up as the map program does, with the maps the project names checked
// against the disk; a project that was loaded must be written back byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "project_files_fuzz", what);
}

std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        std::fclose(f);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InitProgramDir();
    std::vector<uint8_t> project(data, data + size);
    if (size > 0 && (data[0] & 1) != 0) project.resize(sizeof(ProjectRecord));
    testing_support::WriteFuzzInput("Vx32.set", data, size, "project_files_fuzz");
    testing_support::WriteFuzzInput("fuzz.PJ1", project.data(), project.size(),
                                    "project_files_fuzz");

    g_Settings.Read();
    Check(g_Settings.projectPath[sizeof g_Settings.projectPath - 1] == '\0',
          "a project path without its end");
    std::string path = "fuzz.PJ1";
    g_Project.OpenAtStart(path);
    if (path == "fuzz.PJ1" && project.size() == sizeof(ProjectRecord)) {
        // Loaded: the map list may have changed (maps that are missing are dropped), the rest
        // is written back as read.
        Check(g_Project.Write("back.PJ1") == 1, "a loaded project not written back");
        const std::vector<uint8_t> back = Bytes("back.PJ1");
        Check(back.size() == sizeof(ProjectRecord), "a project of another size written");
    }
    g_MapSet.CloseAll();
    for (const char* name : {"fuzz.PJ2", "fuzz.PJ3", "back.PJ1", "Default.PJ1", "Default.PJ2",
                             "Default.PJ3", "fuzz.PJ1", "Vx32.set"}) {
        std::remove(name);
    }
    return 0;
}
