// The fuzz entry of the serial host's NMEA reading run over a corpus of hostile input, so that
// the compilers without libFuzzer run it too: every position written is finite and in range
// (the entry aborts otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/serialhost/nmea_text.h"
#include "tests/support/case_name.h"

// The entry is defined by the NMEA fuzz target and called directly here. Each corpus case
// therefore runs the same path libFuzzer would, and any broken check aborts the whole test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using testing_support::Sentence;
using testing_support::Vtg;

// One hostile case: a name for the test and the bytes handed to the entry as if they came from the
// serial port.
struct HostileNmea {
    const char* name;
    std::string bytes;
};

class NmeaFuzzCorpus : public testing::TestWithParam<HostileNmea> {};

TEST_P(NmeaFuzzCorpus, WritesOnlyFinitePositionsInRange) {
    const std::string& bytes = GetParam().bytes;
    // The entry returns 0 on every path. What the test really checks is that the entry comes back
    // at all, since an out-of-range position aborts inside it.
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0);
}

// A sound fix is a GGA sentence and a VTG of speed 0, each ended by CR LF. Most cases damage one
// of its fields or bury it in noise.
const std::string kFix = std::string(testing_support::kMunichGga) + "\r\n" + Vtg("000.0") + "\r\n";

// Runs of 46 and 400 digits stress number reading, and the speed case keeps the GGA but swaps in a
// long VTG. Noise and NUL bytes come before a good fix, and 5000 bare line feeds make only empty
// lines.
INSTANTIATE_TEST_SUITE_P(
    Hostile, NmeaFuzzCorpus,
    testing::Values(HostileNmea{"empty", ""}, HostileNmea{"one_fix", kFix},
                    HostileNmea{"longitude_of_46_digits",
                                Sentence("GPGGA,123519,4807.038,N," + std::string(46, '9') +
                                         ",E,1,08,0.9,545.4,M,46.9,M,,") +
                                    "\r\n" + Vtg("000.0") + "\r\n"},
                    HostileNmea{"latitude_of_400_digits",
                                Sentence("GPGGA,123519," + std::string(400, '9') +
                                         ",N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                                    "\r\n" + Vtg("000.0") + "\r\n"},
                    HostileNmea{"speed_of_400_digits", kFix.substr(0, kFix.find("$GPVTG")) +
                                                           Vtg(std::string(400, '9')) + "\r\n"},
                    HostileNmea{"noise_of_3000_before_a_fix", std::string(3000, 'x') + kFix},
                    HostileNmea{"line_ends_only", std::string(5000, '\n')},
                    HostileNmea{"nul_bytes", std::string(100, '\0') + kFix}),
    testing_support::CaseName());

}  // namespace
