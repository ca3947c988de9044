// The fuzz entry of the INI layer run over a corpus of hostile profiles, so that the compilers
// without libFuzzer run it too: every key written reads back (the entry aborts otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct HostileIni {
    const char* name;
    std::string text;
};

class IniFileFuzzCorpus : public testing::TestWithParam<HostileIni> {};

TEST_P(IniFileFuzzCorpus, KeysWrittenReadBack) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, IniFileFuzzCorpus,
    testing::Values(HostileIni{"empty", ""},
                    HostileIni{"plain", "[Server]\r\nPort=5000\r\nGpsPath=x\r\n"},
                    HostileIni{"unclosed_section", "[Server\r\nPort=1\r\n"},
                    HostileIni{"empty_section_name", "[]\r\n=\r\n==\r\n"},
                    HostileIni{"same_section_twice", "[A]\nk=1\n[a]\nK=2\n[A]\nk=3\n"},
                    HostileIni{"long_value", "[Server]\nPort=" + std::string(10000, '9') + "\n"},
                    HostileIni{"many_keys", "[Server]\n" + testing_support::Repeat("k=v\n", 400)},
                    HostileIni{"nul_bytes", std::string("[S\0]\nk\0=\0v\n", 11)},
                    HostileIni{"no_line_end", "[Server]"}),
    testing_support::CaseName());

}  // namespace
