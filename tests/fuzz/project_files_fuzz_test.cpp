// The fuzz entry of the project and settings files run over a corpus of hostile files, so that
// the compilers without libFuzzer run it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "project/project_record.h"
#include "project/settings_record.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct HostileProject {
    const char* name;
    std::vector<uint8_t> bytes;
};

// A project image: `fill` everywhere, the first byte odd so that the entry keeps its size.
std::vector<uint8_t> Filled(uint8_t fill) {
    std::vector<uint8_t> bytes(sizeof(ProjectRecord), fill);
    bytes[0] = 1;
    return bytes;
}

class ProjectFilesFuzzCorpus : public testing::TestWithParam<HostileProject> {};

TEST_P(ProjectFilesFuzzCorpus, ReadsWithoutHarm) {
    testing_support::RecordingSeam seam;
    const std::vector<uint8_t>& bytes = GetParam().bytes;
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    seam.TakeBoxTexts();  // a missing map or a foreign file says so; no box is checked here
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, ProjectFilesFuzzCorpus,
    testing::Values(HostileProject{"empty", {}}, HostileProject{"one_byte", {1}},
                    HostileProject{"settings_size", std::vector<uint8_t>(936, 0x41)},
                    // Map names and paths without a NUL anywhere.
                    HostileProject{"no_nul_anywhere", Filled(0x41)},
                    HostileProject{"all_ones", Filled(0xFF)},
                    HostileProject{"slashes", Filled('/')}),
    testing_support::CaseName());

}  // namespace
