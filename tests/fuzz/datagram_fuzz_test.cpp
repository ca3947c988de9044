// The fuzz entry of the vehicle datagram run over a corpus of hostile datagrams, so that the
// compilers without libFuzzer run it too: whatever is accepted meets the layout's rules (the
// entry aborts otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct HostileDatagram {
    const char* name;
    std::string text;
};

class DatagramFuzzCorpus : public testing::TestWithParam<HostileDatagram> {};

TEST_P(DatagramFuzzCorpus, AcceptsOnlyWhatTheLayoutAllows) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, DatagramFuzzCorpus,
    testing::Values(HostileDatagram{"empty", ""},
                    HostileDatagram{"valid", "V1|50|-12300000|4900000|43200|1|hello"},
                    HostileDatagram{"huge_numbers",
                                    "V1|99999999999999999999|-1e308|1e308|43200|1|x"},
                    HostileDatagram{"nan_and_inf", "V1|nan|inf|-inf|43200|1|x"},
                    HostileDatagram{"control_id", std::string("\x01\x1b\0V|1|1|1|1|1|1", 16)},
                    HostileDatagram{"bars_only", testing_support::Repeat("|", 300)},
                    HostileDatagram{"long_fields", testing_support::Repeat("1234567890", 30)}),
    testing_support::CaseName());

}  // namespace
