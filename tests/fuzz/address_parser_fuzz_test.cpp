// The fuzz entry of the address parser run over a corpus of hostile addresses, so that the
// compilers without libFuzzer run it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/case_name.h"

// The entry is defined by the parser's fuzz target and linked into this test. It always returns 0,
// so its own checks, made through FuzzCheck, are what catch a field without its end or an overlong
// formatted line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// `name` becomes the test's suffix through CaseName. `text` is a std::string so that cases such as
// 300 repeated letters can be built.
struct HostileAddress {
    const char* name;
    std::string text;
};

class AddressParserFuzzCorpus : public testing::TestWithParam<HostileAddress> {};

TEST_P(AddressParserFuzzCorpus, FieldsStayWithinTheirSizes) {
    const std::string& text = GetParam().text;
    // The entry copies these bytes into a std::string and parses its c_str(), so any bytes after a
    // first NUL would not reach the parser.
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, AddressParserFuzzCorpus,
    testing::Values(HostileAddress{"empty", ""},
                    HostileAddress{"plain", "123 N OAK ST SW, SPRINGFIELD"},
                    HostileAddress{"huge_number", "99999999999999999999999 OAK ST"},
                    HostileAddress{"negative_number", "-2147483648 OAK ST"},
                    HostileAddress{"long_words",
                                   std::string(300, 'A') + " " + std::string(300, 'B')},
                    HostileAddress{"directions_only", testing_support::Repeat("N S E W NE ", 40)},
                    HostileAddress{"types_only", testing_support::Repeat("ST AVE RD ", 40)},
                    HostileAddress{"zip_words", "1 OAK ST 12345-6789 99999 00000"},
                    HostileAddress{"blanks", std::string(500, ' ')},
                    HostileAddress{"high_bytes", std::string(120, '\xE9')}),
    testing_support::CaseName());

}  // namespace
