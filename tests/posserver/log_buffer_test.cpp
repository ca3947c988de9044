#include "posserver/log_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

TEST(LogBuffer, ManyLinesGiveTheTextOfCuttingFromTheFrontEachTime) {
    // The buffer after every line against the rule done the plain way: the text appended, then
    // 120 bytes erased from its front while it holds more than 50 lines. Lines of many lengths
    // (empty, with line feeds inside, longer than a cut), and a clear on the way.
    LogBuffer log;
    std::string plain;
    uint64_t appended = 0;
    uint64_t cut = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string line = std::to_string(i);
        if (i % 7 == 0) line = "";
        if (i % 11 == 0) line += std::string(static_cast<size_t>(i % 300), 'x');
        if (i % 13 == 0) line += "\nsecond\nthird";
        if (i == 1500) {
            log.Clear();
            cut += plain.size();
            plain.clear();
        }
        log.AddText(line);
        plain += line + "\r\n";
        appended += line.size() + 2;
        while (std::count(plain.begin(), plain.end(), '\n') + 1 > 50) {
            const size_t n = std::min<size_t>(120, plain.size());
            plain.erase(0, n);
            cut += n;
        }
        ASSERT_EQ(log.Text(), plain) << i;
        ASSERT_EQ(log.LineCount(),
                  static_cast<size_t>(std::count(plain.begin(), plain.end(), '\n')) + 1);
        ASSERT_EQ(log.Appended(), appended);
        ASSERT_EQ(log.Cut(), cut);
    }
}

}  // namespace
