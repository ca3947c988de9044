// The fuzz entry of the symbol file run over a corpus of hostile files, so that the compilers
// without libFuzzer run it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct HostileSymbols {
    const char* name;
    std::string text;
};

class SymbolFileFuzzCorpus : public testing::TestWithParam<HostileSymbols> {};

TEST_P(SymbolFileFuzzCorpus, LoadsWithinTheBlock) {
    testing_support::RecordingSeam seam;
    const std::string& text = GetParam().text;
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0);
    seam.TakeBoxTexts();  // a full block or a code past 127 says so
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SymbolFileFuzzCorpus,
    testing::Values(
        HostileSymbols{"empty", ""},
        HostileSymbols{"one_symbol", "+---\r\n1,0,0\r\n0,0\r\n10,10\r\n-64,-64\r\n"},
        HostileSymbols{"code_past_127", "+---\r\n128,0,0\r\n0,0\r\n"},
        HostileSymbols{"huge_numbers", "+---\r\n1,0,0\r\n99999999999999999999,-9e99\r\n"},
        HostileSymbols{"block_overflow",
                       "+---\r\n1,0,0\r\n" + testing_support::Repeat("127,-127\r\n", 6000)},
        HostileSymbols{"many_symbols", testing_support::Repeat("+---\r\n5,1,1\r\n1,1\r\n", 3000)},
        HostileSymbols{"nul_bytes", std::string("+---\r\n1,0,0\r\n\0\0,\0\r\n", 19)}),
    testing_support::CaseName());

}  // namespace
