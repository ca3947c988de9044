#include "posserver/log_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(LogBuffer, LinesEndInCrLf) {
    LogBuffer log;
    log.AddText("one");
    log.AddText("two");
    EXPECT_EQ(log.Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(log.LineCount(), 3u);
}

TEST(LogBuffer, BeyondFiftyLinesTheOldest120CharactersGo) {
    LogBuffer log;
    for (int i = 0; i < 49; ++i) log.AddText("line " + std::to_string(i + 100));  // 10 bytes
    EXPECT_EQ(log.LineCount(), 50u);
    EXPECT_EQ(log.Text().substr(0, 10), "line 100\r\n");
    log.AddText("line 149");  // 51 lines: 120 bytes = 12 lines go
    EXPECT_EQ(log.LineCount(), 39u);
    EXPECT_EQ(log.Text().substr(0, 10), "line 112\r\n");
}

TEST(LogBuffer, LongLinesCannotMakeItGrowWithoutBound) {
    LogBuffer log;
    const std::string longLine(1000, 'x');
    for (int i = 0; i < 500; ++i) log.AddText(longLine);
    EXPECT_LE(log.LineCount(), LogBuffer::kMaxLines);
    EXPECT_LT(log.Text().size(), 51u * 1002u);
    EXPECT_EQ(log.Text().substr(log.Text().size() - 1002), longLine + "\r\n");
}

}  // namespace
