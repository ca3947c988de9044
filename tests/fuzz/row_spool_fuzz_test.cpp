// The fuzz entry of the spool file run over a corpus of hostile files, so that the compilers
// without libFuzzer run it too: whatever is read back is a row the server could have written
// (the entry aborts otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/posserver/store/spool_writer.h"
#include "tests/support/case_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct HostileSpool {
    const char* name;
    std::string bytes;
};

const std::string kMagic = "FLEETOR SPOOL 1\n";

// A frame with a known tag and a size, but a payload of nothing that checks.
std::string Frame(const char* tag, uint32_t size, std::string payload) {
    std::string out(tag, 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
    out += std::string(4, '\0');
    return out + payload;
}

// Whole rows that check, numbered as given: a copy of a row among the others (the fuzzer's
// first find: one row written twice) must be passed over when rows are taken.
std::string Rows(std::initializer_list<uint64_t> seqs) {
    testing_support::SpoolWriter w;
    for (const uint64_t seq : seqs) w.Row(seq, "12|50|-12312345|4912345|43200|1|door open");
    const std::vector<uint8_t> bytes = w.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

class RowSpoolFuzzCorpus : public testing::TestWithParam<HostileSpool> {};

TEST_P(RowSpoolFuzzCorpus, ReadsBackOnlyRowsTheServerCouldHaveWritten) {
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, RowSpoolFuzzCorpus,
    testing::Values(HostileSpool{"empty", ""}, HostileSpool{"header_only", kMagic},
                    HostileSpool{"cut_header", kMagic.substr(0, 7)},
                    HostileSpool{"huge_size", kMagic + Frame("ROW1", 0xFFFFFFFFu, "")},
                    HostileSpool{"row_without_payload", kMagic + Frame("ROW1", 48, "")},
                    HostileSpool{"done_of_wrong_size", kMagic + Frame("DONE", 7, "1234567")},
                    HostileSpool{"tags_only", testing_support::Repeat("ROW1DONE", 2000)},
                    HostileSpool{"nul_bytes", std::string(5000, '\0')},
                    HostileSpool{"garbage", testing_support::Repeat("\xff\x01ROW", 3000)},
                    HostileSpool{"the_same_row_twice", Rows({7, 7})},
                    HostileSpool{"a_copy_between_rows", Rows({1, 3, 2, 4})}),
    testing_support::CaseName());

}  // namespace
