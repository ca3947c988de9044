// The fuzz entry of the quoted comma-separated fields run over a corpus of hostile texts, so
// that the compilers without libFuzzer run it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

// The fuzz entry is declared here with C linkage so the corpus runs without libFuzzer. Its own
// checks judge each read, and every path through it returns 0, so the test only confirms it came
// back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// text is a std::string so that embedded NUL bytes survive to the entry through data() and size().
struct HostileText {
    const char* name;
    std::string text;
};

class TextFieldsFuzzCorpus : public testing::TestWithParam<HostileText> {};

TEST_P(TextFieldsFuzzCorpus, EveryReadEndsWithinItsLimit) {
    const std::string& text = GetParam().text;
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0);
}

// The target takes the first byte as the field limit. "limit_one" starts with byte 1, so the limit
// is 1, while "plain" starts with 'd' and gets 100. "empty" has no byte and falls back to 100. The
// explicit length 9 keeps every NUL of "nul_bytes".
INSTANTIATE_TEST_SUITE_P(
    Hostile, TextFieldsFuzzCorpus,
    testing::Values(HostileText{"empty", ""}, HostileText{"plain", "d,\"a,b\",c\r\nx,y\r\n"},
                    HostileText{"commas_10000", std::string(10000, ',')},
                    HostileText{"unclosed_quote", "d,\"abc,def\r\nghi"},
                    HostileText{"quotes_only", std::string(3001, '"')},
                    HostileText{"long_field", "d," + std::string(5000, 'a') + ",b\r\n"},
                    HostileText{"limit_one", std::string("\x01,ab,\"c\"\n", 9)},
                    HostileText{"nul_bytes", std::string("d\0,\0\"\0\r\n\0", 9)},
                    HostileText{"bare_cr_lines", testing_support::Repeat("a,b\r", 2000)}),
    testing_support::CaseName());

}  // namespace
