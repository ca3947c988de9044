// The tests' file writers, and their reader: every byte of a file, and no exception when a read
// fails after the file opened (a /proc entry of a process that ends meanwhile; a folder, whose read
// is refused with EISDIR, shows the same path every time).
#include "tests/support/byte_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {
namespace {

TEST(ReadFileText, GivesEveryByteOfAFileLongerThanOneRead) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes.push_back(static_cast<char>(i * 7));
    WriteFileText("bytes.bin", bytes);
    EXPECT_EQ(ReadFileText("bytes.bin"), bytes);
    const std::vector<uint8_t> asBytes = ReadFileBytes("bytes.bin");
    EXPECT_EQ(std::string(asBytes.begin(), asBytes.end()), bytes);
}

TEST(WriteFileBytes, WritesTheBytesOverAFileAndAppendFileTextAddsAtItsEnd) {
    WriteFileText("bytes.bin", "an older and longer content");
    WriteFileBytes("bytes.bin", {0x00, 0x1a, 0xff});
    EXPECT_EQ(ReadFileText("bytes.bin"), std::string("\x00\x1a\xff", 3));
    AppendFileText("bytes.bin", std::string("\x7f\x00", 2));
    EXPECT_EQ(ReadFileText("bytes.bin"), std::string("\x00\x1a\xff\x7f\x00", 5));
    AppendFileText("new.bin", "made");
    EXPECT_EQ(ReadFileText("new.bin"), "made");
}

struct UnreadableCase {
    const char* name;
    std::string (*make)();
};

class ReadFileTextOfUnreadable : public testing::TestWithParam<UnreadableCase> {};

TEST_P(ReadFileTextOfUnreadable, IsEmptyAndThrowsNothing) {
    const std::string path = GetParam().make();
    std::string text = "unread";
    EXPECT_NO_THROW(text = ReadFileText(path));
    EXPECT_EQ(text, "");
    EXPECT_NO_THROW(EXPECT_TRUE(ReadFileBytes(path).empty()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileTextOfUnreadable,
    testing::Values(UnreadableCase{"Missing", [] { return std::string("no such file"); }},
                    UnreadableCase{"OpensButCannotBeRead",
                                   [] {
                                       std::filesystem::create_directory("folder");
                                       return std::string("folder");
                                   }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace testing_support
